#include <cmath>

#include "widget_fixture.h"

namespace eng::widget_testing {
namespace {

using E = TouchEvent;
using S = ScrollEvent;

// A vertical list like the dinosaur grid: a 718 x 650 window centred at (552, 389) on a
// 874 x 1235 container, bouncing. So the window spans x 193..911, y 64..714, and the container's
// top end is in view at innerY = 650 - 1235 = -585.
class ScrollViewTest : public WidgetTest {
  protected:
    static constexpr float kMinY = 650.0f - 1235.0f;

    void SetUp() override {
        WidgetTest::SetUp();
        list_ = ScrollView::create();
        list_->setDirection(ScrollView::Direction::Vertical);
        list_->setContentSize(Size(718, 650));
        list_->setInnerContainerSize(Size(874, 1235));
        list_->setBounceEnabled(true);
        list_->setScrollBarEnabled(false);
        list_->setPosition(552, 389);
        record_.attach(list_);
        layer_->addChild(list_);
    }

    float innerY() const { return list_->innerContainerPosition().y; }
    // A point of the window, in design units.
    Vec2 inWindow(float x, float y) const { return worldOf(list_, Vec2(x, y)); }
    // Drags from `from` by `dy` in steps of `perFrame`, one move per frame.
    void dragBy(Vec2 from, float dy, float perFrame) {
        press(from);
        const int steps = static_cast<int>(std::lround(std::fabs(dy / perFrame)));
        for (int i = 1; i <= steps; ++i) moveTo(from + Vec2(0, std::copysign(perFrame, dy) * i));
    }
    // Lets the finger rest long enough for the release speed to be 0, then lifts it.
    void holdAndRelease(Vec2 at) {
        step(framesFor(0.2));
        release(at);
    }

    ScrollView* list_ = nullptr;
    ScrollRecord record_;
};

TEST_F(ScrollViewTest, NewViewShowsItsTopEnd) {
    EXPECT_FLOAT_EQ(innerY(), kMinY);
    EXPECT_FLOAT_EQ(list_->innerContainerPosition().x, 0);
    EXPECT_FLOAT_EQ(list_->scrolledPercentVertical(), 0);
    EXPECT_EQ(list_->innerContainer()->anchorPoint(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainer) {
    Node* item = Node::create();
    item->setPosition(125, 100);
    list_->addChild(item, 0, 7);
    EXPECT_EQ(item->parent(), list_->innerContainer());
    EXPECT_EQ(list_->childByTag(7), item);
    // Container coordinates, origin bottom-left: at the top end the container sits at -585.
    EXPECT_EQ(item->convertToWorldSpace(Vec2()), inWindow(125, 100 + kMinY));
}

struct PercentCase {
    const char* name;
    ScrollView::Direction direction;
    Size window, inner;
    Vec2 position;
    float vertical, horizontal;
};

const PercentCase kPercents[] = {
    {"vertical, top end", ScrollView::Direction::Vertical, {718, 650}, {874, 1235}, {0, -585}, 0, 0},
    {"vertical, bottom end", ScrollView::Direction::Vertical, {718, 650}, {874, 1235}, {0, 0}, 100, 0},
    {"vertical, half way", ScrollView::Direction::Vertical, {718, 650}, {874, 1235}, {0, -292.5f}, 50, 0},
    {"vertical, bounced past the top",
     ScrollView::Direction::Vertical,
     {718, 650},
     {874, 1235},
     {0, -643.5f},
     -10,
     0},
    {"vertical, bounced past the bottom",
     ScrollView::Direction::Vertical,
     {718, 650},
     {874, 1235},
     {0, 58.5f},
     110,
     0},
    // The container is wider than the window, but the view does not scroll across.
    {"vertical, moved across", ScrollView::Direction::Vertical, {718, 650}, {874, 1235}, {-156, 0}, 100, 0},
    {"vertical, container shorter than the window",
     ScrollView::Direction::Vertical,
     {250, 768},
     {250, 500},
     {0, 0},
     0,
     0},
    {"horizontal, left end", ScrollView::Direction::Horizontal, {850, 300}, {3166, 320}, {0, -20}, 0, 0},
    {"horizontal, right end",
     ScrollView::Direction::Horizontal,
     {850, 300},
     {3166, 320},
     {-2316, -20},
     0,
     100},
    {"horizontal, past the left end",
     ScrollView::Direction::Horizontal,
     {850, 300},
     {3166, 320},
     {231.6f, -20},
     0,
     -10},
};

TEST_F(ScrollViewTest, PercentFollowsTheContainerAtBothEndsAndBeyond) {
    for (const PercentCase& c : kPercents) {
        SCOPED_TRACE(c.name);
        ScrollView* v = ScrollView::create();
        v->setDirection(c.direction);
        v->setContentSize(c.window);
        v->setInnerContainerSize(c.inner);
        v->setInnerContainerPosition(c.position);
        EXPECT_NEAR(v->scrolledPercentVertical(), c.vertical, 1e-3);
        EXPECT_NEAR(v->scrolledPercentHorizontal(), c.horizontal, 1e-3);
    }
}

TEST_F(ScrollViewTest, EveryContainerMoveIsReportedAtOnce) {
    // The grid opens at its bottom end, then glides to the top: a knob reading the percent inside
    // the callback sees each position as it is set.
    list_->setInnerContainerPosition(Vec2(0, 0));
    ASSERT_EQ(record_.events, (std::vector<S>{S::ContainerMoved}));
    EXPECT_FLOAT_EQ(record_.percents.back(), 100);

    record_.clear();
    list_->jumpToTop();
    EXPECT_EQ(record_.count(S::ContainerMoved), 1);
    EXPECT_EQ(record_.count(S::ScrollToTop), 1);
    EXPECT_FLOAT_EQ(record_.percents.back(), 0);

    // Setting the position it already has is no move.
    record_.clear();
    list_->setInnerContainerPosition(list_->innerContainerPosition());
    EXPECT_TRUE(record_.events.empty());
}

TEST_F(ScrollViewTest, ScrollToTopTakesExactlyItsTimeAtAnEvenSpeed) {
    list_->setInnerContainerPosition(Vec2(0, 0));
    record_.clear();
    list_->scrollToTop(1.0f, false);
    step(framesFor(0.5));
    EXPECT_NEAR(list_->scrolledPercentVertical(), 50, 0.01);
    step(framesFor(0.5) - 1);
    EXPECT_GT(list_->scrolledPercentVertical(), 0);
    EXPECT_TRUE(list_->isMoving());
    step();
    EXPECT_FLOAT_EQ(innerY(), kMinY);
    EXPECT_FALSE(list_->isMoving());
    // One move per frame, the end reached once, the glide's end announced once and last.
    EXPECT_EQ(record_.count(S::ContainerMoved), 60);
    EXPECT_EQ(record_.count(S::ScrollToTop), 1);
    EXPECT_EQ(record_.count(S::AutoscrollEnded), 1);
    EXPECT_EQ(record_.events.back(), S::AutoscrollEnded);
    step(10);
    EXPECT_EQ(record_.count(S::ContainerMoved), 60);
}

TEST_F(ScrollViewTest, AttenuatedScrollSlowsDownTowardsTheEnd) {
    list_->setInnerContainerPosition(Vec2(0, 0));
    list_->scrollToTop(1.0f, true);
    step(framesFor(0.5));
    // Quadratic ease-out: three quarters of the way at half time.
    EXPECT_NEAR(list_->scrolledPercentVertical(), 25, 0.01);
    step(framesFor(0.5));
    EXPECT_FLOAT_EQ(innerY(), kMinY);
}

TEST_F(ScrollViewTest, ScrollingIsPausedWithItsScene) {
    list_->setInnerContainerPosition(Vec2(0, 0));
    list_->scrollToTop(1.0f, false);
    step(framesFor(0.25));
    Director::instance().pushScene(Scene::create());
    step(framesFor(2));
    EXPECT_NEAR(list_->scrolledPercentVertical(), 75, 0.01);
    Director::instance().popScene();
    step(1 + framesFor(0.75));
    EXPECT_FLOAT_EQ(innerY(), kMinY);
}

TEST_F(ScrollViewTest, DragMovesTheContainerWithTheFinger) {
    const Vec2 start = inWindow(300, 300);
    press(start);
    moveTo(start + Vec2(0, 30));
    moveTo(start + Vec2(25, 80));  // sideways travel is ignored
    EXPECT_FLOAT_EQ(innerY(), kMinY + 80);
    EXPECT_FLOAT_EQ(list_->innerContainerPosition().x, 0);
    EXPECT_EQ(touchesBehind_, 0);
    holdAndRelease(start + Vec2(25, 80));
    EXPECT_FLOAT_EQ(innerY(), kMinY + 80);
    EXPECT_FALSE(list_->isMoving());
    EXPECT_EQ(record_.events, (std::vector<S>{S::ScrollingBegan, S::ContainerMoved, S::Scrolling,
                                              S::ContainerMoved, S::Scrolling, S::ScrollingEnded}));
}

TEST_F(ScrollViewTest, DragPastAnEndMovesHalfAsFarAndSpringsBack) {
    // From the top end, pull the content down: 40 units of finger past the end move it 20.
    const Vec2 start = inWindow(300, 300);
    dragBy(start, -40, 10);
    EXPECT_FLOAT_EQ(innerY(), kMinY - 20);
    EXPECT_LT(list_->scrolledPercentVertical(), 0);
    // Back up by 60: 40 of finger undo the excess, the last 20 move at full rate.
    for (int i = 1; i <= 6; ++i) moveTo(start + Vec2(0, -40 + 10 * i));
    EXPECT_FLOAT_EQ(innerY(), kMinY + 20);
    holdAndRelease(start + Vec2(0, 20));

    dragBy(start, -60, 10);  // a second drag: 20 to the end, 40 past it
    holdAndRelease(start + Vec2(0, -60));
    EXPECT_FLOAT_EQ(innerY(), kMinY - 20);

    record_.clear();
    step(framesFor(0.3) - 1);
    EXPECT_LT(innerY(), kMinY);
    step();
    EXPECT_FLOAT_EQ(innerY(), kMinY);
    EXPECT_FLOAT_EQ(list_->scrolledPercentVertical(), 0);
    EXPECT_EQ(record_.count(S::BounceTop), framesFor(0.3));
}

TEST_F(ScrollViewTest, WithoutBounceTheDragStopsAtTheEnd) {
    list_->setBounceEnabled(false);
    const Vec2 start = inWindow(300, 300);
    dragBy(start, -40, 10);
    EXPECT_FLOAT_EQ(innerY(), kMinY);
    EXPECT_FLOAT_EQ(list_->scrolledPercentVertical(), 0);
    // No move, no event.
    EXPECT_EQ(record_.count(S::ContainerMoved), 0);
}

TEST_F(ScrollViewTest, ReleasedDragGlidesAndSlowsDownLinearly) {
    // 20 units per frame = 1200 units/s at release; slowing by 2000 units/s² it travels
    // 1200² / (2 · 2000) = 360 more units within 0.6 s.
    const Vec2 start = inWindow(300, 100);
    dragBy(start, 200, 20);
    const float released = innerY();
    release(start + Vec2(0, 200));
    step(framesFor(0.3));
    EXPECT_TRUE(list_->isMoving());
    step(framesFor(0.4));
    EXPECT_FALSE(list_->isMoving());
    EXPECT_NEAR(innerY() - released, 360, 20);
    EXPECT_GT(record_.count(S::Scrolling), 10);
}

TEST_F(ScrollViewTest, GlidePastAnEndBrakesHardAndSpringsBack) {
    list_->setInnerContainerPosition(Vec2(0, -150));
    const Vec2 start = inWindow(300, 100);
    dragBy(start, 100, 20);  // ends 50 short of the bottom end, at 1200 units/s
    record_.clear();
    float highest = innerY();
    list_->addEventListener([&](Ref*, ScrollEvent e) {
        record_.events.push_back(e);
        highest = std::max(highest, innerY());
    });
    release(start + Vec2(0, 100));
    step(framesFor(1.5));
    // Past the end it brakes at 20000 units/s²: only tens of units beyond, then back.
    EXPECT_GT(highest, 0);
    EXPECT_LT(highest, 60);
    EXPECT_FLOAT_EQ(innerY(), 0);
    EXPECT_FLOAT_EQ(list_->scrolledPercentVertical(), 100);
    EXPECT_FALSE(list_->isMoving());
    EXPECT_EQ(record_.count(S::ScrollToBottom), 1);
    EXPECT_GT(record_.count(S::BounceBottom), 0);
}

TEST_F(ScrollViewTest, NewTouchStopsAnyMotion) {
    list_->setInnerContainerPosition(Vec2(0, 0));
    list_->scrollToTop(1.0f, false);
    step(framesFor(0.5));
    const Vec2 at = inWindow(300, 300);
    press(at);
    const float held = innerY();
    step(framesFor(0.5));
    EXPECT_FLOAT_EQ(innerY(), held);
    release(at);
    step(framesFor(1));
    EXPECT_FLOAT_EQ(innerY(), held);
}

TEST_F(ScrollViewTest, DragWhoseEndWasDroppedDoesNotBlockTheNextOne) {
    const Vec2 start = inWindow(300, 300);
    dragBy(start, 50, 10);
    Director::instance().eventDispatcher().setEnabled(false);
    release(start + Vec2(0, 50));  // lost
    Director::instance().eventDispatcher().setEnabled(true);
    const float before = innerY();
    dragBy(start, 30, 10);
    EXPECT_FLOAT_EQ(innerY(), before + 30);
}

TEST_F(ScrollViewTest, TouchesOutsideTheWindowPassThrough) {
    tap(inWindow(-5, 300));
    tap(inWindow(300, 655));
    EXPECT_EQ(touchesBehind_, 2);
    tap(inWindow(0, 0));  // the window's edge belongs to it
    EXPECT_EQ(touchesBehind_, 2);
}

TEST_F(WidgetTest, AListShorterThanItsWindowNeverMoves) {
    ScrollView* shortList = ScrollView::create();
    shortList->setDirection(ScrollView::Direction::Vertical);
    shortList->setContentSize(Size(250, 768));
    shortList->setInnerContainerSize(Size(250, 500));
    shortList->setBounceEnabled(true);
    shortList->setPosition(512, 384);
    layer_->addChild(shortList);
    ScrollRecord record;
    record.attach(shortList);
    const Vec2 shown = shortList->innerContainerPosition();
    EXPECT_FLOAT_EQ(shown.y, 768 - 500);  // its top at the window's top

    const Vec2 from = shortList->convertToWorldSpace(Vec2(100, 300));
    press(from);
    for (int i = 1; i <= 8; ++i) moveTo(from + Vec2(0, 10.0f * i));
    release(from + Vec2(0, 80));
    step(framesFor(1));
    shortList->scrollToBottom(0.5f, false);
    step(framesFor(1));
    shortList->jumpToTop();
    EXPECT_EQ(shortList->innerContainerPosition(), shown);
    EXPECT_EQ(record.count(ScrollEvent::ContainerMoved), 0);
    EXPECT_FLOAT_EQ(shortList->scrolledPercentVertical(), 0);
}

// --- buttons in the list ---

class ScrollButtonTest : public ScrollViewTest {
  protected:
    void SetUp() override {
        ScrollViewTest::SetUp();
        // Container position 1000 is 415 above the window's bottom at the top end.
        button_ = addButton(Vec2(300, 1000), list_->innerContainer());
        rec_.attach(button_);
    }
    Button* button_ = nullptr;
    ButtonRecord rec_;
};

TEST_F(ScrollButtonTest, TapOnAListButtonIsAnOrdinaryTap) {
    tap(centreOf(button_));
    EXPECT_EQ(rec_.events, (std::vector<E>{E::Began, E::Ended}));
    EXPECT_FLOAT_EQ(innerY(), kMinY);
}

TEST_F(ScrollButtonTest, DragAlongTheAxisBeyondTenUnitsCancelsTheButtonAndScrolls) {
    const Vec2 start = centreOf(button_);
    press(start);
    moveTo(start + Vec2(0, 6));
    moveTo(start + Vec2(0, 10));  // not more than 10 yet: still the button's
    EXPECT_EQ(rec_.events, (std::vector<E>{E::Began, E::Moved, E::Moved}));
    EXPECT_FLOAT_EQ(innerY(), kMinY);

    moveTo(start + Vec2(0, 14));
    EXPECT_EQ(rec_.events, (std::vector<E>{E::Began, E::Moved, E::Moved, E::Canceled}));
    EXPECT_FALSE(button_->isHighlighted());
    EXPECT_FLOAT_EQ(innerY(), kMinY + 4);
    moveTo(start + Vec2(0, 50));
    EXPECT_FLOAT_EQ(innerY(), kMinY + 40);

    // Lifted where the button now is: still no Ended, and the list got the whole drag.
    release(centreOf(button_));
    step(framesFor(1));
    EXPECT_EQ(rec_.events.size(), 4u);
    EXPECT_EQ(rec_.events.back(), E::Canceled);
    EXPECT_EQ(record_.count(S::ScrollingBegan), 1);
    EXPECT_EQ(record_.count(S::ScrollingEnded), 1);
}

TEST_F(ScrollButtonTest, ListButtonLettingTouchesThroughIsStillDraggedOnce) {
    button_->setSwallowTouches(false);
    const Vec2 start = centreOf(button_);
    dragBy(start, 50, 5);
    // Taken over at 15; from then each 5 of finger moves the container 5.
    EXPECT_FLOAT_EQ(innerY(), kMinY + 40);
    EXPECT_EQ(rec_.events.back(), E::Canceled);
}

TEST_F(ScrollButtonTest, TravelAcrossTheAxisNeverTakesTheTouch) {
    const Vec2 start = centreOf(button_);
    press(start);
    moveTo(start + Vec2(30, 0));
    release(start + Vec2(30, 0));
    EXPECT_EQ(rec_.events, (std::vector<E>{E::Began, E::Moved, E::Ended}));
    EXPECT_FLOAT_EQ(innerY(), kMinY);
}

TEST_F(ScrollButtonTest, CancelledAfterTheTakeoverEndsTheDragOnly) {
    const Vec2 start = centreOf(button_);
    dragBy(start, -60, 5);  // past the top end: excess halved
    ASSERT_EQ(rec_.events.back(), E::Canceled);
    const std::size_t seen = rec_.events.size();
    cancel(start + Vec2(0, -60));
    EXPECT_EQ(rec_.events.size(), seen);
    step(framesFor(0.3));
    EXPECT_FLOAT_EQ(innerY(), kMinY);
}

TEST_F(ScrollButtonTest, ClippedPartsOfAListButtonCannotBeTouched) {
    // Scroll until the button straddles the window's top edge (window y 650).
    list_->setInnerContainerPosition(Vec2(0, -350 - 4));
    const Vec2 centre = centreOf(button_);
    ASSERT_NEAR(list_->convertToNodeSpace(centre).y, 646, 1e-3);
    tap(centre + Vec2(0, 10));  // above the window
    EXPECT_TRUE(rec_.events.empty());
    EXPECT_EQ(touchesBehind_, 1);
    tap(centre + Vec2(0, -10));
    EXPECT_EQ(rec_.events, (std::vector<E>{E::Began, E::Ended}));
}

TEST_F(ScrollButtonTest, TouchStartingOnAListButtonStopsTheGlide) {
    list_->setInnerContainerPosition(Vec2(0, 0));
    list_->scrollToTop(1.0f, false);
    step(framesFor(0.5));
    // Half way the window shows container heights 292..942.
    Button* low = addButton(Vec2(300, 400), list_->innerContainer());
    ButtonRecord lowRec;
    lowRec.attach(low);
    press(centreOf(low));
    const float held = innerY();
    step(framesFor(0.5));
    EXPECT_FLOAT_EQ(innerY(), held);
    release(centreOf(low));
    EXPECT_EQ(lowRec.events, (std::vector<E>{E::Began, E::Ended}));
}

TEST_F(WidgetTest, HorizontalListScrollsAcrossOnly) {
    // The pause popup's strip: 850 x 300 window on a 3166 x 320 container.
    ScrollView* strip = ScrollView::create();
    strip->setDirection(ScrollView::Direction::Horizontal);
    strip->setContentSize(Size(850, 300));
    strip->setInnerContainerSize(Size(3166, 320));
    strip->setBounceEnabled(true);
    strip->setPosition(512, 540);
    layer_->addChild(strip);
    Button* b = addButton(Vec2(130, 185), strip->innerContainer());
    ButtonRecord rec;
    rec.attach(b);
    const Vec2 start = centreOf(b);
    EXPECT_FLOAT_EQ(strip->scrolledPercentHorizontal(), 0);

    // Up and down travel belongs to the button, however far.
    press(start);
    moveTo(start + Vec2(0, 40));
    moveTo(start);
    release(start);
    EXPECT_EQ(rec.events, (std::vector<E>{E::Began, E::Moved, E::Moved, E::Ended}));

    rec.events.clear();
    press(start);
    moveTo(start + Vec2(-8, 0));
    moveTo(start + Vec2(-16, 0));
    EXPECT_EQ(rec.events, (std::vector<E>{E::Began, E::Moved, E::Canceled}));
    EXPECT_FLOAT_EQ(strip->innerContainerPosition().x, -8);
    EXPECT_GT(strip->scrolledPercentHorizontal(), 0);
    EXPECT_FLOAT_EQ(strip->scrolledPercentVertical(), 0);
    EXPECT_FLOAT_EQ(strip->innerContainerPosition().y, -20);
}

}  // namespace
}  // namespace eng::widget_testing
