/*
 * Checks how animation keys become bone and slot values at a given time, including the differences
 * between file versions. The bone tests go through sampleAt, which poses a new skeleton for each
 * sample, so no sample depends on an earlier one. The last test instead applies later and later
 * times to one skeleton, so each pose must replace what the previous one left.
 */
#include <gtest/gtest.h>

#include "eng/skeleton_pose.h"
#include "fixtures.h"

namespace eng {
namespace {

struct Sampled {
    float rotation, x, y;
};

// The data must contain an animation "a" and a bone "b", since both lookups are dereferenced
// unchecked. The returned x and y include the bone's setup position of 1, 2.
Sampled sampleAt(const std::shared_ptr<const SkeletonData>& data, float time) {
    Skeleton s(data);
    s.apply(*data->findAnimation("a"), time);
    const BonePose& b = *s.findBone("b");
    return {b.rotation, b.x, b.y};
}

TEST(SkeletonCurves, LinearSteppedAndBezierSegments) {
    // A curve belongs to the segment that starts at its key: the stepped key at 1 holds 90 until
    // the key at 2 takes over.
    const auto data = test::load(test::oneBone(R"({"a": {"bones": {"b": {"rotate": [
        {"time": 0, "angle": 0},
        {"time": 1, "angle": 90, "curve": "stepped"},
        {"time": 2, "angle": 0, "curve": [0.25, 0, 0.75, 1]},
        {"time": 3, "angle": 90, "curve": 0.25, "c2": 0, "c3": 0.75, "c4": 1},
        {"time": 4, "angle": 0}
    ]}}}})"));
    struct Case {
        float time, rotation;
    };
    // Time 9 lies past the last key and holds its angle. The eased segments give 45 halfway
    // because their handles are symmetric about the midpoint.
    const Case exact[] = {{-1, 0}, {0, 0},     {0.5f, 45}, {1, 90}, {1.99f, 90},
                          {2, 0},  {2.5f, 45}, {3.5f, 45}, {9, 0}};
    for (const Case& c : exact) EXPECT_NEAR(sampleAt(data, c.time).rotation, c.rotation, 1e-3) << c.time;
    // The eased segments start slowly and mirror each other around the midpoint.
    const float early = sampleAt(data, 2.25f).rotation;
    // A straight line would give 22.5 here, so a value under 20 shows that the easing is applied.
    EXPECT_GT(early, 1);
    EXPECT_LT(early, 20);
    EXPECT_NEAR(sampleAt(data, 2.75f).rotation, 90 - early, 1e-3);
    // The single-number form is the same curve as the array form.
    EXPECT_NEAR(sampleAt(data, 3.25f).rotation, 90 - early, 1e-3);
}

TEST(SkeletonCurves, PerValueBezierHandlesInNewerFiles) {
    // x: handles on the straight line (moves linearly); y: an ease-in from 0 to 30.
    const auto data = test::load(test::oneBone(R"({"a": {"bones": {"b": {"translate": [
        {"x": 0, "y": 0, "curve": [0.25, 10, 0.5, 20,   0.5, 0, 0.75, 0]},
        {"time": 0.75, "x": 30, "y": 30}
    ]}}}})",
                                               "4.1.23"));
    const Sampled mid = sampleAt(data, 0.375f);
    // The handles are absolute time and value pairs, four numbers for x and then four for y. Half
    // of the 0.75 s gives half of 30 for x, while y must lag at least 5 behind that.
    EXPECT_NEAR(mid.x, 1 + 15, 1e-3);  // setup x is 1
    EXPECT_LT(mid.y, 2 + 15 - 5);      // setup y is 2
    EXPECT_NEAR(sampleAt(data, 0.75f).y, 32, 1e-4);
}

TEST(SkeletonCurves, OlderFilesTurnTheShortWayRound) {
    const std::string keys = R"({"a": {"bones": {"b": {"rotate": [
        {"time": 0, "angle": 170}, {"time": 1, "angle": -170}]}}}})";
    // From 170 to -170 the short way is 20 degrees, passing 180 at the midpoint. Newer files
    // interpolate the numbers as written, which passes 0.
    EXPECT_NEAR(sampleAt(test::load(test::oneBone(keys, "3.8.99")), 0.5f).rotation, 180, 1e-3);
    EXPECT_NEAR(sampleAt(test::load(test::oneBone(keys, "4.0.64")), 0.5f).rotation, 0, 1e-3);
    // Newer files name the angle "value".
    const auto v4 =
        test::load(test::oneBone(R"({"a": {"bones": {"b": {"rotate": [{"value": 30}]}}}})", "4.0"));
    EXPECT_NEAR(sampleAt(v4, 0).rotation, 30, 1e-4);
}

TEST(SkeletonCurves, SlotColourAttachmentAndDrawOrderKeys) {
    const auto data = test::load(R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "s0", "bone": "root", "attachment": "p"}, {"name": "s1", "bone": "root"},
                {"name": "s2", "bone": "root"}],
      "skins": {"default": {"s0": {"p": {}, "q": {}}}},
      "animations": {"a": {
        "slots": {"s0": {"color": [{"time": 0, "color": "ff000080"}, {"time": 1, "color": "0000ffff"}],
                         "attachment": [{"time": 0.5, "name": "q"}, {"time": 0.75, "name": null}]}},
        "drawOrder": [{"time": 0.5, "offsets": [{"slot": "s0", "offset": 2}]}, {"time": 0.8}]
      }}
    })");
    Skeleton s(data);
    const AnimationData& a = *data->findAnimation("a");
    EXPECT_FLOAT_EQ(a.duration, 1);
    s.apply(a, 0.25f);
    EXPECT_NEAR(s.slots()[0].color.r, 0.75, 1e-4);
    // Alpha goes from hex 80, which is 128 of 255, to 1; a quarter of the way keeps 0.75 of the
    // first and adds 0.25 of the second.
    EXPECT_NEAR(s.slots()[0].color.a, (128 / 255.0) * 0.75 + 0.25, 1e-4);
    EXPECT_EQ(s.slots()[0].attachment->name, "p");
    EXPECT_EQ(s.drawOrder(), (std::vector<int>{0, 1, 2}));
    s.apply(a, 0.6f);
    EXPECT_EQ(s.slots()[0].attachment->name, "q");
    // Offset 2 moves s0 from place 0 to place 2, and the other slots close up in their own order.
    EXPECT_EQ(s.drawOrder(), (std::vector<int>{1, 2, 0}));
    s.apply(a, 0.9f);
    EXPECT_EQ(s.slots()[0].attachment, nullptr);
    // The key at 0.8 has no offsets, which restores the setup order.
    EXPECT_EQ(s.drawOrder(), (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace eng
