/*
 * Pins down how a Button takes touches, what it reports to its listener and what it displays. The
 * tests place buttons on the fixture's layer, send touches at world positions, and read back the
 * events a ButtonRecord collected. The fixture's touchesBehind_ counts touches that got past the
 * button to the layer behind it, which is how swallowing is observed. Hit testing and event order
 * are driven by tables, while the remaining tests cover highlight, images, stacking and removal.
 */
#include <functional>

#include "widget_fixture.h"

namespace eng::widget_testing {
namespace {

using E = TouchEvent;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ButtonTest : public WidgetTest {};

// --- hit test ---

struct HitCase {
    const char* name;
    // Arranges the button (at the origin of `holder`, a plain node at (400, 300)) before the touch.
    // A zero scale squeezes the box onto that very point, so only the singular inverse keeps it
    // from being hit.
    std::function<void(Button*, Node* holder)> arrange;
    // Where the touch lands, as an offset from the button's position (its centre), for a box w x h.
    std::function<Vec2(Size)> offset;
    bool hit;
};

const auto kNothing = [](Button*, Node*) {};
const auto kCentre = [](Size) { return Vec2(0, 0); };

// The edges belong to the box: a touch exactly on a corner hits, and one unit beyond misses. The
// turned cases need a nearly square image. At 45 degrees a square's corner lies about 0.707 of its
// width from the centre, so 0.7 is just inside, while the old corner now falls beyond an edge. The
// scaled case needs a width of at least 40, because at scale 2 the box reaches a full width from
// the centre and the touch lands at half the width plus 20.
const HitCase kHitCases[] = {
    {"centre", kNothing, kCentre, true},
    {"bottom-left corner", kNothing, [](Size s) { return Vec2(-s.width / 2, -s.height / 2); }, true},
    {"top-right corner", kNothing, [](Size s) { return Vec2(s.width / 2, s.height / 2); }, true},
    {"just right of the box", kNothing, [](Size s) { return Vec2(s.width / 2 + 1, 0); }, false},
    {"just below the box", kNothing, [](Size s) { return Vec2(0, -s.height / 2 - 1); }, false},
    {"button hidden", [](Button* b, Node*) { b->setVisible(false); }, kCentre, false},
    {"ancestor hidden", [](Button*, Node* holder) { holder->setVisible(false); }, kCentre, false},
    {"button at scale 0", [](Button* b, Node*) { b->setScale(0); }, kCentre, false},
    {"ancestor at scale 0", [](Button*, Node* holder) { holder->setScale(0); }, kCentre, false},
    {"touch disabled", [](Button* b, Node*) { b->setTouchEnabled(false); }, kCentre, false},
    {"disabled", [](Button* b, Node*) { b->setEnabled(false); }, kCentre, false},
    {"scaled up: beyond the image, inside the scaled box", [](Button* b, Node*) { b->setScale(2); },
     [](Size s) { return Vec2(s.width / 2 + 20, 0); }, true},
    {"turned 45: a former corner is outside", [](Button* b, Node*) { b->setRotation(45); },
     [](Size s) { return Vec2(s.width / 2 - 1, s.height / 2 - 1); }, false},
    {"turned 45: a new corner is inside", [](Button* b, Node*) { b->setRotation(45); },
     [](Size s) { return Vec2(s.width * 0.7f, 0); }, true},
    {"fully transparent still hits", [](Button* b, Node*) { b->setOpacity(0); }, kCentre, true},
};

TEST_F(ButtonTest, HitTestRulesDecideWhoGetsTheTouch) {
    for (const HitCase& c : kHitCases) {
        SCOPED_TRACE(c.name);
        Node* holder = Node::create();
        holder->setPosition(400, 300);
        layer_->addChild(holder);
        Button* b = addButton(Vec2(0, 0), holder);
        ButtonRecord rec;
        rec.attach(b);
        c.arrange(b, holder);
        // The counter belongs to the fixture and runs on across cases, so it is cleared to make
        // the check below 0 or 1.
        touchesBehind_ = 0;
        tap(Vec2(400, 300) + c.offset(b->contentSize()));
        // A hit tap yields exactly two events, Began and Ended.
        EXPECT_EQ(rec.events.size() == 2, c.hit);
        // A hit button swallows; a miss reaches the layer behind.
        EXPECT_EQ(touchesBehind_, c.hit ? 0 : 1);
        // The next case taps around the same point, so this button has to be gone first or it
        // could take that touch.
        holder->removeFromParent();
        step();
    }
}

// --- event sequences ---

struct SequenceCase {
    const char* name;
    std::vector<std::pair<TouchPhase, Vec2>> after;  // offsets from the centre, after the press
    std::vector<E> expected;
};

// Where the finger lifts decides the last event: inside gives Ended, outside gives Canceled, and
// having left the box in between does not matter. Moves are reported outside the box too. The 200
// unit offset counts as outside only while the image is less than 400 wide.
const SequenceCase kSequences[] = {
    {"tap", {{TouchPhase::Ended, {0, 0}}}, {E::Began, E::Ended}},
    {"move inside, lift inside",
     {{TouchPhase::Moved, {10, 5}}, {TouchPhase::Ended, {10, 5}}},
     {E::Began, E::Moved, E::Ended}},
    {"move out, lift outside",
     {{TouchPhase::Moved, {200, 0}}, {TouchPhase::Ended, {200, 0}}},
     {E::Began, E::Moved, E::Canceled}},
    {"out and back, lift inside",
     {{TouchPhase::Moved, {200, 0}}, {TouchPhase::Moved, {0, 0}}, {TouchPhase::Ended, {0, 0}}},
     {E::Began, E::Moved, E::Moved, E::Ended}},
    {"cancelled by the system", {{TouchPhase::Cancelled, {0, 0}}}, {E::Began, E::Canceled}},
};

TEST_F(ButtonTest, EndedOnlyWhenLiftedOnTheButton) {
    for (const SequenceCase& c : kSequences) {
        SCOPED_TRACE(c.name);
        Button* b = addButton(Vec2(500, 400));
        ButtonRecord rec;
        rec.attach(b);
        const Vec2 centre = centreOf(b);
        press(centre);
        for (const auto& [phase, offset] : c.after) touch(phase, centre + offset);
        EXPECT_EQ(rec.events, c.expected);
        // Whichever way the touch finishes, the highlight must be off afterwards.
        EXPECT_FALSE(b->isHighlighted());
        b->removeFromParent();
    }
}

TEST_F(ButtonTest, HighlightFollowsTheFingerAndDrawsZoomedOnly) {
    Button* b = addButton(Vec2(500, 400));
    const Rect box = b->boundingBox();
    const Vec2 centre = centreOf(b);
    EXPECT_FLOAT_EQ(b->displayedScale(), 1.0f);

    press(centre);
    EXPECT_TRUE(b->isHighlighted());
    // The default zoom adds 0.1 to the scale of 1. Setting it to 0 further down keeps a pressed
    // button at 1.0.
    EXPECT_FLOAT_EQ(b->displayedScale(), 1.1f);
    // Visual only: the node scale and box stay.
    EXPECT_FLOAT_EQ(b->scale(), 1.0f);
    // An unchanged box means the area that accepts touches doesn't grow while the button is held.
    EXPECT_EQ(b->boundingBox(), box);

    // The touch is still held while it is outside, so bringing it back lights the button again
    // without a new press.
    moveTo(centre + Vec2(300, 0));
    EXPECT_FALSE(b->isHighlighted());
    moveTo(centre);
    EXPECT_TRUE(b->isHighlighted());
    release(centre);
    EXPECT_FALSE(b->isHighlighted());

    b->setZoomScale(0);
    press(centre);
    EXPECT_FLOAT_EQ(b->displayedScale(), 1.0f);
    release(centre);
}

TEST_F(ButtonTest, PressedAndDisabledImagesReplaceTheNormalOne) {
    Button* b = Button::create("widget_test_normal.png", "widget_test_pressed.png", "widget_test_off.png");
    b->setPosition(500, 400);
    layer_->addChild(b);
    EXPECT_EQ(b->displayedImage(), "widget_test_normal.png");
    press(centreOf(b));
    EXPECT_EQ(b->displayedImage(), "widget_test_pressed.png");
    // A pressed image replaces the zoom.
    EXPECT_FLOAT_EQ(b->displayedScale(), 1.0f);
    release(centreOf(b));
    // Disabling comes after the release, so the image checked next is due to the disabled state
    // alone and not to a press in progress.
    b->setEnabled(false);
    EXPECT_EQ(b->displayedImage(), "widget_test_off.png");
}

TEST_F(ButtonTest, ButtonWithoutHandlerStillBlocksTheTouch) {
    Button* blocker = addButton(Vec2(500, 400));
    // The tap at (100, 100) is 400 left of and 300 below the centre. At scale 20 the box reaches
    // ten image widths and heights each way, so an image of 40 x 30 or larger covers it.
    blocker->setScale(20);  // covers the screen
    tap(Vec2(100, 100));
    EXPECT_EQ(touchesBehind_, 0);

    // With swallowing off, the same tap gets through to the layer, and the count goes from 0 to 1.
    blocker->setSwallowTouches(false);
    tap(Vec2(100, 100));
    EXPECT_EQ(touchesBehind_, 1);
}

TEST_F(ButtonTest, FrontMostButtonWinsByGlobalZ) {
    Button* back = addButton(Vec2(500, 400));
    Button* front = addButton(Vec2(500, 400));
    // Both buttons share a position and a parent, so without this the one added later would be in
    // front and take the tap.
    back->setGlobalZOrder(10);  // drawn above the later sibling
    ButtonRecord backRec, frontRec;
    backRec.attach(back);
    frontRec.attach(front);
    tap(Vec2(500, 400));
    EXPECT_EQ(backRec.events, (std::vector<E>{E::Began, E::Ended}));
    EXPECT_TRUE(frontRec.events.empty());
}

TEST_F(ButtonTest, CoveringPushCancelsTheHeldTouch) {
    Button* b = addButton(Vec2(500, 400));
    ButtonRecord rec;
    rec.attach(b);
    press(centreOf(b));
    Director::instance().pushScene(Scene::create());
    // The cancel is checked after a frame has run, so that the pushed scene has had the chance to
    // take over.
    step();
    EXPECT_EQ(rec.events, (std::vector<E>{E::Began, E::Canceled}));
    EXPECT_FALSE(b->isHighlighted());
    // The end of that touch belongs to nobody now.
    release(centreOf(b));
    EXPECT_EQ(rec.events.size(), 2u);
}

TEST_F(ButtonTest, HandlerMayRemoveItsButton) {
    Button* b = addButton(Vec2(500, 400));
    int ended = 0;
    b->addTouchEventListener([&](Ref* sender, TouchEvent e) {
        // Began arrives here first and must not remove the button, or there would be no Ended to
        // test.
        if (e != E::Ended) return;
        ++ended;
        // The button is taken out of the tree while its own event is still being delivered, so the
        // dispatch has to cope with its sender being detached midway.
        static_cast<Node*>(sender)->removeFromParent();
    });
    tap(Vec2(500, 400));
    step();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(layer_->children().empty());
    tap(Vec2(500, 400));
    // The count was never cleared, so 1 also proves that the first tap was swallowed even though
    // its button was removed during it.
    EXPECT_EQ(touchesBehind_, 1);
}

TEST_F(ButtonTest, BoxIsTheNormalImageAndChildrenRideAlong) {
    Button* b = addButton(Vec2(500, 400));
    const Size s = b->contentSize();
    EXPECT_GT(s.width, 0);
    EXPECT_GT(s.height, 0);
    EXPECT_EQ(b->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(b->tag(), Node::kNoTag);
    Node* spark = Node::create();
    // A child's coordinates start at the button's bottom-left corner, not at its centred anchor.
    // Half the size therefore puts the child on the anchor, and moving the button to (100, 100)
    // takes it to exactly that point.
    spark->setPosition(s.width / 2, s.height / 2);
    b->addChild(spark);
    b->setPosition(100, 100);
    EXPECT_EQ(spark->convertToWorldSpace(Vec2(0, 0)), Vec2(100, 100));
}

}  // namespace
}  // namespace eng::widget_testing
