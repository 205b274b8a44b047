/*
 * Covers the node tree: child order, lookups, additions that end the process, running state, and
 * what removal or reparenting does to timers and listeners. The plain tests work on detached trees
 * and drain the pool themselves, while the SceneTest ones attach nodes under a running scene's
 * layer and step frames. Child order is the common thread, as lookups and a scene's display name
 * both depend on it.
 */
#include <gtest/gtest.h>

#include "eng/scheduler.h"
#include "scene_fixture.h"

namespace eng {
namespace {

using testing_support::SceneTest;

// Reads the children in their stored order, so a comparison with this list checks the sorting
// itself.
std::vector<std::string> namesOf(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* c : parent->children()) names.push_back(c->name());
    return names;
}

Node* named(const char* name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
}

TEST(NodeTree, NewNodesHaveTagMinusOneAndNeutralProperties) {
    // The casts give the braced list a single element type, which the range-for needs to deduce
    // it.
    for (Node* n : {static_cast<Node*>(Node::create()), static_cast<Node*>(Layer::create()),
                    static_cast<Node*>(Scene::create())}) {
        EXPECT_EQ(n->tag(), -1) << n->className();
        EXPECT_EQ(n->opacity(), 255);
        EXPECT_TRUE(n->isVisible());
        EXPECT_FALSE(n->isRunning());
    }
    autorelease_pool::drain();
}

TEST(NodeTree, ChildrenOrderedByLocalZThenArrival) {
    Node* root = Node::create();
    root->addChild(named("a"), 1);
    root->addChild(named("b"), -1);
    root->addChild(named("c"), 1);
    root->addChild(named("d"), 0);
    root->addChild(named("e"), -1);
    // -1 holds b and e, 0 holds d, 1 holds a and c; within equal z the earlier arrival stays in
    // front.
    EXPECT_EQ(namesOf(root), (std::vector<std::string>{"b", "e", "d", "a", "c"}));

    // A z change makes the node the newest among its new equals, even for the same z.
    root->childByName("a")->setLocalZOrder(1);
    EXPECT_EQ(namesOf(root), (std::vector<std::string>{"b", "e", "d", "c", "a"}));
    root->childByName("e")->setLocalZOrder(0);
    // e leaves the -1 group and goes behind d, which was already at 0.
    EXPECT_EQ(namesOf(root), (std::vector<std::string>{"b", "d", "e", "c", "a"}));
    autorelease_pool::drain();
}

TEST(NodeTree, LookupsReturnFirstMatchInChildOrder) {
    Node* root = Node::create();
    Node* late = named("same");
    Node* early = named("same");
    // Added first but with z 5, so it sorts behind the node added next with z 0. A lookup by
    // arrival would return the wrong one.
    root->addChild(late, 5, 7);
    root->addChild(early, 0, 7);
    EXPECT_EQ(root->childByTag(7), early);
    EXPECT_EQ(root->childByName("same"), early);
    EXPECT_EQ(root->childByTag(8), nullptr);
    EXPECT_EQ(root->childByName("other"), nullptr);
    autorelease_pool::drain();
}

TEST(NodeTreeDeathTest, InvalidAdditionsAreEngineErrors) {
    // The child process is started afresh for a death test instead of continuing from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Node::create()->addChild(nullptr), "null child");
    EXPECT_DEATH(
        {
            Node* n = Node::create();
            n->addChild(n);
        },
        "own child");
    // The statements run in the child process, so the nodes they create don't reach this one's
    // pool.
    EXPECT_DEATH(
        {
            Node* a = Node::create();
            Node* c = Node::create();
            a->addChild(c);
            Node::create()->addChild(c);
        },
        "already has a parent");
}

TEST_F(SceneTest, RunningStateFollowsTheTree) {
    Scene* s = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    layerOf(s)->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(child->scene(), s);
    // Holds the parent, and through it the child, so both can still be examined once the tree has
    // let go. The release at the end balances it.
    parent->retain();
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->scene(), nullptr);
    parent->release();
}

TEST_F(SceneTest, RemovalWithCleanupDropsTimersAndListenersButReparentKeepsThem) {
    Scene* s = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* mover = Node::create();
    layerOf(s)->addChild(a);
    layerOf(s)->addChild(b);
    a->addChild(mover);
    int fired = 0;
    mover->schedule([&](float) { ++fired; }, "tick", 0.1f);
    TouchListener* l = TouchListener::create();
    dispatcher().addListener(l, mover);

    mover->reparent(b, 3);
    EXPECT_EQ(mover->parent(), b);
    EXPECT_EQ(mover->localZOrder(), 3);
    EXPECT_TRUE(mover->isRunning());
    step(framesFor(0.1));
    // 0.1 s is 6 frames. The single tick shows that moving to b neither lost the timer nor added a
    // second one.
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(dispatcher().hasListenersFor(mover));

    // Without cleanup the timer survives the removal and resumes when the node runs again.
    mover->retain();
    mover->removeFromParent(false);
    step(framesFor(0.2));
    // 12 frames would have been two more ticks for a timer that kept counting while detached.
    EXPECT_EQ(fired, 1);
    a->addChild(mover);
    mover->release();
    step(framesFor(0.1));
    // The timer had just fired when the node was removed, so a full interval of 6 frames passes
    // before the second tick.
    EXPECT_EQ(fired, 2);

    // Called without an argument, the removal includes cleanup, in contrast to the false passed
    // above.
    mover->removeFromParent();
    EXPECT_FALSE(Scheduler::instance().isScheduled(mover, "tick"));
    EXPECT_FALSE(dispatcher().hasListenersFor(mover));
}

TEST_F(SceneTest, SceneNameIsOwnNameElseFirstChildClass) {
    Scene* named = Scene::create();
    named->setName("Named");
    named->addChild(Layer::create());
    Scene* byChild = Scene::create();
    std::vector<std::string> journal;
    byChild->addChild(testing_support::JournalLayer::create(&journal, "j"));
    byChild->addChild(Layer::create());
    EXPECT_EQ(named->displayName(), "Named");
    // The plain Layer added second has no say, and a scene with neither a name nor children falls
    // back to its own class.
    EXPECT_EQ(byChild->displayName(), "JournalLayer");
    EXPECT_EQ(Scene::create()->displayName(), "Scene");
}

TEST_F(SceneTest, LayersAndScenesTakeTheWindowSize) {
    // This is the design size, not the fixture's 2048x1536 device frame.
    EXPECT_EQ(Layer::create()->contentSize(), Size(1024, 768));
    EXPECT_EQ(Scene::create()->contentSize(), Size(1024, 768));
}

}  // namespace
}  // namespace eng
