/*
 * Checks the two ways of deriving one action from another, clone and reverse, by running the
 * result on a node stepped at 60 frames per second. What happened is read from node properties, a
 * shared probe log and a list of noted calls. Both sequences run to their end, so the final values
 * are exact positions and counts.
 */
#include "action_fixture.h"

namespace eng::test {
namespace {

using CopyTest = ActionTest;

// A clone of a running action is a fresh, unstarted copy that runs on its own.
TEST_F(CopyTest, CloneOfARunningActionStartsFresh) {
    ProbeLog& log = newLog();
    auto* seq = Sequence::create({Probe::create(0.5, &log), MoveBy::create(0.5, {30, 0})});
    node->runAction(seq);
    // 40 frames are 0.67 s: the probe ended at frame 30 and the move is under way, so a clone that
    // copied progress would show it.
    step(40);
    FiniteTimeAction* copy = seq->clone();
    EXPECT_FALSE(copy->isRunning());
    EXPECT_FALSE(copy->isDone());
    EXPECT_DOUBLE_EQ(copy->duration(), 1.0);
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(copy);
    step(60);
    EXPECT_FLOAT_EQ(other->positionX(), 30);
    // The clone's probe writes to the same log as the original's, so one run of each gives two
    // starts and two stops.
    EXPECT_EQ(log.starts, 2);
    EXPECT_EQ(log.stops, 2);
}

// Reversing moves by the opposite offset and plays a sequence backwards; actions without a natural
// reverse give a clone.
TEST_F(CopyTest, ReverseUndoesRelativeActionsAndFlipsSequences) {
    std::vector<std::string> calls;
    auto note = [&](const char* s) { return Call::create([&calls, s] { calls.push_back(s); }); };
    auto* there = Sequence::create({note("first"), MoveBy::create(0.5, {40, 10}), RotateBy::create(0.5, 90),
                                    JumpBy::create(0.5, {0, 20}, 5, 1), note("last")});
    node->runAction(Sequence::create({there, there->reverse()}));
    step(31);
    EXPECT_NEAR(node->positionX(), 40, 1e-4);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    // There and back last 3 s, or 180 frames; 31 + 150 leaves one frame to spare.
    step(150);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last", "last", "first"}));
    EXPECT_NEAR(node->positionX(), 0, 1e-4);
    EXPECT_NEAR(node->positionY(), 0, 1e-4);
    EXPECT_NEAR(node->rotation(), 0, 1e-4);

    FiniteTimeAction* plain[] = {MoveTo::create(1, {5, 5}),
                                 ScaleTo::create(1, 2),
                                 FadeIn::create(1),
                                 Repeat::create(Delay::create(1), 3),
                                 EaseBackOut::create(MoveTo::create(2, {})),
                                 Place::create({1, 2})};
    for (FiniteTimeAction* a : plain) {
        FiniteTimeAction* r = a->reverse();
        ASSERT_NE(r, nullptr) << a->className();
        EXPECT_STREQ(r->className(), a->className());
        EXPECT_DOUBLE_EQ(r->duration(), a->duration());
    }
}

}  // namespace
}  // namespace eng::test
