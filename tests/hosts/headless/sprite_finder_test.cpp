// Which node tap-sprite and drag-sprite aim at: shown nodes drawn with the image, front-most
// first, at the world centre of their picture.
#include <gtest/gtest.h>

#include "eng/button.h"
#include "eng/director.h"
#include "eng/layer.h"
#include "eng/log.h"
#include "eng/scene.h"
#include "eng/sprite.h"
#include "eng/view.h"
#include "sprite_finder.h"

namespace {

// Gives each test a running scene with one empty layer. Frame and design resolution are both
// 1024x768, so no view scaling enters the expected positions.
class SpriteFinder : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::setLogSink([](std::string_view, std::string_view) {});
        // The director is one shared instance, so it is reset before and after each test to keep
        // scenes from leaking between them.
        eng::Director::instance().reset();
        eng::View* view = eng::makePlainView("finder");
        view->setFrameSize(1024, 768);
        view->setDesignResolutionSize(1024, 768, eng::View::Policy::ExactFit);
        eng::Director::instance().setView(view);
        eng::Scene* scene = eng::Scene::create();
        layer = eng::Layer::create();
        scene->addChild(layer);
        eng::Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::resetLogSink();
    }
    // The position is in the parent's coordinates, and z orders the picture among its siblings
    // only.
    eng::Sprite* pic(eng::Node* parent, eng::Vec2 at, int z = 0, const char* file = "pic.png") {
        eng::Sprite* s = eng::Sprite::create(file);
        s->setPosition(at);
        parent->addChild(s, z);
        return s;
    }
    // Converting the middle of the node's own content box takes in every parent's position, scale
    // and rotation.
    static eng::Vec2 centreOf(const eng::Node* n) {
        const eng::Size size = n->contentSize();
        return n->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    eng::Layer* layer = nullptr;
};

TEST_F(SpriteFinder, CountsShownNodesFrontMostFirstAtTheirWorldCentre) {
    eng::Sprite* back = pic(layer, {100, 100});
    eng::Sprite* front = pic(layer, {200, 200}, 5);
    eng::Sprite* popup = pic(layer, {300, 300}, -3);
    // The global order outranks the local one: with local -3 this picture would otherwise come
    // last, yet it is expected first.
    popup->setGlobalZOrder(10);
    pic(layer, {400, 400}, 9)->setVisible(false);
    // The child itself stays visible; only its parent is hidden, and that must be enough to leave
    // it out.
    eng::Node* hiddenParent = eng::Node::create();
    hiddenParent->setVisible(false);
    layer->addChild(hiddenParent, 9);
    pic(hiddenParent, {0, 0});
    eng::Node* collapsed = eng::Node::create();
    // A zero scale on one axis leaves the child no area on the screen, so it does not count as
    // shown.
    collapsed->setScaleY(0);
    layer->addChild(collapsed, 9);
    pic(collapsed, {0, 0});
    eng::Node* moved = eng::Node::create();
    moved->setPosition(500, 100);
    moved->setScale(2);
    moved->setRotation(90);
    layer->addChild(moved, 1);
    // Its place among the others comes from the parent's z of 1, between front at 5 and back at 0.
    eng::Sprite* inside = pic(moved, {10, 10});
    // In front of the other local orders at 20, but drawn with another image, so it must not take
    // up a number.
    pic(layer, {50, 50}, 20, "other.png");
    eng::Button* button = eng::Button::create("pic.png");
    button->setPosition({600, 600});
    layer->addChild(button, -1);

    // Eight nodes use pic.png; the hidden one, the hidden parent's child and the collapsed one
    // drop out, which leaves these five, and asking for a sixth finds nothing.
    const eng::Node* expected[] = {popup, front, inside, back, button};
    for (int n = 1; n <= 5; ++n) {
        const auto found = headless::findShownSpriteCentre("pic.png", n);
        ASSERT_TRUE(found) << n;
        const eng::Vec2 want = centreOf(expected[n - 1]);
        EXPECT_NEAR(found->x, want.x, 1e-3) << n;
        EXPECT_NEAR(found->y, want.y, 1e-3) << n;
    }
    EXPECT_FALSE(headless::findShownSpriteCentre("pic.png", 6));
    EXPECT_FALSE(headless::findShownSpriteCentre("missing.png", 1));
}

}  // namespace
