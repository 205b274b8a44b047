/*
 * Checks when scheduled callbacks run, counted in whole frames of 1/60 s. The fixture puts a node
 * under a running scene, the tests schedule closures on it, and each mainLoop call advances time
 * by one interval. Firings are recorded as frame indexes, counts or labels, so timing and order
 * can be compared exactly. Work is identified by node and key: scheduling a pending key again
 * replaces it, while a key that has fired starts anew.
 */
#include <gtest/gtest.h>

#include "eng/scheduler.h"
#include "scene_fixture.h"

namespace eng {
namespace {

using testing_support::SceneTest;

class SchedulerTest : public SceneTest {
  protected:
    void SetUp() override {
        // The base set-up must come first, since it installs the view that gives scenes and layers
        // their size.
        SceneTest::SetUp();
        scene_ = runScene();
        node_ = Node::create();
        layerOf(scene_)->addChild(node_);
    }
    // Steps until the journal grows, returning the frame of the first firing (0: none in `limit`).
    uint64_t frameOfFirstFiring(const std::vector<uint64_t>& fired, int limit) {
        // The callback appends to the caller's vector during step, so the reference is read afresh
        // on each pass. Zero can mean "none" because frames are numbered from 1.
        for (int i = 0; i < limit && fired.empty(); ++i) step();
        return fired.empty() ? 0 : fired.front();
    }
    Scene* scene_ = nullptr;
    // A borrowed pointer: the scene's layer keeps the node alive.
    Node* node_ = nullptr;
};

TEST_F(SchedulerTest, OneShotFiresInTheFirstFrameThatCoversItsDelay) {
    struct Case {
        double delay;
        uint64_t framesAfter;
    };
    // 1.5 s at 60 fps is exactly 90 frames, even though 90 * (1/60) may fall short by rounding.
    for (const Case c :
         {Case{0, 1}, Case{1.0 / 60, 1}, Case{0.05, 3}, Case{0.1, 6}, Case{1.5, 90}, Case{2.5, 150}}) {
        std::vector<uint64_t> fired;
        // Read before scheduling, so a delay of 0 gives this index plus 1: the next frame, not the
        // current one. 0.05 s gives plus 3.
        const uint64_t scheduledIn = director().frameIndex();
        node_->scheduleOnce([&](float) { fired.push_back(director().frameIndex()); }, float(c.delay), "once");
        EXPECT_EQ(frameOfFirstFiring(fired, 400), scheduledIn + c.framesAfter) << "delay " << c.delay;
        // Three extra frames would expose a one-shot that fires again.
        step(3);
        EXPECT_EQ(fired.size(), 1u) << "delay " << c.delay;
        EXPECT_FALSE(node_->isScheduled("once"));
    }
}

TEST_F(SchedulerTest, RepeatingTimerKeepsTheRemainderAndHonoursItsCount) {
    int ticks = 0;
    // 0.025 s is one and a half frames: the remainder must carry, giving 40 ticks per second.
    node_->schedule([&](float) { ++ticks; }, "tick", 0.025f);
    step(60);
    // After two frames 0.0333 s have passed; it fires and keeps 0.0083 s, which the third frame
    // brings to 0.025 s for the next tick. Two ticks in three frames make 40 in 60. Dropping the
    // remainder would give 30.
    EXPECT_EQ(ticks, 40);

    int limited = 0;
    // The count is the total number of firings, 3 here, not repeats after a first one. 120 frames
    // leave ample time for a fourth.
    node_->schedule([&](float) { ++limited; }, "limited", 0.1f, 3, 0);
    step(120);
    EXPECT_EQ(limited, 3);
    EXPECT_FALSE(node_->isScheduled("limited"));
}

TEST_F(SchedulerTest, CallbackReceivesTimeSinceLastFiring) {
    std::vector<float> args;
    node_->schedule([&](float d) { args.push_back(d); }, "tick", 0.5f, Node::kForever, 1.0f);
    step(framesFor(2.0));
    // The first delay of 1 s and then the 0.5 s interval give firings at 1.0, 1.5 and 2.0 s.
    ASSERT_EQ(args.size(), 3u);
    EXPECT_NEAR(args[0], 1.0, 1e-4);
    EXPECT_NEAR(args[1], 0.5, 1e-4);
}

TEST_F(SchedulerTest, ReschedulingReplacesInPlaceAndRestartsTheDelay) {
    Node* other = Node::create();
    layerOf(scene_)->addChild(other);
    std::vector<std::string> order;
    node_->scheduleOnce([&](float) { order.push_back("first"); }, 0.5f, "a");
    other->scheduleOnce([&](float) { order.push_back("second"); }, 0.5f, "b");
    // 15 of the 30 frames have passed, so both timers are still pending when their keys are
    // scheduled again.
    step(framesFor(0.25));
    // The pending one-shot moves later but runs once, still ahead of "b" when both are due.
    node_->scheduleOnce([&](float) { order.push_back("first-again"); }, 0.25f, "a");
    other->scheduleOnce([&](float) { order.push_back("second-again"); }, 0.25f, "b");
    step(framesFor(1.0));
    // The replaced closures leave no entry, and node_ keeps its place ahead of the other node.
    EXPECT_EQ(order, (std::vector<std::string>{"first-again", "second-again"}));
}

TEST_F(SchedulerTest, UnscheduleAndReArmFromInsideOwnCallback) {
    int selfStopping = 0;
    node_->schedule(
        [&](float) {
            ++selfStopping;
            // Ends the timer while its own callback is running; the remaining 3.4 s add no further
            // call.
            node_->unschedule("stop");
        },
        "stop", 0.1f);
    int pulses = 0;
    // A named std::function lets the callback pass itself on when it schedules again. It is
    // captured by reference, so it has to outlive the stepping below.
    std::function<void(float)> pulse = [&](float) {
        ++pulses;
        node_->scheduleOnce(pulse, 1.0f, "pulse");
    };
    node_->scheduleOnce(pulse, 1.0f, "pulse");
    step(framesFor(3.5));
    EXPECT_EQ(selfStopping, 1);
    // Pulses come at 1, 2 and 3 s. The one armed at 3 s is due at 4 s, past the 3.5 s stepped, so
    // the key is still scheduled.
    EXPECT_EQ(pulses, 3);
    EXPECT_TRUE(node_->isScheduled("pulse"));
}

TEST_F(SchedulerTest, UpdatesRunBeforeTimersInRequestOrder) {
    struct Ticker : Node {
        std::vector<std::string>* log = nullptr;
        std::string label;
        void update(float) override { log->push_back(label); }
    };
    std::vector<std::string> log;
    auto* second = make<Ticker>();
    auto* first = make<Ticker>();
    second->log = first->log = &log;
    second->label = "update-2";
    first->label = "update-1";
    // The nodes join the tree in the opposite order to their scheduleUpdate calls, which separates
    // request order from child order. The timer is requested before both updates and still runs
    // last.
    layerOf(scene_)->addChild(second);
    layerOf(scene_)->addChild(first);
    node_->scheduleOnce([&](float) { log.push_back("timer"); }, 0, "t");
    first->scheduleUpdate();
    second->scheduleUpdate();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"update-1", "update-2", "timer"}));
    first->unscheduleUpdate();
    log.clear();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"update-2"}));
}

// Offers one method with a float parameter and one without, as the scheduler accepts both forms.
struct Ticking : Node {
    int floatTicks = 0;
    int plainCalls = 0;
    void tick(float) { ++floatTicks; }
    void later() { ++plainCalls; }
};

TEST_F(SchedulerTest, MemberFunctionFormsAreKeyedByTheMethod) {
    auto* t = make<Ticking>();
    layerOf(scene_)->addChild(t);
    t->schedule(&Ticking::tick, 0.1f);
    t->schedule(&Ticking::tick, 0.2f);  // replaces, not a second timer
    t->scheduleOnce(&Ticking::later, 0.3f);
    EXPECT_TRUE(t->isScheduled(&Ticking::tick));
    step(framesFor(1.0));
    // Five ticks match the 0.2 s interval over one second. Had the 0.1 s timer stayed, its ten
    // ticks would have been added.
    EXPECT_EQ(t->floatTicks, 5);
    EXPECT_EQ(t->plainCalls, 1);
    t->unschedule(&Ticking::tick);
    EXPECT_FALSE(t->isScheduled(&Ticking::tick));
    step(framesFor(1.0));
    EXPECT_EQ(t->floatTicks, 5);
}

TEST_F(SchedulerTest, TimersOfANodeNotYetRunningCountFromItsStart) {
    // The RefPtr keeps the node alive through 100 frames during which no parent holds it.
    RefPtr<Node> detached(Node::create());
    std::vector<uint64_t> fired;
    detached->scheduleOnce([&](float) { fired.push_back(director().frameIndex()); }, 0.5f, "k");
    step(100);
    EXPECT_TRUE(fired.empty());
    const uint64_t startedIn = director().frameIndex();
    layerOf(scene_)->addChild(detached.get());
    // The full 30 frames are counted from joining the scene, so the 100 detached frames contribute
    // nothing.
    EXPECT_EQ(frameOfFirstFiring(fired, 100), startedIn + 30);
}

TEST_F(SchedulerTest, CoveredSceneTimersStandStillAndResumeWithoutLosingTime) {
    std::vector<uint64_t> fired;
    node_->scheduleOnce([&](float) { fired.push_back(director().frameIndex()); }, 1.0f, "k");
    step(framesFor(0.5));
    director().pushScene(makeScene("popup"));
    step(framesFor(2.0));
    // The scene was covered for about 2 s, twice the timer's whole delay, so a timer that kept
    // counting would have fired.
    EXPECT_TRUE(fired.empty());
    director().popScene();
    step();  // the pop is applied in this frame's scene-change phase
    const uint64_t poppedIn = director().frameIndex();
    EXPECT_EQ(frameOfFirstFiring(fired, 100), poppedIn + 30);
}

TEST_F(SchedulerTest, StoppedAnimationCountsNoTime) {
    int fired = 0;
    node_->scheduleOnce([&](float) { ++fired; }, 0.5f, "k");
    step(framesFor(0.25));
    director().stopAnimation();
    // 1000 loop calls would be more than 16 s of running time.
    step(1000);
    EXPECT_EQ(fired, 0);
    director().startAnimation();
    // 15 frames were counted before the stop and 14 are added here, 29 of the 30 needed. The
    // single step after this completes the delay.
    step(framesFor(0.25) - 1);
    EXPECT_EQ(fired, 0);
    step();
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, RemovalWithCleanupInsideACallbackStopsTheNodesOtherTimers) {
    int later = 0;
    node_->scheduleOnce([&](float) { node_->removeFromParent(); }, 0.1f, "remove");
    // Due in the same frame as "remove" but armed after it, so the removal has to cancel a timer
    // that is already due.
    node_->scheduleOnce([&](float) { ++later; }, 0.1f, "later");
    step(framesFor(0.5));
    EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

using SchedulerPhaseTest = SchedulerTest;

// An interval shorter than a frame still fires once per frame, never twice.
TEST_F(SchedulerPhaseTest, ShortIntervalsFireAtMostOncePerFrame) {
    std::vector<uint64_t> frames;
    // About 16 such intervals fit into one frame, so firing once per elapsed interval would give
    // far more than 10 entries.
    node_->schedule([&](float) { frames.push_back(director().frameIndex()); }, "fast", 0.001f);
    const uint64_t from = director().frameIndex();
    step(10);
    ASSERT_EQ(frames.size(), 10u);
    // Consecutive indexes show that no frame was skipped, which the count alone would not prove.
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], from + 1 + i);
}

// Timers and updates scheduled while the timer phase runs wait for the next frame, even at 0 s.
TEST_F(SchedulerPhaseTest, WorkScheduledDuringTheTimerPhaseWaitsForTheNextFrame) {
    struct Ticker : Node {
        std::vector<uint64_t>* frames = nullptr;
        void update(float) override { frames->push_back(Director::instance().frameIndex()); }
    };
    auto* ticker = make<Ticker>();
    std::vector<uint64_t> updates, nested;
    ticker->frames = &updates;
    layerOf(scene_)->addChild(ticker);
    // Stays 0 until the outer callback has run; the assertion after the first step relies on that.
    uint64_t armedIn = 0;
    node_->scheduleOnce(
        [&](float) {
            armedIn = director().frameIndex();
            node_->scheduleOnce([&](float) { nested.push_back(director().frameIndex()); }, 0.0f, "nested");
            ticker->scheduleUpdate();
        },
        0.0f, "outer");
    step();
    ASSERT_GT(armedIn, 0u);
    EXPECT_TRUE(nested.empty());
    EXPECT_TRUE(updates.empty());
    step();
    // Comparing with a one-element list checks both the frame and that there was a single firing.
    EXPECT_EQ(nested, std::vector<uint64_t>{armedIn + 1});
    EXPECT_EQ(updates, std::vector<uint64_t>{armedIn + 1});
}

// A one-shot scheduled again after it has fired is a new timer at the end of the order.
TEST_F(SchedulerPhaseTest, AOneShotScheduledAgainAfterFiringJoinsTheEnd) {
    Node* other = Node::create();
    layerOf(scene_)->addChild(other);
    std::vector<std::string> order;
    node_->scheduleOnce([&](float) { order.push_back("a"); }, 0.0f, "a");
    other->schedule([&](float) { order.push_back("b"); }, "b", 0.0f);
    step();
    // "a" has fired and gone, so this is not a replacement in place, and the repeating "b" now
    // comes first.
    node_->scheduleOnce([&](float) { order.push_back("a-again"); }, 0.0f, "a");
    // Drops the first frame's entries, leaving the order of the second frame to compare.
    order.clear();
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a-again"}));
}

}  // namespace
}  // namespace eng
