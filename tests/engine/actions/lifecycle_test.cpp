#include <functional>

#include "action_fixture.h"
#include "eng/log.h"

namespace eng::test {
namespace {

using StopTest = ActionTest;
using OrderTest = ActionTest;
using ReentryTest = ActionTest;
using PushTest = ActionTest;

// Every way an action can end calls stop exactly once on whatever is running inside it, through
// spawns, repeats and sequences alike.
TEST_F(StopTest, EveryEndingStopsNestedActionsExactlyOnce) {
    struct Case {
        const char* what;
        std::function<void(Scene*, Node*, Action*)> end;
    };
    const Case cases[] = {
        {"stopAllActions", [](Scene*, Node* n, Action*) { n->stopAllActions(); }},
        {"stopAction", [](Scene*, Node* n, Action* a) { n->stopAction(a); }},
        {"stopActionByTag", [](Scene*, Node* n, Action*) { n->stopActionByTag(7); }},
        {"removal with cleanup", [](Scene*, Node* n, Action*) { n->removeFromParent(true); }},
        {"scene replaced",
         [](Scene*, Node*, Action*) { Director::instance().replaceScene(Scene::create()); }},
        {"director reset", [](Scene*, Node*, Action*) { Director::instance().reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::instance().reset();
        SetUp();
        ProbeLog& log = newLog();
        auto* action = Spawn::create(
            {Repeat::create(Sequence::create({Probe::create(0.2, &log), Delay::create(0.1)}), 2),
             Delay::create(0.05)});
        action->setTag(7);
        node->runAction(action);
        step(10);
        ASSERT_EQ(log.starts, 1);
        c.end(scene, node, action);
        step(2);
        EXPECT_EQ(log.starts, 1);
        EXPECT_EQ(log.stops, 1);
    }
}

TEST_F(StopTest, FinishingStopsEachRunOnceAndReleasesTheAction) {
    ProbeLog& log = newLog();
    auto* rep = Repeat::create(Sequence::create({Probe::create(0.2, &log), Delay::create(0.1)}), 2);
    RefPtr<Repeat> watch(rep);
    node->runAction(rep);
    step(36);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_EQ(log.starts, 2);
    EXPECT_EQ(log.stops, 2);
    EXPECT_EQ(rep->refCount(), 1u) << "only the test still holds the finished action";
    EXPECT_FALSE(rep->isRunning());
}

// A repeat of a custom action on a running node starts it inside runAction (a sound plays at once);
// a node that is not running waits, and removing it before it runs never starts or stops anything.
TEST_F(StopTest, StartHookRunsInRunActionOnARunningNodeOnly) {
    ProbeLog& now = newLog();
    ProbeLog& never = newLog();
    node->runAction(Repeat::create(Probe::create(0.5, &now), 2));
    EXPECT_EQ(now.starts, 1);

    Node* detached = Node::create();
    detached->runAction(Probe::create(0.5, &never));
    EXPECT_EQ(detached->numberOfRunningActions(), 1);
    detached->stopAllActions();
    EXPECT_EQ(detached->numberOfRunningActions(), 0);
    step();
    EXPECT_EQ(never.starts, 0);
    EXPECT_EQ(never.stops, 0);
}

// One action object runs on one node at a time: running it again while it is held is refused with
// a log line; once it has ended it may run again and starts afresh.
TEST_F(StopTest, AnActionStillHeldIsNotRunTwice) {
    std::vector<std::string> lines;
    setLogSink([&](std::string_view tag, std::string_view text) {
        if (tag == "engine") lines.emplace_back(text);
    });
    ProbeLog& log = newLog();
    Node* waiting = Node::create();
    RefPtr<Node> keep(waiting);
    RefPtr<Probe> probe(Probe::create(0.1, &log));
    waiting->runAction(probe.get());
    node->runAction(probe.get());
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_EQ(lines.size(), 1u);
    waiting->stopAllActions();

    node->runAction(probe.get());
    step(6);
    node->runAction(probe.get());
    step(6);
    resetLogSink();
    EXPECT_EQ(log.events, (std::vector<std::string>{"start@0", "stop@6", "start@6", "stop@12"}));
    EXPECT_EQ(lines.size(), 1u);
}

// Nodes are stepped in the order they first received an action while holding none, and each node's
// actions in run order; a node whose actions all ended joins the end of the order again.
TEST_F(OrderTest, NodesInArrivalOrderActionsInRunOrder) {
    std::vector<std::string> calls;
    auto note = [&](const char* s) { return Call::create([&calls, s] { calls.push_back(s); }); };
    Node* b = Node::create();
    scene->addChild(b);
    b->runAction(note("b1"));
    node->runAction(note("a1"));
    b->runAction(note("b2"));
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"b1", "b2", "a1"}));

    calls.clear();
    node->runAction(RepeatForever::create(note("a")));
    b->runAction(RepeatForever::create(note("b")));
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

// The blink of a hint: a call stops every action of its own node and runs a new one. The stopped
// actions are not stepped again, not even later in the same phase, and the new one starts next frame.
TEST_F(ReentryTest, StoppingAndRunningFromInsideAStepIsSafe) {
    ProbeLog& sibling = newLog();
    std::vector<uint64_t> restarted;
    node->runAction(
        Sequence::create({Delay::create(0.1), Call::create([&] {
                              node->stopAllActions();
                              node->runAction(Sequence::create({mark(restarted), FadeOut::create(0)}));
                          })}));
    node->runAction(Probe::create(1.0, &sibling));
    step(6);
    const std::size_t updates = sibling.updates.size();
    EXPECT_EQ(updates, 5u) << "the sibling was not stepped after the stop in frame 6";
    EXPECT_EQ(sibling.stops, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    step();
    EXPECT_EQ(restarted, std::vector<uint64_t>{7});
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_EQ(sibling.updates.size(), updates);
}

TEST_F(ReentryTest, StoppingAnotherNodesActionBeforeItsTurnSkipsIt) {
    ProbeLog& later = newLog();
    Node* other = Node::create();
    scene->addChild(other);
    Action* victim = nullptr;
    node->runAction(
        Sequence::create({Delay::create(0.05), Call::create([&] { other->stopAction(victim); })}));
    victim = other->runAction(Probe::create(1.0, &later));
    step(3);
    EXPECT_EQ(later.updates.size(), 2u);
    EXPECT_EQ(later.stops, 1);
    EXPECT_EQ(other->numberOfRunningActions(), 0);
}

// A call that removes its own node (the last owner) is safe: the node lives until its step ends and
// its other actions are stopped once.
TEST_F(ReentryTest, ACallMayRemoveItsOwnNode) {
    ProbeLog& log = newLog();
    node->runAction(
        Sequence::create({Delay::create(0.1), Call::create([this] { node->removeFromParent(); })}));
    node->runAction(Probe::create(1.0, &log));
    step(8);
    EXPECT_TRUE(scene->children().empty());
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(log.stops, 1);
}

// A call pushing a scene pauses its own scene at once: that sequence and every action of the scene
// not yet stepped stop right there; after the pop the sequence goes on with the element after the
// call, counting from the pop frame.
TEST_F(PushTest, PushFromACallStopsTheSceneAndResumesAfterThePop) {
    Node* before = Node::create();
    Node* after = Node::create();
    scene->addChild(before);
    scene->addChild(after);
    before->runAction(MoveBy::create(1.0, {60, 0}));
    ProbeLog& sound = newLog();
    std::vector<uint64_t> pushedAt, resumed;
    node->runAction(Sequence::create({Delay::create(0.1), Call::create([&] {
                                          pushedAt.push_back(frame());
                                          Director::instance().pushScene(Scene::create());
                                      }),
                                      Probe::create(0.1, &sound), mark(resumed)}));
    after->runAction(MoveBy::create(1.0, {60, 0}));
    step(6);
    ASSERT_EQ(pushedAt, std::vector<uint64_t>{6});
    EXPECT_EQ(Director::instance().stackDepth(), 2);
    EXPECT_NEAR(before->positionX(), 6, 1e-4) << "stepped before the push";
    EXPECT_NEAR(after->positionX(), 5, 1e-4) << "not stepped after the push";
    EXPECT_EQ(sound.starts, 0) << "nothing after the call starts while covered";

    step(30);
    EXPECT_NEAR(after->positionX(), 5, 1e-4);
    EXPECT_EQ(sound.starts, 0);
    Director::instance().popScene();
    step();
    const uint64_t popFrame = frame();
    EXPECT_EQ(sound.starts, 0);
    step();
    EXPECT_EQ(sound.events.front(), "start@" + std::to_string(popFrame + 1));
    step(5);
    EXPECT_EQ(resumed, std::vector<uint64_t>{popFrame + 6});
    EXPECT_EQ(sound.events.back(), "stop@" + std::to_string(popFrame + 6));
    EXPECT_NEAR(after->positionX(), 5 + 6, 1e-4);
}

// A push that fails (no scene) pauses nothing: the sequence simply goes on.
TEST_F(PushTest, AFailedPushLetsTheSequenceGoOn) {
    std::vector<uint64_t> next;
    node->runAction(
        Sequence::create({Call::create([] { Director::instance().pushScene(nullptr); }), mark(next)}));
    step();
    EXPECT_EQ(next, std::vector<uint64_t>{1});
    EXPECT_EQ(Director::instance().stackDepth(), 1);
}

}  // namespace
}  // namespace eng::test
