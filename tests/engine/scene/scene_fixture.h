#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/director.h"
#include "eng/events.h"
#include "eng/layer.h"
#include "eng/node.h"
#include "eng/scene.h"
#include "eng/view.h"

namespace eng::testing_support {

// A layer that writes its lifecycle into a shared journal.
class JournalLayer : public Layer {
  public:
    const char* className() const override { return "JournalLayer"; }
    static JournalLayer* create(std::vector<std::string>* journal, std::string tagText) {
        auto* l = make<JournalLayer>();
        l->journal_ = journal;
        l->text_ = std::move(tagText);
        return l;
    }
    void onEnter() override {
        Layer::onEnter();
        journal_->push_back(text_ + ":enter");
    }
    void onExit() override {
        journal_->push_back(text_ + ":exit");
        Layer::onExit();
    }
    void cleanup() override {
        journal_->push_back(text_ + ":cleanup");
        Layer::cleanup();
    }

  private:
    std::vector<std::string>* journal_ = nullptr;
    std::string text_;
};

// The director on a 2048x1536 device with the 1024x768 design size, stepped by hand.
class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::instance().reset();
        view_ = makePlainView("test");
        view_->setFrameSize(2048, 1536);
        view_->setDesignResolutionSize(1024, 768, View::Policy::ExactFit);
        Director::instance().setView(view_);
    }
    void TearDown() override { Director::instance().reset(); }

    Director& director() { return Director::instance(); }
    EventDispatcher& dispatcher() { return Director::instance().eventDispatcher(); }
    double dt() const { return Director::instance().animationInterval(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::instance().mainLoop();
    }
    // Whole frames covering the given seconds.
    static int framesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

    // A scene holding one layer, named for the stack queries.
    Scene* makeScene(const std::string& name) {
        Scene* s = Scene::create();
        s->setName(name);
        s->addChild(Layer::create());
        return s;
    }
    Scene* runScene(const std::string& name = "first") {
        Scene* s = makeScene(name);
        director().runWithScene(s);
        return s;
    }
    Layer* layerOf(Scene* s) { return static_cast<Layer*>(s->children().front()); }

    // Touches in design coordinates, converted to device pixels as a host delivers them.
    void touch(TouchPhase phase, Vec2 design, int id = 0) {
        dispatcher().injectTouch(phase, id, view_->designToView(design));
    }

    View* view_ = nullptr;
};

}  // namespace eng::testing_support
