/*
 * These tests step the director by hand and check what a frame runs, in which phase, and what
 * stack changes do to work in progress. Callbacks write into local logs or counters, and the tests
 * compare those after a known number of frames. Since a scene request is applied in the
 * scene-change phase, after timers and actions, the frame that applies a push gives the new
 * scene's own work no time yet.
 */
#include <gtest/gtest.h>

#include <memory>

#include "eng/actions.h"
#include "scene_fixture.h"

namespace eng {
namespace {

using testing_support::SceneTest;

// Gives the log readable phase names. The return after the switch covers a value outside the
// listed enumerators.
const char* phaseName(FramePhase p) {
    switch (p) {
        case FramePhase::Idle:
            return "idle";
        case FramePhase::Queue:
            return "queue";
        case FramePhase::Input:
            return "input";
        case FramePhase::Timers:
            return "timers";
        case FramePhase::Actions:
            return "actions";
        case FramePhase::SceneChange:
            return "scene";
        case FramePhase::Draw:
            return "draw";
    }
    return "?";
}

// Whatever order the work was requested in, one frame runs it as: cross-thread queue, input,
// updates and timers, actions, stack changes.
TEST_F(SceneTest, OneFrameRunsItsPhasesInAFixedOrder) {
    Scene* s = runScene("a");
    Layer* layer = layerOf(s);
    std::vector<std::string> log;
    auto note = [&](const char* what) {
        log.push_back(std::string(what) + "@" + phaseName(director().phase()));
    };
    // Added after runScene, so the log holds the replacement but no entry for starting scene "a".
    director().addSceneObserver([&](const SceneEvent& e) { note(e.op.c_str()); });
    layer->runAction(Call::create([&] { note("call"); }));
    // The action is requested before this timer, yet the timer is logged first, because the timer
    // phase precedes the action phase. A delay of 0 makes it due in the next frame.
    layer->scheduleOnce([&](float) { note("timer"); }, 0.0f, "t");
    TouchListener* l = TouchListener::create();
    l->onBegan = [&](Touch*, Event*) {
        note("touch");
        // Requested during input but logged as "replace@scene": the call queues the change, and
        // the rest of the frame still runs on scene "a".
        director().replaceScene(makeScene("b"));
        return false;
    };
    dispatcher().addListener(l, layer);
    touch(TouchPhase::Began, {1, 1});
    director().runOnFrameThread([&] { note("queued"); });
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"queued@queue", "touch@input", "timer@timers", "call@actions",
                                             "replace@scene"}));
    EXPECT_EQ(director().phase(), FramePhase::Idle);
}

// A scene built ahead of its push is not running: what its set-up started counts from the frame
// the push is applied in.
TEST_F(SceneTest, APushedScenesSetUpStartsWhenThePushIsApplied) {
    runScene("a");
    RefPtr<Scene> popup(makeScene("popup"));
    Node* n = Node::create();
    layerOf(popup.get())->addChild(n);
    n->runAction(MoveBy::create(0.5, {30, 0}));
    std::vector<uint64_t> fired;
    n->scheduleOnce([&](float) { fired.push_back(director().frameIndex()); }, 0.5f, "k");
    EXPECT_FALSE(n->isRunning());
    // Ten frames pass while the popup is detached. If they counted, the timer below would fire ten
    // frames early.
    step(10);
    director().pushScene(popup.get());
    step();
    const uint64_t applied = director().frameIndex();
    EXPECT_TRUE(n->isRunning());
    EXPECT_FLOAT_EQ(n->positionX(), 0);
    // 29 frames are 29/60 s, about 0.483 s, just short of the 0.5 s that the move and the timer
    // both need. The next frame is the 30th and completes both.
    step(29);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    step();
    EXPECT_EQ(fired, std::vector<uint64_t>{applied + 30});
    EXPECT_FLOAT_EQ(n->positionX(), 30);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

// Replacing the whole stack ends the covered scenes too: their actions get their stop once,
// their timers and closures go.
TEST_F(SceneTest, ReplacingTheStackEndsTheCoveredScenesWork) {
    Scene* bottom = runScene("bottom");
    Layer* layer = layerOf(bottom);
    int stops = 0;
    // Counts its stops through a pointer to the test's local. The 10 s duration outlasts the test,
    // so a stop can't come from the action finishing by itself.
    struct Stopper : IntervalAction {
        int* stops = nullptr;
        bool init(int* s) {
            stops = s;
            return initWithDuration(10);
        }
        void stop() override {
            IntervalAction::stop();
            ++*stops;
        }
        void update(double) override {}
        Stopper* clone() const override { return make<Stopper>(stops); }
        Stopper* reverse() const override { return clone(); }
    };
    layer->runAction(make<Stopper>(&stops));
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    int fired = 0;
    layer->scheduleOnce([&fired, captured](float) { ++fired; }, 1.0f, "k");
    // Leaves the timer's closure as the sole owner, so the weak pointer expires exactly when that
    // closure is destroyed.
    captured.reset();
    director().pushScene(makeScene("middle"));
    step();
    director().pushScene(makeScene("top"));
    step();
    // Being covered by two pushed scenes suspends the bottom scene's action without stopping it.
    EXPECT_EQ(stops, 0);

    director().replaceStack(makeScene("fresh"));
    step();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(director().stackDepth(), 1);
    // 120 frames are twice the timer's 1 s delay, so a surviving timer would have fired by now,
    // and a second stop would show in the count.
    step(framesFor(2.0));
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(watch.expired());
}

// With input switched off, the game goes on: actions, timers and updates keep running.
TEST_F(SceneTest, InputSwitchedOffLeavesActionsAndTimersRunning) {
    Scene* s = runScene();
    Node* n = Node::create();
    layerOf(s)->addChild(n);
    dispatcher().setEnabled(false);
    n->runAction(MoveBy::create(0.5, {30, 0}));
    int fired = 0;
    n->scheduleOnce([&](float) { ++fired; }, 0.25f, "k");
    // 30 frames finish the 0.5 s move exactly and pass the timer's 0.25 s mark at frame 15.
    step(framesFor(0.5));
    EXPECT_FLOAT_EQ(n->positionX(), 30);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(dispatcher().isEnabled());
}

}  // namespace
}  // namespace eng
