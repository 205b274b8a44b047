#include <cmath>

#include "action_fixture.h"

namespace eng::test {
namespace {

using TimingTest = ActionTest;

// An action of duration d run before frame 1 is done in the frame where d has elapsed, no sooner
// and no later, whatever the rounding of 1/60 sums.
TEST_F(TimingTest, ActionsEndOnTheFrameTheirDurationElapses) {
    struct Case {
        const char* what;
        double seconds;
        FiniteTimeAction* (*make)(double);
    };
    const Case cases[] = {
        {"delay 0", 0.0, [](double d) -> FiniteTimeAction* { return Delay::create(d); }},
        {"delay 0.1", 0.1, [](double d) -> FiniteTimeAction* { return Delay::create(d); }},
        {"move 0.2", 0.2,
         [](double d) -> FiniteTimeAction* {
             return MoveBy::create(d, {10, 0});
         }},
        {"fade 0.5", 0.5, [](double d) -> FiniteTimeAction* { return FadeOut::create(d); }},
        {"scale 1.2", 1.2, [](double d) -> FiniteTimeAction* { return ScaleTo::create(d, 2); }},
        {"rotate 7", 7.0, [](double d) -> FiniteTimeAction* { return RotateBy::create(d, 360); }},
        {"sequence 0.3 + 0.7", 1.0,
         [](double) -> FiniteTimeAction* {
             return Sequence::create({Delay::create(0.3), Delay::create(0.7)});
         }},
        {"repeat 3 x 0.35", 1.05,
         [](double) -> FiniteTimeAction* { return Repeat::create(Delay::create(0.35), 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::instance().reset();
        SetUp();
        node->runAction(c.make(c.seconds));
        const int last = std::max(1, static_cast<int>(std::lround(c.seconds / kDt)));
        step(last - 1);
        EXPECT_EQ(node->numberOfRunningActions(), 1) << "still running after frame " << frame();
        step();
        EXPECT_EQ(node->numberOfRunningActions(), 0) << "done after frame " << frame();
    }
}

TEST_F(TimingTest, ProgressFollowsWholeFramesAfterTheRunFrame) {
    node->runAction(MoveTo::create(1.0, {60, 0}));
    for (int j = 1; j <= 60; ++j) {
        step();
        ASSERT_NEAR(node->positionX(), j, 1e-4) << "frame " << j;
    }
    step(5);
    EXPECT_FLOAT_EQ(node->positionX(), 60);
}

// Run from a timer (before the action phase), an action gets a step of 0 s in the same frame, so its
// leading call fires at once; run from a call (during the action phase), it starts one frame later.
// Either way it ends exactly its duration after the frame it was run in.
TEST_F(TimingTest, RunBeforeTheActionPhaseStepsThatFrameRunDuringItStepsTheNext) {
    std::vector<uint64_t> fromTimer, fromCall;
    uint64_t timerFrame = 0, callFrame = 0;
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    node->scheduleOnce(
        [&](float) {
            timerFrame = frame();
            a->runAction(Sequence::create({mark(fromTimer), MoveBy::create(0.5, {30, 0})}));
        },
        0.0f, "run");
    node->runAction(
        Sequence::create({Delay::create(0.1), Call::create([&] {
                              callFrame = frame();
                              b->runAction(Sequence::create({mark(fromCall), MoveBy::create(0.5, {30, 0})}));
                          })}));
    step(6);
    ASSERT_GT(timerFrame, 0u);
    ASSERT_EQ(fromTimer.size(), 1u);
    EXPECT_EQ(fromTimer[0], timerFrame);
    ASSERT_GT(callFrame, 0u);
    EXPECT_TRUE(fromCall.empty());
    step();
    ASSERT_EQ(fromCall.size(), 1u);
    EXPECT_EQ(fromCall[0], callFrame + 1);

    while (frame() < timerFrame + 29) step();
    EXPECT_EQ(a->numberOfRunningActions(), 1);
    step();
    EXPECT_EQ(a->numberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(a->positionX(), 30);
    while (frame() < callFrame + 29) step();
    EXPECT_EQ(b->numberOfRunningActions(), 1);
    step();
    EXPECT_EQ(b->numberOfRunningActions(), 0);
}

// Actions of a node that is not in a running scene wait; they are counted from the run, start when
// the node starts running and count their time from that frame.
TEST_F(TimingTest, ActionsOfANodeNotRunningWaitAndCountFromItsStart) {
    ProbeLog& log = newLog();
    Node* late = Node::create();
    late->runAction(Probe::create(0.5, &log));
    late->runAction(MoveBy::create(0.5, {30, 0}));
    EXPECT_EQ(late->numberOfRunningActions(), 2);
    EXPECT_EQ(log.starts, 0);
    RefPtr<Node> keep(late);

    step(10);
    EXPECT_EQ(log.starts, 0);
    EXPECT_FLOAT_EQ(late->positionX(), 0);

    uint64_t added = 0;
    node->scheduleOnce(
        [&](float) {
            added = frame();
            scene->addChild(late);
        },
        0.0f, "add");
    step();
    ASSERT_EQ(added, frame());
    EXPECT_EQ(log.events, std::vector<std::string>{"start@" + std::to_string(added)});
    ASSERT_EQ(log.updates.size(), 1u);
    EXPECT_EQ(log.updates[0], 0.0);
    step(29);
    EXPECT_EQ(late->numberOfRunningActions(), 2);
    step();
    EXPECT_EQ(late->numberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(late->positionX(), 30);
    EXPECT_EQ(log.events.back(), "stop@" + std::to_string(added + 30));
}

// Paused time is not counted: a covered scene's actions stand still and go on after the pop as if
// started in the pop's frame.
TEST_F(TimingTest, CoveredSceneActionsStandStillAndCountFromThePop) {
    node->runAction(MoveBy::create(1.0, {60, 0}));
    step(30);
    EXPECT_NEAR(node->positionX(), 30, 1e-4);
    Director::instance().pushScene(Scene::create());
    step(20);
    EXPECT_NEAR(node->positionX(), 30, 1e-4);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    Director::instance().popScene();
    step();
    const uint64_t popFrame = frame();
    EXPECT_NEAR(node->positionX(), 30, 1e-4);
    step(29);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    step();
    EXPECT_EQ(frame(), popFrame + 30);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(node->positionX(), 60);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// Ten minutes of frames: time kept in double lands a long action, a long one-shot and the game
// clock on their exact frame (a float clock would be off by several frames by then).
TEST_F(TimingTest, LongDurationsEndOnTheirExactFrame) {
    node->runAction(MoveBy::create(600.0, {600, 0}));
    std::vector<uint64_t> fired;
    node->scheduleOnce([&](float) { fired.push_back(frame()); }, 600.0f, "long");
    step(35999);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    EXPECT_TRUE(fired.empty());
    step();
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_EQ(fired, std::vector<uint64_t>{36000});
    EXPECT_FLOAT_EQ(node->positionX(), 600);
    EXPECT_NEAR(Director::instance().time(), 600.0, 1e-9);
}

}  // namespace
}  // namespace eng::test
