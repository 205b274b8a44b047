/*
 * Drives a SkeletonNode's animation tracks frame by frame and checks which entry plays, what is
 * queued, how far the track has run and how the bone is posed. The fixture puts a one-bone
 * skeleton in a running scene; each test sets or queues entries and then advances the harness,
 * which moves the track time and the pose. Waiting times are compared with a tolerance of one
 * frame, because a switch can only be observed at a frame step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "eng/director.h"
#include "eng/scene.h"
#include "eng/skeleton.h"
#include "eng/testing/harness.h"
#include "fixtures.h"

namespace eng {
namespace {

// "spin1" turns bone b a full turn in 1 s; "once" lasts 0.5 s; "long" 2 s.
const char* kAnimations = R"({
  "spin1": {"bones": {"b": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 360}]}}},
  "once": {"bones": {"b": {"translate": [{"time": 0, "x": 0}, {"time": 0.5, "x": 50}]}}},
  "long": {"bones": {"b": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 90}]}}}
})";

class SkeletonTracks : public ::testing::Test {
  protected:
    void SetUp() override {
        scene_ = Scene::create();
        // The version decides how "spin1" turns: older formats rotate the short way round, which
        // from 0 to 360 degrees would be no turn at all.
        node_ = SkeletonNode::createWithData(test::load(test::oneBone(kAnimations, "4.0")));
        scene_->addChild(node_);
        h_.runScene(scene_);
    }
    // Game seconds until the track shows `name`, measured from now.
    double secondsUntil(const std::string& name, double limit = 5) {
        // Measuring from the call lets successive waits be chained, each counting from the switch
        // before it. If the limit passes first, the failure is recorded with the name and the time
        // waited is still returned.
        const double start = h_.now();
        EXPECT_TRUE(h_.advanceUntil([&] { return node_->currentAnimation(0) == name; }, limit)) << name;
        return h_.now() - start;
    }
    float rotation() const { return node_->skeleton().findBone("b")->rotation; }

    testing::Harness h_;
    Scene* scene_ = nullptr;
    SkeletonNode* node_ = nullptr;
};

TEST_F(SkeletonTracks, QueuedEntryStartsWhenTheCurrentLoopIterationEnds) {
    node_->setAnimation(0, "spin1", true);
    h_.advance(1.3);  // into the second iteration
    node_->addAnimation(0, "long", true);
    EXPECT_EQ(node_->currentAnimation(0), "spin1");
    EXPECT_EQ(node_->queuedAnimations(0), std::vector<std::string>{"long"});
    const double frame = h_.frameInterval();
    // At 1.3 s the second iteration has 0.7 s left, and the queued entry waits for that end
    // although the loop would otherwise go on.
    EXPECT_NEAR(secondsUntil("long"), 0.7, frame + 1e-9);
    EXPECT_TRUE(node_->queuedAnimations(0).empty());
    EXPECT_TRUE(node_->currentLoops(0));
    // The time past the loop's end carries over into the new entry.
    EXPECT_LT(node_->trackTime(0), frame + 1e-9);
}

TEST_F(SkeletonTracks, QueueBehindAnEntryThatPlaysOnce) {
    node_->setAnimation(0, "once", false);
    node_->addAnimation(0, "spin1", false);
    node_->addAnimation(0, "long", true);
    const double frame = h_.frameInterval();
    EXPECT_NEAR(secondsUntil("spin1"), 0.5, frame + 1e-9);
    // Counted from the moment "spin1" appeared, so this is its own 1 s length, not the 1.5 s since
    // the start.
    EXPECT_NEAR(secondsUntil("long"), 1.0, frame + 1e-9);
    // A finished entry that plays once holds its last pose.
    node_->setAnimation(0, "once", false);
    h_.advance(2);
    EXPECT_EQ(node_->currentAnimation(0), "once");
    // Translate keys are offsets from the setup position: setup x is 1 and the last key adds 50.
    EXPECT_FLOAT_EQ(node_->skeleton().findBone("b")->x, 1 + 50);
}

TEST_F(SkeletonTracks, AddOnAnEmptyTrackStartsAtOnceAndSetDropsTheQueue) {
    node_->addAnimation(0, "long", true);
    EXPECT_EQ(node_->currentAnimation(0), "long");
    node_->addAnimation(0, "once", false);
    node_->setAnimation(0, "spin1", true);
    EXPECT_EQ(node_->currentAnimation(0), "spin1");
    EXPECT_TRUE(node_->queuedAnimations(0).empty());
    // No frame has run since setAnimation, so the new entry is still exactly at its start.
    EXPECT_EQ(node_->trackTime(0), 0);
    // A positive delay counts from the start of the entry in front.
    node_->addAnimation(0, "once", false, 0.25f);
    // "spin1" loops every 1 s, yet the switch comes at 0.25 s: with a positive delay the entry
    // does not wait for the iteration to end.
    EXPECT_NEAR(secondsUntil("once"), 0.25, h_.frameInterval() + 1e-9);
}

TEST_F(SkeletonTracks, SetAnimationSwitchesThePoseAtOnceWithoutMixing) {
    node_->setAnimation(0, "spin1", true);
    h_.advance(0.25);
    EXPECT_NEAR(rotation(), 90, 1e-3);
    node_->setAnimation(0, "long", true);
    h_.advance(h_.frameInterval());
    // One frame into "long" (90 degrees over 2 s), nothing left of the quarter turn.
    EXPECT_NEAR(rotation(), 45 * h_.frameInterval(), 1e-3);
    // A looping entry wraps; the iteration restarts from its first key.
    node_->setAnimation(0, "spin1", true);
    h_.advance(1.25);
    // 1.25 s wraps to 0.25 s of the 1 s loop, a quarter of 360 degrees.
    EXPECT_NEAR(rotation(), 90, 0.5);
}

TEST_F(SkeletonTracks, TimeScaleSlowsTheTracks) {
    node_->setTimeScale(0.5f);
    node_->setAnimation(0, "spin1", true);
    node_->addAnimation(0, "long", true);
    h_.advance(1);
    // One second at half speed is 0.5 s of track time, so half a turn. The remaining 0.5 s of the
    // iteration then takes another full second before "long" starts.
    EXPECT_NEAR(node_->trackTime(0), 0.5, 1e-6);
    EXPECT_NEAR(rotation(), 180, 1e-3);
    EXPECT_NEAR(secondsUntil("long"), 1, h_.frameInterval() + 1e-9);
    node_->setTimeScale(-3);
    // A negative scale is stored as 0, so tracks cannot be made to run backwards.
    EXPECT_EQ(node_->timeScale(), 0);
}

TEST_F(SkeletonTracks, ClearingLeavesThePose) {
    node_->setAnimation(0, "spin1", true);
    // The two tracks drive different properties of the same bone, rotation and translation, so
    // clearing track 1 can be told apart from clearing track 0.
    node_->setAnimation(1, "once", true);
    h_.advance(0.25);
    const float turned = rotation();
    EXPECT_NEAR(turned, 90, 1e-3);
    node_->clearTrack(1);
    EXPECT_EQ(node_->currentAnimation(1), "");
    EXPECT_EQ(node_->currentAnimation(0), "spin1");
    node_->clearTracks();
    h_.advance(0.5);
    EXPECT_EQ(node_->currentAnimation(0), "");
    // Compared exactly: with the tracks cleared, the half second of frames must not write the bone
    // again, not even to return it to its setup pose.
    EXPECT_EQ(rotation(), turned);
    EXPECT_EQ(node_->trackTime(0), 0);
}

TEST_F(SkeletonTracks, UnknownNamesAndTracksAreIgnoredWithALogLine) {
    node_->setAnimation(0, "spin1", true);
    node_->addAnimation(0, "once", false);
    // Empties the log so that the two lines counted below come from the two unknown names alone.
    h_.log().clear();
    node_->setAnimation(0, "no_such", true);
    node_->addAnimation(0, "no_such_either", true);
    EXPECT_EQ(node_->currentAnimation(0), "spin1");
    EXPECT_EQ(node_->queuedAnimations(0), std::vector<std::string>{"once"});
    const auto lines = h_.log().lines("asset");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("no_such"), std::string::npos);
    // Indices just below and just past the track range; asking for the animation of such a track
    // gives an empty name.
    node_->setAnimation(-1, "spin1", true);
    node_->setAnimation(AnimationState::kMaxTracks, "spin1", true);
    EXPECT_EQ(node_->currentAnimation(-1), "");
}

TEST_F(SkeletonTracks, StandsStillWhileItsSceneIsCovered) {
    node_->setAnimation(0, "long", true);
    h_.advance(0.5);
    const double before = node_->trackTime(0);
    Director::instance().pushScene(Scene::create());
    h_.advance(1);
    // Exact equality: the track must not move even in the frame that applies the push.
    EXPECT_EQ(node_->trackTime(0), before);
    Director::instance().popScene();
    h_.advance(0.5);
    EXPECT_GT(node_->trackTime(0), before);
}

}  // namespace
}  // namespace eng
