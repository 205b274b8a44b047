#include "eng/clipping_node.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

constexpr Color4B kWhite{255, 255, 255, 255};

// A stencil picture of one alpha everywhere.
Texture* alphaStencil(int w, int h, uint8_t alpha) {
    return Texture::createFromImage("stencil", Image(w, h, packPixel(premultiply({255, 255, 255, alpha}))));
}

class ClippingGroups : public RenderFixture {
  protected:
    // A clipping node at the origin whose stencil (anchor (0, 0), not in the tree) covers `window`.
    ClippingNode* clipTo(Node* parent, Rect window, int z = 0) {
        Sprite* stencil =
            Sprite::createWithTexture(alphaStencil(int(window.size.width), int(window.size.height), 255));
        stencil->setAnchorPoint({0, 0});
        stencil->setPosition(window.origin);
        ClippingNode* clip = ClippingNode::create(stencil);
        parent->addChild(clip, z);
        return clip;
    }
};

TEST_F(ClippingGroups, AStencilWithoutParentClipsAsAChildOfTheClippingNodeAndIsNeverPainted) {
    ClippingNode* clip = clipTo(scene, {4, 4, 10, 10});
    clip->setPosition(20, 20);  // the window moves with the clipping node: (24, 24)-(34, 34)
    block(clip, {-20, -20}, kW, kH, kRed);
    const Image img = frame();
    EXPECT_EQ(at(img, 25, 25), kRed);
    EXPECT_EQ(at(img, 33, 33), kRed);
    EXPECT_EQ(at(img, 5, 5), kBlack);    // the window's place without the node's position
    EXPECT_EQ(at(img, 35, 25), kBlack);  // just outside
    // The stencil itself leaves no colour anywhere: hiding the content shows the bare frame.
    clip->children()[0]->setVisible(false);
    const Image bare = frame();
    EXPECT_EQ(at(bare, 25, 25), kBlack);
    EXPECT_EQ(at(bare, 5, 5), kBlack);
}

TEST_F(ClippingGroups, StencilOpacityCountsTowardsTheThreshold) {
    // Opaque texels at opacity o give alpha o / 255 against the threshold 0.2 (51 of 255).
    struct Case {
        uint8_t opacity;
        bool shows;
    } cases[] = {{255, true}, {52, true}, {51, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.opacity));
        Node* root = Node::create();
        scene->addChild(root);
        ClippingNode* clip = clipTo(root, {10, 10, 20, 20});
        clip->setAlphaThreshold(0.2f);
        clip->stencil()->setOpacity(c.opacity);
        block(clip, {0, 0}, kW, kH, kRed);
        EXPECT_EQ(at(frame(), 20, 20), c.shows ? kRed : kBlack);
        root->removeFromParent();
    }
}

TEST_F(ClippingGroups, ContentIsDrawnAtTheClippingNodesPlaceInTheOrder) {
    ClippingNode* clip = clipTo(scene, {0, 0, 40, 40});
    Sprite* content = block(clip, {0, 0}, 40, 40, kRed);
    block(scene, {20, 20}, 40, 28, kGreen);  // a later sibling
    // A raised global z lifts the content inside its group only; the group stays where the clipping
    // node is, under the later sibling.
    content->setGlobalZOrder(50);
    const Image img = frame();
    EXPECT_EQ(at(img, 10, 10), kRed);
    EXPECT_EQ(at(img, 30, 30), kGreen);
    // Raising the clipping node itself lifts the whole group.
    clip->setGlobalZOrder(60);
    EXPECT_EQ(at(frame(), 30, 30), kRed);
}

TEST_F(ClippingGroups, NestedClipsShowOnlyWhereEveryWindowIsOpen) {
    // Outer window (0, 0)-(30, 30), inner window (20, 20)-(50, 40): content shows in their overlap.
    ClippingNode* outer = clipTo(scene, {0, 0, 30, 30});
    ClippingNode* inner = clipTo(outer, {20, 20, 30, 20});
    block(inner, {0, 0}, kW, kH, kRed);
    block(outer, {0, 0}, 10, 10, kGreen, 1);  // outer content after the inner group
    const Image img = frame();
    EXPECT_EQ(at(img, 25, 25), kRed);
    EXPECT_EQ(at(img, 10, 25), kBlack);  // outer window only
    EXPECT_EQ(at(img, 40, 25), kBlack);  // inner window only
    EXPECT_EQ(at(img, 5, 5), kGreen);    // the outer mask still holds after the inner group ends
    // An inverted inner window cuts its overlap out of the outer one.
    inner->setInverted(true);
    const Image cut = frame();
    EXPECT_EQ(at(cut, 25, 25), kBlack);
    EXPECT_EQ(at(cut, 10, 25), kRed);
    EXPECT_EQ(at(cut, 40, 25), kBlack);
    // A later frame starts from a clean mask.
    inner->setInverted(false);
    EXPECT_EQ(Image::diff(frame(), img), 0u);
}

TEST_F(ClippingGroups, TheWindowScalesWithTheFrameAndTurnsWithItsStencil) {
    ClippingNode* clip = clipTo(scene, {20, 14, 20, 20});
    block(clip, {0, 0}, kW, kH, kRed);
    // At twice the design size each design unit is two pixels: the window is (40, 28)-(80, 68).
    const Image big = frame({kW, kH}, 2 * kW, 2 * kH);
    auto px = [&](int x, int y) { return big.at(x, big.height() - 1 - y); };
    EXPECT_EQ(px(40, 28), kRed);
    EXPECT_EQ(px(79, 67), kRed);
    EXPECT_EQ(px(39, 40), kBlack);
    EXPECT_EQ(px(80, 40), kBlack);
    // Turned 45 degrees about its centre, the square window no longer covers its old corners but
    // reaches past its old sides.
    Node* stencil = clip->stencil();
    stencil->setAnchorPoint({0.5f, 0.5f});
    stencil->setPosition(30, 24);
    stencil->setRotation(45);
    const Image turned = frame();
    EXPECT_EQ(at(turned, 30, 24), kRed);
    EXPECT_EQ(at(turned, 21, 15), kBlack);  // an old corner
    EXPECT_EQ(at(turned, 42, 24), kRed);    // beyond the old right side
}

TEST_F(ClippingGroups, ClipInsideAnInvertedClipShowsOnlyOutsideTheOuterWindow) {
    ClippingNode* outer = clipTo(scene, {0, 0, 30, 30});
    outer->setInverted(true);
    ClippingNode* inner = clipTo(outer, {20, 20, 30, 20});
    block(inner, {0, 0}, kW, kH, kRed);
    const Image img = frame();
    EXPECT_EQ(at(img, 40, 25), kRed);    // inner window outside the outer one
    EXPECT_EQ(at(img, 25, 25), kBlack);  // inside the outer window: cut away
    EXPECT_EQ(at(img, 10, 10), kBlack);  // outside the inner window
}

TEST_F(ClippingGroups, NestedContentShowsWhereBothGroupsLetItThroughEitherWayRound) {
    // Outer window (0, 0)-(30, 30), inner window (20, 20)-(50, 40); one probe in each of the four
    // regions they make.
    struct Probe {
        int x, y;
        bool inOuter, inInner;
    } probes[] = {{25, 25, true, true}, {10, 10, true, false}, {40, 35, false, true}, {45, 10, false, false}};
    for (const bool outerInverted : {false, true}) {
        for (const bool innerInverted : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "outer inverted " << outerInverted << ", inner inverted " << innerInverted);
            Node* root = Node::create();
            scene->addChild(root);
            ClippingNode* outer = clipTo(root, {0, 0, 30, 30});
            outer->setInverted(outerInverted);
            ClippingNode* inner = clipTo(outer, {20, 20, 30, 20});
            inner->setInverted(innerInverted);
            block(inner, {0, 0}, kW, kH, kRed);
            const Image img = frame();
            // Outer content drawn after the inner group shows wherever the outer group lets it through:
            // the inner mask is gone.
            block(outer, {0, 0}, kW, kH, kGreen, 1);
            const Image after = frame();
            for (const Probe& p : probes) {
                SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
                const bool outerShows = p.inOuter != outerInverted;
                const bool innerShows = p.inInner != innerInverted;
                EXPECT_EQ(at(img, p.x, p.y), outerShows && innerShows ? kRed : kBlack);
                EXPECT_EQ(at(after, p.x, p.y), outerShows ? kGreen : kBlack);
            }
            root->removeFromParent();
        }
    }
}

TEST_F(ClippingGroups, ClippingNodeWithoutStencilShowsItsContent) {
    ClippingNode* clip = ClippingNode::create();
    scene->addChild(clip);
    block(clip, {0, 0}, 8, 8, kWhite);
    EXPECT_EQ(at(frame(), 4, 4), kWhite);
}

}  // namespace
}  // namespace eng::test
