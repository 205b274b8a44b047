#include <limits>

#include "action_fixture.h"

namespace eng::test {
namespace {

using SequenceTest = ActionTest;
using SpawnTest = ActionTest;
using RepeatTest = ActionTest;

// Time an element does not use flows into the next one: a 0.01 s move ends inside the first frame
// and the 1 s move behind it already gets the rest of that frame.
TEST_F(SequenceTest, LeftoverTimeFlowsIntoTheNextElement) {
    node->runAction(Sequence::create({MoveBy::create(0.01, {10, 0}), MoveBy::create(1.0, {60, 0})}));
    step();
    EXPECT_NEAR(node->positionX(), 10 + 60 * (kDt - 0.01), 1e-4);
    step(59);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    step();
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(node->positionX(), 70);
}

// Instants in the middle and at the end complete in the step that reaches them; nested sequences and
// one-element sequences behave like their elements.
TEST_F(SequenceTest, InstantsAndNestedSequencesCompleteInTheReachingStep) {
    std::vector<uint64_t> a, b, c, d;
    node->runAction(Sequence::create({
        Delay::create(0.5),
        mark(a),
        Hide::create(),
        Sequence::create({mark(b)}),
        Sequence::create({Delay::create(0.25), Sequence::create({mark(c), Delay::create(0.25)})}),
        Place::create({5, 6}),
        mark(d),
    }));
    step(29);
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(node->isVisible());
    step();
    EXPECT_EQ(a, std::vector<uint64_t>{30});
    EXPECT_EQ(b, std::vector<uint64_t>{30});
    EXPECT_FALSE(node->isVisible());
    step(30);
    EXPECT_EQ(c, std::vector<uint64_t>{45});
    EXPECT_EQ(d, std::vector<uint64_t>{60});
    EXPECT_EQ(node->position(), Vec2(5, 6));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(SequenceTest, ElementsStartWhenReachedAndStopWhenTheyEnd) {
    ProbeLog& first = newLog();
    ProbeLog& second = newLog();
    auto* seq = Sequence::create({Probe::create(0.1, &first), Probe::create(0.2, &second)});
    EXPECT_DOUBLE_EQ(seq->duration(), 0.3);
    node->runAction(seq);
    EXPECT_EQ(first.starts, 0) << "a sequence starts its first element at its first step";
    step(18);
    EXPECT_EQ(first.events, (std::vector<std::string>{"start@1", "stop@6"}));
    EXPECT_EQ(second.events, (std::vector<std::string>{"start@6", "stop@18"}));
    EXPECT_DOUBLE_EQ(second.updates.back(), 1.0);
}

TEST_F(SequenceTest, EmptyOrNullElementsAreEngineErrors) {
    EXPECT_DEATH(Sequence::create(std::vector<FiniteTimeAction*>{}), "at least one");
    EXPECT_DEATH(Sequence::create({Delay::create(1), nullptr}), "element 1 is null");
    EXPECT_DEATH(Spawn::create({nullptr}), "element 0 is null");
}

// A spawn lasts as long as its longest member; each member is stopped when its own time is up.
TEST_F(SpawnTest, LastsAsLongAsItsLongestMemberAndStopsEachAtItsEnd) {
    ProbeLog& shortOne = newLog();
    ProbeLog& longOne = newLog();
    std::vector<uint64_t> calls;
    auto* spawn = Spawn::create({Probe::create(0.4, &shortOne), mark(calls), Probe::create(0.76, &longOne)});
    EXPECT_DOUBLE_EQ(spawn->duration(), 0.76);
    node->runAction(Sequence::create({spawn, Hide::create()}));
    step();
    EXPECT_EQ(calls, std::vector<uint64_t>{1});
    step(23);
    EXPECT_EQ(shortOne.stops, 1);
    EXPECT_EQ(shortOne.events.back(), "stop@24");
    EXPECT_EQ(longOne.stops, 0);
    step(21);
    EXPECT_TRUE(node->isVisible());
    step();  // 0.76 s is 45.6 frames: done in frame 46
    EXPECT_EQ(longOne.events.back(), "stop@46");
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_EQ(shortOne.stops, 1);
}

// A repeated inner action is stopped and started between cycles, and its leading instants fire
// every cycle.
TEST_F(RepeatTest, EachCycleStartsAndStopsItsInnerActionAgain) {
    ProbeLog& log = newLog();
    std::vector<uint64_t> calls;
    node->runAction(Repeat::create(Sequence::create({mark(calls), Probe::create(0.1, &log)}), 3));
    step(18);
    EXPECT_EQ(calls, (std::vector<uint64_t>{1, 6, 12}));
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"start@1", "stop@6", "start@6", "stop@12", "start@12", "stop@18"}));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(RepeatTest, SeveralShortCyclesMayEndInOneStep) {
    auto* rep = Repeat::create(Delay::create(0.001), 1000);
    RefPtr<Repeat> keep(rep);
    node->runAction(rep);
    step();
    EXPECT_EQ(rep->completedCycles(), 16u);
    step(59);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_EQ(rep->completedCycles(), 1000u);
}

// The largest count is an ordinary integer: a zero-length inner action runs one cycle per frame and
// the repeat neither hangs nor ends early; its duration stays exact.
TEST_F(RepeatTest, LargestCountRunsOneZeroLengthCyclePerFrame) {
    constexpr uint32_t kMost = std::numeric_limits<uint32_t>::max();
    EXPECT_DOUBLE_EQ(Repeat::create(Delay::create(2), kMost)->duration(), 2.0 * 4294967295.0);
    int calls = 0;
    auto* rep = Repeat::create(Sequence::create({Call::create([&] { ++calls; })}), kMost);
    RefPtr<Repeat> keep(rep);
    node->runAction(rep);
    step(100);
    EXPECT_EQ(calls, 100);
    EXPECT_EQ(rep->completedCycles(), 100u);
    EXPECT_EQ(node->numberOfRunningActions(), 1);

    int forever = 0;
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(RepeatForever::create(Call::create([&] { ++forever; })));
    step(50);
    EXPECT_EQ(forever, 50);
    EXPECT_EQ(other->numberOfRunningActions(), 1);
}

TEST_F(RepeatTest, ZeroCountEndsAtOnceWithoutStartingTheInnerAction) {
    ProbeLog& log = newLog();
    node->runAction(Repeat::create(Probe::create(1, &log), 0));
    step();
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_EQ(log.starts, 0);
}

// A repeat-forever keeps the remainder of each cycle: a 0.25 s spin at 60 frames per second ends
// cycles exactly every 15 frames for a long time.
TEST_F(RepeatTest, ForeverKeepsCyclesOnTheirFrames) {
    std::vector<uint64_t> calls;
    node->runAction(RepeatForever::create(Sequence::create({RotateBy::create(0.25, 90), mark(calls)})));
    step(15 * 400);
    ASSERT_EQ(calls.size(), 400u);
    EXPECT_EQ(calls.front(), 15u);
    EXPECT_EQ(calls.back(), 15u * 400);
    EXPECT_FLOAT_EQ(node->rotation(), 400 * 90.0f);
}

}  // namespace
}  // namespace eng::test
