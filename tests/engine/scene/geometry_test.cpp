/*
 * These tests check node geometry and draw order on trees built by hand, without a director frame.
 * Bounding boxes are compared against a table, conversions are followed through parent chains
 * including one that can't be inverted, and collectDrawOrder is read back as a list of names. As
 * no frame loop runs here, the tests drain the autorelease pool themselves to free their nodes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene_fixture.h"

namespace eng {
namespace {

// One row of the table. For a plain node the anchor point lands on the position: size 100x50
// scaled by 2 and 0.5 is 200x25, so a centred anchor at (100, 100) gives the corner (0, 87.5). For
// a layer the position is the unscaled corner and the anchor is the pivot: at (10, 0) with scale 0
// the box shrinks to 10 + 512 = 522 and 384.
struct BoxCase {
    const char* what;
    bool layer;
    Vec2 position, anchor;
    Size size;
    // Rotation is in degrees, clockwise with y pointing up, so a quarter turn about the origin
    // takes the 100x50 box to x 0..50 and y -100..0.
    float scaleX, scaleY, rotation;
    Rect expected;
};

// Boxes in the parent's space, closed and axis-aligned, for plain nodes and for layers whose
// anchor only serves as the pivot.
constexpr BoxCase kBoxes[] = {
    {"plain, anchor origin", false, {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, {10, 20, 100, 50}},
    {"centred anchor", false, {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, {50, 75, 100, 50}},
    {"scaled about the anchor", false, {100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 0.5f, 0, {0, 87.5f, 200, 25}},
    {"negative scale mirrors", false, {100, 100}, {0, 0}, {100, 50}, -1, 1, 0, {0, 100, 100, 50}},
    {"rotated 90 clockwise", false, {0, 0}, {0, 0}, {100, 50}, 1, 1, 90, {0, -100, 50, 100}},
    {"zero scale collapses at the position",
     false,
     {30, 40},
     {0.5f, 0.5f},
     {100, 50},
     0,
     0,
     0,
     {30, 40, 0, 0}},
    {"bottom-anchored squeeze pins the bottom",
     false,
     {0, 0},
     {0.5f, 0},
     {100, 100},
     1,
     0.5f,
     0,
     {-50, 0, 100, 50}},
    {"layer ignores the anchor for position",
     true,
     {0, 0},
     {0.5f, 0.5f},
     {1024, 768},
     1,
     1,
     0,
     {0, 0, 1024, 768}},
    {"layer scales about its centre",
     true,
     {0, 0},
     {0.5f, 0.5f},
     {1024, 768},
     0.5f,
     0.5f,
     0,
     {256, 192, 512, 384}},
    {"layer at zero scale sits at its centre",
     true,
     {10, 0},
     {0.5f, 0.5f},
     {1024, 768},
     0,
     0,
     0,
     {522, 384, 0, 0}},
    {"layer anchor change at scale 1 moves nothing",
     true,
     {0, 0},
     {0, 1},
     {1024, 768},
     1,
     1,
     0,
     {0, 0, 1024, 768}},
};

TEST(Geometry, BoundingBoxes) {
    for (const BoxCase& c : kBoxes) {
        Node* n = c.layer ? static_cast<Node*>(Layer::create()) : Node::create();
        // Replaces the window size that a layer starts with, so both kinds of node are measured by
        // the row's own size.
        n->setContentSize(c.size);
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        const Rect b = n->boundingBox();
        // Compares the minimum corner and the extent, which also checks that mirrored rows come
        // back with a positive size.
        EXPECT_FLOAT_EQ(b.minX(), c.expected.minX()) << c.what;
        EXPECT_FLOAT_EQ(b.minY(), c.expected.minY()) << c.what;
        EXPECT_FLOAT_EQ(b.size.width, c.expected.size.width) << c.what;
        EXPECT_FLOAT_EQ(b.size.height, c.expected.size.height) << c.what;
    }
    autorelease_pool::drain();
}

TEST(Geometry, BoundingBoxIgnoresVisibilityAndOpacity) {
    Node* n = Node::create();
    n->setContentSize(Size(10, 10));
    const Rect before = n->boundingBox();
    n->setVisible(false);
    n->setOpacity(0);
    EXPECT_EQ(n->boundingBox(), before);
    autorelease_pool::drain();
}

TEST(Geometry, OpacityClampsInsteadOfWrapping) {
    Node* n = Node::create();
    n->setOpacity(3);
    // 3 - 5 is -2, which would become 254 if it wrapped in a byte. Likewise 300 would become 44.
    n->setOpacity(n->opacity() - 5);
    EXPECT_EQ(n->opacity(), 0);
    n->setOpacity(300);
    EXPECT_EQ(n->opacity(), 255);
    autorelease_pool::drain();
}

TEST(Geometry, ConversionsRunThroughTheWholeChain) {
    // A squeezed layer (bottom-anchored, scaled) holding a rotated, offset child.
    Layer* layer = Layer::create();
    layer->setAnchorPoint(Vec2(0.5f, 0));
    layer->setScale(1.0f, 0.5f);
    Node* child = Node::create();
    child->setPosition(200, 100);
    child->setRotation(90);
    layer->addChild(child);

    // Turning (10, 0) by 90 degrees clockwise gives (0, -10), and the child's position moves it to
    // (200, 90). The layer halves y about its bottom edge, which gives (200, 45).
    const Vec2 world = child->convertToWorldSpace(Vec2(10, 0));
    EXPECT_FLOAT_EQ(world.x, 200);
    EXPECT_FLOAT_EQ(world.y, 45);
    const Vec2 back = child->convertToNodeSpace(world);
    // The way back goes through an inverse in floating point, so a small tolerance replaces exact
    // equality.
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    autorelease_pool::drain();
}

TEST(Geometry, SingularChainGivesNaNThatHitsNothing) {
    Node* parent = Node::create();
    parent->setScale(0);
    Node* child = Node::create();
    child->setContentSize(Size(100, 100));
    parent->addChild(child);
    // A parent scaled to 0 maps its whole space onto one point, so there is no inverse to apply.
    const Vec2 p = child->convertToNodeSpace(Vec2(0, 0));
    EXPECT_TRUE(std::isnan(p.x));
    EXPECT_TRUE(std::isnan(p.y));
    // Comparisons with NaN are false, so a hit test on such a point misses without a special case
    // in the caller.
    EXPECT_FALSE(Rect(0, 0, 100, 100).containsPoint(p));
    autorelease_pool::drain();
}

TEST(Geometry, FarParkingPositionsConvertBack) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // Above 2^24, about 1.68e7, neighbouring floats are 2 apart. 2e7 is still exact, so the two
    // large offsets must cancel to 0.
    parent->setPosition(2e7f, 2e7f);
    const Vec2 w = child->convertToWorldSpace(Vec2(0, 0));
    EXPECT_FLOAT_EQ(w.x, 2e7f);
    const Vec2 local = child->convertToNodeSpace(Vec2(2e7f, 2e7f));
    EXPECT_FLOAT_EQ(local.x, 0);
    EXPECT_FLOAT_EQ(local.y, 0);
    autorelease_pool::drain();
}

TEST(DrawOrder, GlobalZThenTreeOrderWithNegativeZBeforeParent) {
    Node* root = Node::create();
    root->setName("root");
    // The global order is set before the node joins its parent, and the local z is passed with the
    // addition.
    auto add = [](Node* parent, const char* name, int z, float global = 0) {
        Node* n = Node::create();
        n->setName(name);
        n->setGlobalZOrder(global);
        parent->addChild(n, z);
        return n;
    };
    Node* a = add(root, "a", 0);
    add(a, "a-under", -1);
    add(a, "a-over", 1);
    add(root, "back", -5);
    add(root, "popup", 0, 10);
    // Only this node is made invisible, yet its child also drops out of the first list, so hiding
    // works on the whole subtree.
    Node* hidden = add(root, "hidden", 2);
    add(hidden, "hidden-child", 0);
    hidden->setVisible(false);

    auto names = [](const std::vector<DrawItem>& items) {
        std::vector<std::string> out;
        for (const DrawItem& i : items) out.push_back(i.node->name());
        return out;
    };
    // "back" and "a-under" have a negative local z and come before their parents. "popup" has
    // global order 10 and moves behind the nodes at 0, although its local z is lower than that of
    // "hidden".
    EXPECT_EQ(names(collectDrawOrder(root)),
              (std::vector<std::string>{"back", "root", "a-under", "a", "a-over", "popup"}));
    DrawOrderOptions all;
    all.includeInvisible = true;
    // A node reported as a group stands for its subtree: "a" is listed, while "a-under" and
    // "a-over" are not.
    all.isGroup = [a](const Node* n) { return n == a; };
    EXPECT_EQ(names(collectDrawOrder(root, all)),
              (std::vector<std::string>{"back", "root", "a", "hidden", "hidden-child", "popup"}));
    autorelease_pool::drain();
}

}  // namespace
}  // namespace eng
