#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/button.h"
#include "eng/director.h"
#include "eng/events.h"
#include "eng/layer.h"
#include "eng/log.h"
#include "eng/scene.h"
#include "eng/scroll_view.h"
#include "eng/view.h"

namespace eng::widget_testing {

// A button's events as its handler saw them.
struct ButtonRecord {
    std::vector<TouchEvent> events;
    void attach(Button* b) {
        b->addTouchEventListener([this](Ref*, TouchEvent e) { events.push_back(e); });
    }
};

// A scroll view's events, with the vertical percent read inside each call.
struct ScrollRecord {
    std::vector<ScrollEvent> events;
    std::vector<float> percents;
    void attach(ScrollView* v) {
        v->addEventListener([this](Ref* sender, ScrollEvent e) {
            events.push_back(e);
            percents.push_back(static_cast<ScrollView*>(sender)->scrolledPercentVertical());
        });
    }
    int count(ScrollEvent e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
    void clear() {
        events.clear();
        percents.clear();
    }
};

// The director on a 2048x1536 device with the 1024x768 design size, stepped by hand. The running
// scene holds a layer whose own (non-swallowing) listener records the touches that get past the
// widgets.
class WidgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogSink([](std::string_view, std::string_view) {});
        Director::instance().reset();
        view_ = makePlainView("test");
        view_->setFrameSize(2048, 1536);
        view_->setDesignResolutionSize(1024, 768, View::Policy::ExactFit);
        Director::instance().setView(view_);
        scene_ = Scene::create();
        layer_ = Layer::create();
        scene_->addChild(layer_);
        auto* behind = TouchListener::create();
        behind->onBegan = [this](Touch*, Event*) {
            ++touchesBehind_;
            return true;
        };
        Director::instance().eventDispatcher().addListener(behind, layer_);
        Director::instance().runWithScene(scene_);
    }
    void TearDown() override {
        Director::instance().reset();
        resetLogSink();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::instance().mainLoop();
    }
    static int framesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

    // Each touch phase is delivered in the next frame, as a host would.
    void touch(TouchPhase phase, Vec2 design, int id = 0) {
        Director::instance().eventDispatcher().injectTouch(phase, id, view_->designToView(design));
        step();
    }
    void press(Vec2 p, int id = 0) { touch(TouchPhase::Began, p, id); }
    void moveTo(Vec2 p, int id = 0) { touch(TouchPhase::Moved, p, id); }
    void release(Vec2 p, int id = 0) { touch(TouchPhase::Ended, p, id); }
    void cancel(Vec2 p, int id = 0) { touch(TouchPhase::Cancelled, p, id); }
    void tap(Vec2 p) {
        press(p);
        release(p);
    }

    // A button centred at `at` on the layer; the image name matches no asset, so it is the
    // default placeholder size.
    Button* addButton(Vec2 at, Node* parent = nullptr) {
        Button* b = Button::create("widget_test_normal.png");
        b->setPosition(at);
        (parent ? parent : layer_)->addChild(b);
        return b;
    }

    // A world point given in a node's own space.
    static Vec2 worldOf(const Node* n, Vec2 local) { return n->convertToWorldSpace(local); }
    static Vec2 centreOf(const Node* n) {
        const Size s = n->contentSize();
        return worldOf(n, Vec2(s.width / 2, s.height / 2));
    }

    View* view_ = nullptr;
    Scene* scene_ = nullptr;
    Layer* layer_ = nullptr;
    int touchesBehind_ = 0;
};

}  // namespace eng::widget_testing
