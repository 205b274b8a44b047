#include <gtest/gtest.h>

#include <memory>

#include "eng/actions.h"
#include "eng/scheduler.h"
#include "scene_fixture.h"

namespace eng {
namespace {

using testing_support::SceneTest;

int liveNodes = 0;

// A node that counts how many of its kind are alive.
struct Counted : Node {
    Counted() { ++liveNodes; }
    ~Counted() override { --liveNodes; }
};

Counted* counted() {
    return make<Counted>();
}

TEST(NodeLifetime, AParentNobodyKeptTakesItsChildrenWithIt) {
    autorelease_pool::drain();
    liveNodes = 0;
    Counted* root = counted();
    Counted* child = counted();
    root->addChild(child);
    child->addChild(counted());
    EXPECT_EQ(liveNodes, 3);
    autorelease_pool::drain();  // the children were retained by their parents, the root by nobody
    EXPECT_EQ(liveNodes, 0);
}

// Closures hold what the game captured in them: they go when their action, timer or listener
// goes, so nothing a finished scene captured lives on.
TEST_F(SceneTest, ClosuresDieWithTheSceneThatRanThem) {
    Scene* a = runScene("a");
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    Layer* layer = layerOf(a);
    layer->runAction(Sequence::create({Delay::create(10), Call::create([captured] { ++*captured; })}));
    layer->schedule([captured](float) { ++*captured; }, "tick", 5.0f);
    TouchListener* l = TouchListener::create();
    l->onBegan = [captured](Touch*, Event*) { return ++*captured > 0; };
    dispatcher().addListener(l, layer);
    captured.reset();
    step(2);
    EXPECT_FALSE(watch.expired());

    director().replaceScene(makeScene("b"));
    step(2);
    EXPECT_TRUE(watch.expired());
}

// A node destroyed while it still has actions, timers and listeners leaves nothing behind that a
// later frame or touch could reach.
TEST_F(SceneTest, ADestroyedNodeLeavesNoTimerActionOrListenerBehind) {
    runScene("a");
    liveNodes = 0;
    int calls = 0;
    {
        Counted* loose = counted();
        loose->runAction(RepeatForever::create(Call::create([&] { ++calls; })));
        loose->schedule([&](float) { ++calls; }, "tick", 0.0f);
        TouchListener* l = TouchListener::create();
        l->onBegan = [&](Touch*, Event*) { return ++calls > 0; };
        dispatcher().addListener(l, loose);
    }
    autorelease_pool::drain();
    EXPECT_EQ(liveNodes, 0);
    touch(TouchPhase::Began, {1, 1});
    touch(TouchPhase::Ended, {1, 1});
    step(5);
    EXPECT_EQ(calls, 0);
}

// Hidden nodes are not drawn, but everything they run goes on.
TEST_F(SceneTest, HiddenNodesKeepRunningTheirActionsAndTimers) {
    Scene* s = runScene();
    Node* hiddenParent = Node::create();
    hiddenParent->setVisible(false);
    Node* child = Node::create();
    hiddenParent->addChild(child);
    layerOf(s)->addChild(hiddenParent);
    child->runAction(MoveBy::create(0.5, {30, 0}));
    int fired = 0;
    child->scheduleOnce([&](float) { ++fired; }, 0.25f, "k");
    step(framesFor(0.5));
    EXPECT_FLOAT_EQ(child->positionX(), 30);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(child->numberOfRunningActions(), 0);
}

TEST(NodeProperties, OpacityAndColourStayOnTheNodeItself) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(0);
    parent->setColor(Color3B{0, 0, 0});
    EXPECT_EQ(child->opacity(), 255);
    EXPECT_EQ(child->color(), (Color3B{255, 255, 255}));
    autorelease_pool::drain();
}

TEST_F(SceneTest, DefaultAnchorsOfNodesLayersAndScenes) {
    EXPECT_EQ(Node::create()->anchorPoint(), Vec2(0, 0));
    EXPECT_EQ(Layer::create()->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(Scene::create()->anchorPoint(), Vec2(0.5f, 0.5f));
    // A layer's own box is the window at the origin even with its centred anchor.
    EXPECT_EQ(Layer::create()->boundingBox(), Rect(0, 0, 1024, 768));
    autorelease_pool::drain();
}

// A touch on a squeezed layer lands in a child's space through the whole chain, view pixels included.
TEST_F(SceneTest, TouchesConvertIntoNodeSpaceThroughASqueezedLayer) {
    Scene* s = runScene();
    Layer* layer = layerOf(s);
    layer->setAnchorPoint(Vec2(0.5f, 0));
    layer->setScale(1.0f, 0.5f);
    Node* child = Node::create();
    child->setPosition(100, 100);
    layer->addChild(child);
    std::vector<Vec2> seen;
    TouchListener* l = TouchListener::create();
    l->onBegan = [&](Touch* t, Event*) {
        seen.push_back(child->convertTouchToNodeSpace(t));
        seen.push_back(layer->convertTouchToNodeSpace(t));
        return false;
    };
    dispatcher().addListener(l, layer);
    touch(TouchPhase::Began, {512, 100});
    step();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].x, 412, 1e-3);
    EXPECT_NEAR(seen[0].y, 100, 1e-3);
    EXPECT_NEAR(seen[1].x, 512, 1e-3);
    EXPECT_NEAR(seen[1].y, 200, 1e-3);
}

// Reparenting keeps a node's actions going; removing without cleanup parks them until the node
// runs again, and they go on from where they stood.
TEST_F(SceneTest, ActionsSurviveReparentingAndRemovalWithoutCleanup) {
    Scene* s = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    layerOf(s)->addChild(a);
    layerOf(s)->addChild(b);
    Node* mover = Node::create();
    a->addChild(mover);
    mover->setTag(4);
    mover->runAction(MoveBy::create(1.0, {60, 0}));
    step(15);
    mover->reparent(b, 0);
    EXPECT_EQ(mover->tag(), 4);
    EXPECT_EQ(mover->numberOfRunningActions(), 1);
    step(15);
    EXPECT_NEAR(mover->positionX(), 30, 1e-3);

    RefPtr<Node> keep(mover);
    mover->removeFromParent(false);
    step(20);
    EXPECT_NEAR(mover->positionX(), 30, 1e-3);
    EXPECT_EQ(mover->numberOfRunningActions(), 1);
    a->addChild(mover);
    step(30);
    EXPECT_FLOAT_EQ(mover->positionX(), 60);
    EXPECT_EQ(mover->numberOfRunningActions(), 0);
}

// A listener set up on a node before it joins a running scene starts taking touches once it does.
TEST_F(SceneTest, ListenersOfANodeNotYetRunningStartWithIt) {
    Scene* s = runScene();
    RefPtr<Node> late(Node::create());
    int began = 0;
    TouchListener* l = TouchListener::create();
    l->onBegan = [&](Touch*, Event*) { return ++began > 0; };
    dispatcher().addListener(l, late.get());
    touch(TouchPhase::Began, {1, 1});
    touch(TouchPhase::Ended, {1, 1});
    step();
    EXPECT_EQ(began, 0);
    layerOf(s)->addChild(late.get());
    touch(TouchPhase::Began, {1, 1}, 1);
    step();
    EXPECT_EQ(began, 1);
}

}  // namespace
}  // namespace eng
