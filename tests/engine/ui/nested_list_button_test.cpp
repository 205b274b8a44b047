#include "eng/sprite.h"
#include "widget_fixture.h"

namespace eng::widget_testing {
namespace {

using E = TouchEvent;

// A vertical list inside a half-scale panel, its buttons one level down inside item nodes, as
// the menus build their cards.
class NestedListTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        panel_ = Node::create();
        panel_->setScale(0.5f);
        panel_->setPosition(512, 384);
        layer_->addChild(panel_);
        list_ = ScrollView::create();
        list_->setDirection(ScrollView::Direction::Vertical);
        list_->setContentSize(Size(400, 600));
        list_->setInnerContainerSize(Size(400, 2000));
        list_->setBounceEnabled(true);
        panel_->addChild(list_);  // window (412, 234)-(612, 534) on screen
        Node* card = Node::create();
        card->setPosition(200, 1700);  // 300 above the window's bottom at the top end
        list_->addChild(card);
        button_ = addButton(Vec2(0, 0), card);
        rec_.attach(button_);
    }
    float innerY() const { return list_->innerContainerPosition().y; }

    Node* panel_ = nullptr;
    ScrollView* list_ = nullptr;
    Button* button_ = nullptr;
    ButtonRecord rec_;
};

TEST_F(NestedListTest, ADragTakesTheTouchFromAButtonDeeperInTheList) {
    const Vec2 start = centreOf(button_);
    const float top = innerY();
    // The threshold is in design units on screen, whatever the list's scale.
    press(start);
    moveTo(start + Vec2(0, 4));
    moveTo(start + Vec2(0, 8));
    moveTo(start + Vec2(0, 13));  // more than 10: the list takes over
    release(start + Vec2(0, 13));
    EXPECT_EQ(rec_.events, (std::vector<E>{E::Began, E::Moved, E::Moved, E::Canceled}));
    // The list follows the finger in its own units from the takeover on.
    EXPECT_GT(innerY(), top);
    EXPECT_EQ(touchesBehind_, 0);
}

TEST_F(NestedListTest, TheScaledWindowDecidesWhatTheListTakes) {
    struct Case {
        const char* name;
        Vec2 at;
        bool taken;
    } cases[] = {
        {"inside the window", {512, 300}, true},
        {"inside the unscaled size, outside the window", {650, 300}, false},
        {"just above the window", {512, 540}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touchesBehind_ = 0;
        tap(c.at);
        EXPECT_EQ(touchesBehind_, c.taken ? 0 : 1);
    }
    // The button scrolled out of the window is out of reach too.
    list_->jumpToBottom();
    const Vec2 gone = centreOf(button_);
    touchesBehind_ = 0;
    tap(gone);
    EXPECT_TRUE(rec_.events.empty());
}

}  // namespace
}  // namespace eng::widget_testing
