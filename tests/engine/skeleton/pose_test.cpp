#include <gtest/gtest.h>

#include <cmath>

#include "eng/skeleton_pose.h"
#include "fixtures.h"

namespace eng {
namespace {

// A small hierarchy exercising every part of a bone transform. "arm" is turned a quarter (its x
// axis points up) and stretched 2 along its own x; the children show what each inheritance keeps.
const char* kRig = R"({
  "bones": [
    {"name": "root", "x": 100, "y": 50},
    {"name": "arm", "parent": "root", "x": 10, "y": 20, "rotation": 90, "scaleX": 2},
    {"name": "hand", "parent": "arm", "x": 5, "rotation": -90},
    {"name": "pinned", "parent": "arm", "x": 5, "rotation": 30, "transform": "onlyTranslation"},
    {"name": "unscaled", "parent": "arm", "x": 5, "transform": "noScale"},
    {"name": "upright", "parent": "arm", "x": 5, "transform": "noRotationOrReflection"},
    {"name": "sheared", "parent": "root", "shearY": 30, "scaleY": 2},
    {"name": "mirrored", "parent": "root", "scaleX": -1, "y": 1},
    {"name": "under_mirror", "parent": "mirrored", "x": 3, "rotation": 90}
  ]
})";

struct Expected {
    const char* bone;
    Vec2 origin, xAxis, yAxis;
};

TEST(SkeletonPose, BoneWorldTransformsFollowInheritance) {
    Skeleton skeleton(test::load(kRig));
    const Expected cases[] = {
        {"root", {100, 50}, {1, 0}, {0, 1}},
        {"arm", {110, 70}, {0, 2}, {-1, 0}},
        // Turned back by -90 under a parent stretched along its x (world up): stretched along y.
        {"hand", {110, 80}, {1, 0}, {0, 2}},
        {"pinned", {110, 80}, {0.8660254f, 0.5f}, {-0.5f, 0.8660254f}},
        {"unscaled", {110, 80}, {0, 1}, {-1, 0}},
        {"upright", {110, 80}, {1, 0}, {0, 2}},
        {"sheared", {100, 50}, {1, 0}, {-1, 1.7320508f}},
        {"mirrored", {100, 51}, {-1, 0}, {0, 1}},
        {"under_mirror", {97, 51}, {0, 1}, {1, 0}},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.bone);
        const BonePose* b = skeleton.findBone(e.bone);
        ASSERT_NE(b, nullptr);
        const Vec2 o = b->world.apply({0, 0});
        const Vec2 x = b->world.apply({1, 0}) - o, y = b->world.apply({0, 1}) - o;
        EXPECT_NEAR(o.x, e.origin.x, 1e-4);
        EXPECT_NEAR(o.y, e.origin.y, 1e-4);
        EXPECT_NEAR(x.x, e.xAxis.x, 1e-5);
        EXPECT_NEAR(x.y, e.xAxis.y, 1e-5);
        EXPECT_NEAR(y.x, e.yAxis.x, 1e-5);
        EXPECT_NEAR(y.y, e.yAxis.y, 1e-5);
    }
}

TEST(SkeletonPose, ScaleMultipliesLengthsAndPositionsOnly) {
    Skeleton skeleton(test::load(kRig, {}, 0.5f));
    const BonePose* hand = skeleton.findBone("hand");
    const Vec2 o = hand->world.apply({0, 0});
    EXPECT_NEAR(o.x, 55, 1e-4);
    EXPECT_NEAR(o.y, 40, 1e-4);
    EXPECT_NEAR((hand->world.apply({0, 1}) - o).y, 2, 1e-5);  // bone scales are not lengths
}

// A trimmed, turned region and a two-bone weighted mesh on a 100 x 100 page.
const char* kAtlas = R"(
page.png
size: 100,100
format: RGBA8888
pic
  rotate: true
  xy: 10, 20
  size: 40, 20
  orig: 50, 30
  offset: 4, 6
  index: -1
flat
  rotate: false
  xy: 0, 0
  size: 10, 10
)";

const char* kAttached = R"({
  "bones": [{"name": "root"}, {"name": "up", "parent": "root", "y": 100}],
  "slots": [{"name": "r", "bone": "root", "attachment": "pic"},
            {"name": "m", "bone": "root", "attachment": "mesh"},
            {"name": "u", "bone": "root", "attachment": "plain"}],
  "skins": [{"name": "default", "attachments": {
    "r": {"pic": {"x": 100, "width": 50, "height": 30}},
    "m": {"mesh": {"type": "mesh", "path": "flat", "uvs": [0, 1, 1, 1, 1, 0],
                   "triangles": [0, 1, 2],
                   "vertices": [1, 0, 0, 0, 1,   1, 0, 10, 0, 1,   2, 0, 10, 0, 0.5, 1, 10, 0, 0.5]}},
    "u": {"plain": {"type": "mesh", "path": "flat", "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2],
                    "vertices": [1, 1, 2, 1, 1, 2]}}
  }}]
})";

TEST(SkeletonPose, TrimmedTurnedRegionMapsCornersToThePage) {
    Skeleton skeleton(test::load(kAttached, kAtlas));
    Skeleton::Triangles t;
    ASSERT_TRUE(skeleton.slotTriangles(0, {1, 1}, t));
    ASSERT_EQ(t.positions.size(), 4u);
    // The packed 40 x 20 part sits 4 right and 6 up from the 50 x 30 original's bottom-left.
    const Vec2 wantPos[4] = {{79, -9}, {79, 11}, {119, 11}, {119, -9}};
    // Stored turned, the picture's top edge runs up the page area's left side (20 wide, 40 high).
    const Vec2 wantUv[4] = {{30, 60}, {10, 60}, {10, 20}, {30, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(t.positions[i].x, wantPos[i].x, 1e-4) << i;
        EXPECT_NEAR(t.positions[i].y, wantPos[i].y, 1e-4) << i;
        EXPECT_EQ(t.uvs[i], wantUv[i]) << i;
    }
    EXPECT_EQ(t.indices, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
    // A page image of twice the declared size scales the texels.
    ASSERT_TRUE(skeleton.slotTriangles(0, {2, 2}, t));
    EXPECT_EQ(t.uvs[0], Vec2(60, 120));
}

TEST(SkeletonPose, MeshesFollowTheirBones) {
    Skeleton skeleton(test::load(kAttached, kAtlas));
    Skeleton::Triangles t;
    ASSERT_TRUE(skeleton.slotTriangles(1, {1, 1}, t));
    EXPECT_EQ(t.positions[1], Vec2(10, 0));
    EXPECT_EQ(t.positions[2], Vec2(10, 50));  // half on root, half on "up"
    EXPECT_EQ(t.uvs[0], Vec2(0, 10));
    skeleton.bones()[1].y = 200;
    skeleton.updateWorldTransforms();
    ASSERT_TRUE(skeleton.slotTriangles(1, {1, 1}, t));
    EXPECT_EQ(t.positions[2], Vec2(10, 100));

    ASSERT_TRUE(skeleton.slotTriangles(2, {1, 1}, t));  // unweighted, in the slot bone's space
    EXPECT_EQ(t.positions[2], Vec2(1, 2));
}

}  // namespace
}  // namespace eng
