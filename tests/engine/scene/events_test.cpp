/*
 * Feeds touches and keys to the event dispatcher and checks which listeners hear them, in what
 * order and with what coordinates. Injected events are queued, and step() runs the frame that
 * delivers them, so several touches made before one step belong to the same frame. Most touch
 * tests use listeners from listen(), which write to log_ and decide through the result of onBegan
 * whether they claim the touch. The later tests cover keys, the conversion between design and view
 * coordinates, and actions started before the first scene runs.
 */
#include <gtest/gtest.h>

#include "eng/actions.h"
#include "scene_fixture.h"

namespace eng {
namespace {

using testing_support::SceneTest;

// Records which listener saw what, by name.
class EventsTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene_ = runScene("play");
    }
    // z orders the node among its siblings, with a negative value putting it behind its parent;
    // globalZ outranks the whole tree order.
    Node* addNode(Node* parent, int z = 0, float globalZ = 0) {
        Node* n = Node::create();
        n->setGlobalZOrder(globalZ);
        parent->addChild(n, z);
        return n;
    }
    // claims is what onBegan returns. A listener that returns false hears nothing more of that
    // finger, and one that returns true also stops the listeners behind it if swallow is set.
    TouchListener* listen(Node* node, const std::string& name, bool claims = true, bool swallow = false) {
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onBegan = [this, name, claims](Touch*, Event*) {
            log_.push_back(name + ":began");
            return claims;
        };
        l->onMoved = [this, name](Touch*, Event*) { log_.push_back(name + ":moved"); };
        l->onEnded = [this, name](Touch*, Event*) { log_.push_back(name + ":ended"); };
        l->onCancelled = [this, name](Touch*, Event*) { log_.push_back(name + ":cancelled"); };
        dispatcher().addListener(l, node);
        return l;
    }
    // Both halves are delivered in one frame, so whatever onBegan changes is already in force when
    // the end arrives.
    void tap(Vec2 p, int id = 0) {
        touch(TouchPhase::Began, p, id);
        touch(TouchPhase::Ended, p, id);
        step();
    }
    Scene* scene_ = nullptr;
    std::vector<std::string> log_;
};

// Global z 10 puts popupChild first although its parent is at the very back. Then come z 200, 100,
// the layer itself and z -1. Of two listeners on one node the later one goes first, and being
// hidden does not cost a node its turn. The ends follow the same order.
TEST_F(EventsTest, FrontMostNodeIsServedFirstCountingHiddenNodes) {
    Layer* play = layerOf(scene_);
    Node* under = addNode(play, -1);
    Node* overlay = addNode(play, 200);
    Node* hidden = addNode(play, 100);
    hidden->setVisible(false);
    Node* popupChild = addNode(under, 0, 10);
    listen(play, "play");
    listen(under, "under");
    listen(overlay, "overlay-first");
    listen(overlay, "overlay-second");
    listen(hidden, "hidden");
    listen(popupChild, "global10");
    tap({5, 5});
    EXPECT_EQ(log_, (std::vector<std::string>{"global10:began", "overlay-second:began", "overlay-first:began",
                                              "hidden:began", "play:began", "under:began", "global10:ended",
                                              "overlay-second:ended", "overlay-first:ended", "hidden:ended",
                                              "play:ended", "under:ended"}));
}

// The front listener sees the start but declines, so the touch goes on to middle, which claims and
// swallows it. From then on middle is served alone, and back hears nothing at all.
TEST_F(EventsTest, SwallowingClaimEndsTheDispatchAndOnlyClaimersSeeTheRest) {
    Layer* play = layerOf(scene_);
    Node* back = addNode(play, 0);
    Node* middle = addNode(play, 1);
    Node* front = addNode(play, 2);
    listen(back, "back");
    listen(middle, "middle", true, true);
    listen(front, "front", false);
    touch(TouchPhase::Began, {1, 1});
    touch(TouchPhase::Moved, {2, 2});
    touch(TouchPhase::Ended, {2, 2});
    step();
    EXPECT_EQ(log_,
              (std::vector<std::string>{"front:began", "middle:began", "middle:moved", "middle:ended"}));
}

TEST_F(EventsTest, EveryFingerIsDispatchedOnItsOwn) {
    Layer* play = layerOf(scene_);
    std::vector<std::pair<int, Vec2>> seen;
    TouchListener* l = TouchListener::create();
    l->onBegan = [&](Touch* t, Event*) { return seen.emplace_back(t->id(), t->location()), true; };
    // Ends are stored as -id - 1, since plain negation could not tell finger 0's end from its
    // start: 0 becomes -1 and 1 becomes -2.
    l->onEnded = [&](Touch* t, Event*) { seen.emplace_back(-t->id() - 1, t->location()); };
    dispatcher().addListener(l, play);
    touch(TouchPhase::Began, {100, 100}, 0);
    touch(TouchPhase::Began, {300, 200}, 1);
    touch(TouchPhase::Ended, {310, 210}, 1);
    touch(TouchPhase::Ended, {110, 110}, 0);
    step();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1], (std::pair<int, Vec2>{1, {300, 200}}));
    EXPECT_EQ(seen[2], (std::pair<int, Vec2>{-2, {310, 210}}));
    EXPECT_EQ(seen[3], (std::pair<int, Vec2>{-1, {110, 110}}));
}

// The device has twice the design size, so (100, 700) lies at 100 * 2 = 200 across and (768 - 700)
// * 2 = 136 down. At the start the previous location equals the current one; the move then gives
// 150 - 100 = 50 and 600 - 700 = -100.
TEST_F(EventsTest, LocationsAreDesignUnitsWithYUpAndPreviousStartsAtBegan) {
    Layer* play = layerOf(scene_);
    std::vector<Vec2> previous, views, deltas;
    TouchListener* l = TouchListener::create();
    l->onBegan = [&](Touch* t, Event*) {
        previous.push_back(t->previousLocation());
        views.push_back(t->locationInView());
        return true;
    };
    l->onMoved = [&](Touch* t, Event*) {
        previous.push_back(t->previousLocation());
        deltas.push_back(t->delta());
    };
    dispatcher().addListener(l, play);
    touch(TouchPhase::Began, {100, 700});
    touch(TouchPhase::Moved, {150, 600});
    step();
    EXPECT_EQ(views[0], Vec2(200, 136));  // 2048x1536 device, y down
    EXPECT_EQ(previous, (std::vector<Vec2>{{100, 700}, {100, 700}}));
    EXPECT_EQ(deltas[0], Vec2(50, -100));
}

TEST_F(EventsTest, CancelReachesOnlyOnCancelled) {
    Layer* play = layerOf(scene_);
    listen(play, "with");
    // Claims the touch but sets no onCancelled, to show that a cancel is not turned into an end
    // for such a listener.
    TouchListener* without = TouchListener::create();
    int withoutEnded = 0;
    without->onBegan = [](Touch*, Event*) { return true; };
    without->onEnded = [&](Touch*, Event*) { ++withoutEnded; };
    dispatcher().addListener(without, play);
    touch(TouchPhase::Began, {1, 1});
    touch(TouchPhase::Cancelled, {1, 1});
    step();
    EXPECT_EQ(log_, (std::vector<std::string>{"with:began", "with:cancelled"}));
    EXPECT_EQ(withoutEnded, 0);
}

TEST_F(EventsTest, DisabledDispatcherDropsEventsIncludingEndsInProgress) {
    listen(layerOf(scene_), "play");
    touch(TouchPhase::Began, {1, 1});
    step();
    dispatcher().setEnabled(false);
    touch(TouchPhase::Ended, {1, 1});
    dispatcher().injectKey(KeyCode::Back, true);
    step();
    dispatcher().setEnabled(true);
    // This step would deliver the end or the key if they had been kept; they were dropped when
    // input was off.
    step();
    EXPECT_EQ(log_, (std::vector<std::string>{"play:began"}));
    // A listener switching input off stops the rest of the queued events of that frame.
    TouchListener* off = TouchListener::create();
    // Switching input off does not cut short the event in hand: play, behind this listener, still
    // gets the start. The end from the same tap and finger 4 are then lost.
    off->onBegan = [&](Touch*, Event*) {
        dispatcher().setEnabled(false);
        return false;
    };
    dispatcher().addListener(off, addNode(layerOf(scene_), 5));
    log_.clear();
    tap({1, 1}, 3);
    touch(TouchPhase::Began, {1, 1}, 4);
    step();
    EXPECT_EQ(log_, (std::vector<std::string>{"play:began"}));
}

TEST_F(EventsTest, InactiveListenersGetNothing) {
    Node* detached = Node::create();
    // With no parent to own the node, the test holds a reference of its own over the frame and
    // gives it back at the end.
    detached->retain();
    listen(detached, "detached");
    TouchListener* removed = listen(layerOf(scene_), "removed");
    dispatcher().removeListener(removed);
    tap({1, 1});
    EXPECT_TRUE(log_.empty());
    detached->release();
}

// On the first tap the front listener removes back before its turn comes and adds "late", which
// misses the start already under way and so has no claim on the end. On the second tap that node,
// at z 2, is served first. Another "late" is added then and misses its start in the same way,
// which leaves one pair in the log.
TEST_F(EventsTest, ListenersAddedOrRemovedDuringADispatch) {
    Layer* play = layerOf(scene_);
    Node* back = addNode(play, 0);
    Node* front = addNode(play, 1);
    TouchListener* remover = TouchListener::create();
    remover->onBegan = [&](Touch*, Event*) {
        // The second tap comes through here again, when back is already null.
        if (back) back->removeFromParent();
        back = nullptr;  // freed with its removal
        listen(addNode(play, 2), "late");
        return false;
    };
    dispatcher().addListener(remover, front);
    listen(back, "back");
    tap({1, 1});
    EXPECT_TRUE(log_.empty());
    tap({1, 1});
    EXPECT_EQ(log_, (std::vector<std::string>{"late:began", "late:ended"}));
}

TEST_F(EventsTest, CoveredSceneListenersAreCancelledOnceAtThePushAndThenIgnored) {
    Layer* play = layerOf(scene_);
    listen(play, "play");
    TouchListener* noCancel = TouchListener::create();
    // Holds the same touch without an onCancelled, so the push also meets a claim that has no
    // handler to call.
    noCancel->onBegan = [](Touch*, Event*) { return true; };
    dispatcher().addListener(noCancel, play);
    touch(TouchPhase::Began, {1, 1});
    step();
    dispatcher().setEnabled(false);  // the cancel at the push comes even with input off
    director().pushScene(makeScene("popup"));
    step();
    dispatcher().setEnabled(true);
    touch(TouchPhase::Moved, {2, 2});
    touch(TouchPhase::Ended, {2, 2});
    tap({3, 3}, 1);
    director().popScene();
    step();
    // The cancel ended the claim, so this late end finds no taker even though the scene is running
    // again.
    touch(TouchPhase::Ended, {2, 2});
    step();
    EXPECT_EQ(log_, (std::vector<std::string>{"play:began", "play:cancelled"}));
    tap({3, 3});
    EXPECT_EQ(log_.back(), "play:ended");
}

// A push pauses the covered scene at the request, so the second finger of the same frame no longer
// reaches it. A replaced scene, in contrast, still gets the rest of its frame's touches.
TEST_F(EventsTest, PushRequestedDuringInputHidesTheRestOfTheFrameFromTheCoveredScene) {
    Layer* play = layerOf(scene_);
    TouchListener* pusher = TouchListener::create();
    int began = 0;
    pusher->onBegan = [&](Touch*, Event*) {
        // Counts a second call but does not push again, so a wrongly delivered touch would show up
        // as 2.
        if (++began == 1) director().pushScene(makeScene("popup"));
        return false;
    };
    dispatcher().addListener(pusher, play);
    touch(TouchPhase::Began, {1, 1}, 0);
    touch(TouchPhase::Began, {1, 1}, 1);
    step();
    EXPECT_EQ(began, 1);
}

class KeyLayer : public Layer {
  public:
    const char* className() const override { return "KeyLayer"; }
    std::vector<std::string> keys;
    // Stores the numeric key code, so the entries can be compared as text; Back appears as 6.
    void onKeyPressed(KeyCode code, Event*) override { keys.push_back("down " + std::to_string(int(code))); }
    void onKeyReleased(KeyCode code, Event*) override { keys.push_back("up " + std::to_string(int(code))); }
};

// Uses the plain scene fixture because EventsTest already runs a scene in its set-up, and a second
// runWithScene is a fatal error. Each layer keeps its own list, so the test does not depend on
// which of them is served first.
TEST_F(SceneTest, KeysReachEveryActiveKeyListenerOfTheRunningScene) {
    Scene* a = Scene::create();
    auto* back = make<KeyLayer>();
    auto* front = make<KeyLayer>();
    a->addChild(back);
    a->addChild(front);
    director().runWithScene(a);
    back->setKeyboardEnabled(true);
    front->setKeyboardEnabled(true);
    EXPECT_TRUE(front->isKeyboardEnabled());
    dispatcher().injectKey(KeyCode::Back, true);
    dispatcher().injectKey(KeyCode::Back, false);
    step();
    EXPECT_EQ(front->keys, (std::vector<std::string>{"down 6", "up 6"}));
    EXPECT_EQ(back->keys, front->keys);

    // Leaves two reasons for silence under the popup: back has its keyboard switched off, while
    // front is still enabled but belongs to the covered scene. Both lists stay at two entries.
    back->setKeyboardEnabled(false);
    director().pushScene(makeScene("popup"));
    step();
    dispatcher().injectKey(KeyCode::Back, false);
    step();
    EXPECT_EQ(back->keys.size(), 2u);
    EXPECT_EQ(front->keys.size(), 2u);
}

// One point given in both systems: design has its origin at the bottom left of 1024x768, view at
// the top left of the device.
struct ExactFitCase {
    Size device;
    Vec2 design;
    Vec2 view;
};

// The axes scale separately. On 2400x1080 the factors are 2400 / 1024 = 2.34375 and 1080 / 768 =
// 1.40625, so design (256, 192) maps to 256 * 2.34375 = 600 and (768 - 192) * 1.40625 = 810.
TEST(ViewConversion, ExactFitPerAxis) {
    constexpr ExactFitCase cases[] = {
        {{2048, 1536}, {512, 384}, {1024, 768}},
        {{1920, 1080}, {1024, 768}, {1920, 0}},
        {{2400, 1080}, {0, 0}, {0, 1080}},
        {{2400, 1080}, {256, 192}, {600, 810}},
    };
    for (const auto& c : cases) {
        View* v = makePlainView("t");
        v->setFrameSize(c.device.width, c.device.height);
        v->setDesignResolutionSize(1024, 768, View::Policy::ExactFit);
        EXPECT_EQ(v->designToView(c.design), c.view);
        // Converting back must give the starting point, so the two directions cannot drift apart.
        EXPECT_EQ(v->viewToDesign(c.view), c.design);
        EXPECT_FLOAT_EQ(v->scaleX(), c.device.width / 1024);
        EXPECT_FLOAT_EQ(v->scaleY(), c.device.height / 768);
    }
    // No fixture is at work here, so the test drains the pool itself.
    autorelease_pool::drain();
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// The cancel a push sends to a held touch carries the touch's last location, so a held tool
// released by it ends where the finger was.
TEST_F(EventsTest, ThePushCancelCarriesTheLastLocation) {
    std::vector<Vec2> cancelledAt;
    TouchListener* l = TouchListener::create();
    l->onBegan = [](Touch*, Event*) { return true; };
    l->onCancelled = [&](Touch* t, Event*) { cancelledAt.push_back(t->location()); };
    dispatcher().addListener(l, layerOf(scene_));
    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Moved, {150, 120});
    touch(TouchPhase::Moved, {300, 250});
    step();
    // No touch event is made after the last move, so the cancel has to take (300, 250) from what
    // the dispatcher remembers of the finger.
    director().pushScene(makeScene("popup"));
    step();
    // Stops here if no cancel came, as the next line reads the first element.
    ASSERT_EQ(cancelledAt.size(), 1u);
    EXPECT_EQ(cancelledAt[0], Vec2(300, 250));
}

// A scene's set-up before the first scene runs counts from frame 0: a 0.5 s action ends in frame 30.
TEST_F(SceneTest, TheFirstScenesSetUpCountsFromFrameZero) {
    Scene* s = makeScene("first");
    Node* n = Node::create();
    layerOf(s)->addChild(n);
    // Started while the scene is not yet running, so the action waits for runWithScene, and its
    // first frame counts in full.
    n->runAction(MoveBy::create(0.5, {30, 0}));
    director().runWithScene(s);
    // At 60 frames a second 29 frames make about 0.483 s, just short of the end; the next one
    // reaches 0.5 s, removes the action and leaves the node at the full 30 units.
    step(29);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    step();
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(n->positionX(), 30);
}

}  // namespace
}  // namespace eng
