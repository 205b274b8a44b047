#include "eng/renderer.h"
#include "eng/scene_renderer.h"
#include "widget_fixture.h"

namespace eng::widget_testing {
namespace {

// Pixel checks on the 1024 x 768 design frame (one pixel per unit, row 0 at the top).
class WidgetDrawingTest : public WidgetTest {
  protected:
    bool litAt(Vec2 design) {
        Framebuffer fb(1024, 768);
        renderScene(scene_, fb, Size(1024, 768));
        const Color4B px = unpackPixel(fb.color().row(767 - int(design.y))[int(design.x)]);
        return px.r != 0 || px.g != 0 || px.b != 0;
    }
};

TEST_F(WidgetDrawingTest, PressZoomDrawsBeyondTheBoxOnlyWhileHeld) {
    Button* b = addButton(Vec2(500, 400));
    const float halfW = b->contentSize().width / 2;
    const Vec2 justOutside(500 + halfW + 2, 400);
    EXPECT_TRUE(litAt(Vec2(500, 400)));
    EXPECT_FALSE(litAt(justOutside));
    press(Vec2(500, 400));
    EXPECT_TRUE(litAt(justOutside));
    release(Vec2(500, 400));
    EXPECT_FALSE(litAt(justOutside));
}

TEST_F(WidgetDrawingTest, ScrollViewShowsItsContentOnlyInsideTheWindow) {
    ScrollView* v = ScrollView::create();
    v->setContentSize(Size(300, 200));
    v->setInnerContainerSize(Size(300, 600));
    v->setPosition(512, 384);  // window x 362..662, y 284..484
    layer_->addChild(v);
    // With the top end shown the window's top edge is at container height 600; a button four
    // times its height centred there reaches far above it.
    Button* b = addButton(Vec2(150, 600), v->innerContainer());
    b->setScaleY(4);
    EXPECT_TRUE(litAt(Vec2(512, 470)));
    EXPECT_FALSE(litAt(Vec2(512, 500)));
}

}  // namespace
}  // namespace eng::widget_testing
