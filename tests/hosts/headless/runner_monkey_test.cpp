// The monkey in-process on small scenes: it finds and presses what the scene shows, a game that
// keeps its input off is caught as stuck, and the recovery reaches a menu through buttons or
// says it could not.
#include <gtest/gtest.h>

#include "eng/actions.h"
#include "eng/button.h"
#include "eng/director.h"
#include "eng/layer.h"
#include "eng/log.h"
#include "eng/scene.h"
#include "eng/view.h"
#include "runner.h"
#include "script.h"

namespace {

eng::Scene* namedScene(const char* name, eng::Layer** layerOut = nullptr) {
    eng::Scene* scene = eng::Scene::create();
    scene->setName(name);
    eng::Layer* layer = eng::Layer::create();
    scene->addChild(layer);
    if (layerOut) *layerOut = layer;
    return scene;
}

// A small button that opens the scene "Forward" in place of the running one, or of the whole
// stack.
void addForwardButton(eng::Layer* layer, eng::Vec2 at, bool wholeStack = false) {
    eng::Button* button = eng::Button::create("forward.png");
    button->setScale(0.4f);
    button->setPosition(at);
    button->addTouchEventListener([wholeStack](eng::Ref*, eng::TouchEvent e) {
        if (e != eng::TouchEvent::Ended) return;
        if (wholeStack) {
            eng::Director::instance().replaceStack(namedScene("Forward"));
        } else {
            eng::Director::instance().replaceScene(namedScene("Forward"));
        }
    });
    layer->addChild(button);
}

class RunnerMonkey : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::setLogSink([](std::string_view, std::string_view) {});
        eng::Director::instance().reset();
        eng::View* view = eng::makePlainView("monkey");
        view->setFrameSize(1024, 768);
        view->setDesignResolutionSize(1024, 768, eng::View::Policy::ExactFit);
        eng::Director::instance().setView(view);
    }
    void TearDown() override {
        eng::Director::instance().eventDispatcher().setEnabled(true);
        eng::Director::instance().reset();
        eng::resetLogSink();
    }
    int run(const std::string& text) {
        headless::ParseError err;
        auto script = headless::parseScript("s.txt", text, err);
        EXPECT_TRUE(script) << err.message;
        return script ? runner.run(&*script) : -1;
    }
    std::string running() const { return eng::Director::instance().runningScene()->displayName(); }

    headless::Options options;
    headless::Trace trace;
    headless::Runner runner{options, trace};
};

TEST_F(RunnerMonkey, FindsAndPressesTheButtonTheSceneShows) {
    eng::Layer* layer = nullptr;
    eng::Director::instance().runWithScene(namedScene("Play", &layer));
    addForwardButton(layer, {930, 60});
    eng::Director::instance().mainLoop();
    const auto seen = headless::Monkey::lookAround();
    ASSERT_EQ(seen.buttons.size(), 1u);
    EXPECT_NEAR(seen.buttons[0].x, 930, 1e-3);
    EXPECT_NEAR(seen.buttons[0].y, 60, 1e-3);

    EXPECT_EQ(run("monkey 300\n"), headless::kOk);
    EXPECT_EQ(running(), "Forward");
}

// A minute of input off with nothing running is stuck; with an animation still running the
// game is given five minutes; input that comes back in time is no fault.
TEST_F(RunnerMonkey, InputOffTooLongIsStuck) {
    struct Case {
        const char* name;
        bool looping;         // something keeps running in the scene
        double onAgainAfter;  // seconds until input comes back; 0: never
        double play;
        bool stuck;
    };
    const Case cases[] = {
        {"off, still", false, 0, 90, true},
        {"off, animating, within five minutes", true, 0, 200, false},
        {"off, animating, past five minutes", true, 0, 400, true},
        {"off for 50 s", false, 50, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        eng::Layer* layer = nullptr;
        eng::Director::instance().runWithScene(namedScene("Still", &layer));
        eng::Director::instance().eventDispatcher().setEnabled(false);
        if (c.looping) layer->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, 90)));
        if (c.onAgainAfter > 0)
            layer->runAction(eng::Sequence::create(
                {eng::Delay::create(c.onAgainAfter),
                 eng::Call::create([] { eng::Director::instance().eventDispatcher().setEnabled(true); })}));
        headless::Runner fresh(options, trace);
        headless::ParseError err;
        auto script = headless::parseScript("s.txt", "monkey " + std::to_string(c.play) + "\n", err);
        ASSERT_TRUE(script);
        EXPECT_EQ(fresh.run(&*script), c.stuck ? headless::kCheckFailed : headless::kOk);
        if (c.stuck) {
            EXPECT_NE(fresh.stuckReason().find("touches off"), std::string::npos) << fresh.stuckReason();
            EXPECT_NE(fresh.stuckReason().find("Still"), std::string::npos) << fresh.stuckReason();
        } else {
            EXPECT_EQ(fresh.stuckReason(), "");
        }
    }
}

TEST_F(RunnerMonkey, RecoveryReachesAMenuThroughButtonsOrSaysItCannot) {
    eng::Layer* layer = nullptr;
    eng::Director::instance().runWithScene(namedScene("Play", &layer));
    addForwardButton(layer, {100, 700});
    EXPECT_EQ(run("recover 30 Forward\n"), headless::kOk);
    EXPECT_EQ(running(), "Forward");

    // The way out named after "via" is pressed before a button that leads nowhere.
    eng::Layer* trapLayer = nullptr;
    eng::Director::instance().replaceScene(namedScene("Trapped", &trapLayer));
    eng::Director::instance().mainLoop();
    for (const char* picture : {"trap.png", "home.png"}) {
        eng::Button* b = eng::Button::create(picture);
        b->setPosition(picture[0] == 't' ? eng::Vec2{300, 300} : eng::Vec2{700, 300});
        const bool home = picture[0] == 'h';
        b->addTouchEventListener([home](eng::Ref*, eng::TouchEvent e) {
            if (e == eng::TouchEvent::Ended)
                eng::Director::instance().replaceScene(namedScene(home ? "Menu" : "Nowhere"));
        });
        trapLayer->addChild(b);
    }
    EXPECT_EQ(run("recover 30 Menu via exit.png home.png\n"), headless::kOk);
    EXPECT_EQ(running(), "Menu");

    // A dead end: no button and the back key does nothing.
    EXPECT_EQ(run("recover 30 Forward\n"), headless::kCheckFailed);
    EXPECT_NE(runner.stuckReason().find("no menu within 30 s"), std::string::npos) << runner.stuckReason();
    EXPECT_NE(runner.stuckReason().find("Menu still running"), std::string::npos) << runner.stuckReason();
}

// "monkey" stops as soon as a scene named after its time runs; "monkey-in" plays while one of
// its scenes is on the stack, a popup pushed over it included, and stops once it has gone.
TEST_F(RunnerMonkey, PlayEndsAtADeadEndOrOnceItsSceneHasGone) {
    struct Case {
        const char* script;
        bool popupFirst;  // the button pushes a popup whose button replaces the whole stack
        const char* endsIn;
    };
    const Case cases[] = {
        {"monkey 3600 Forward\n", false, "Forward"},
        {"monkey-in 3600 Play\n", false, "Forward"},
        {"monkey-in 3600 Play\n", true, "Forward"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TearDown();
        SetUp();
        eng::Layer* layer = nullptr;
        eng::Director::instance().runWithScene(namedScene("Play", &layer));
        if (c.popupFirst) {
            eng::Button* open = eng::Button::create("open.png");
            open->setPosition({512, 384});
            open->addTouchEventListener([](eng::Ref*, eng::TouchEvent e) {
                if (e != eng::TouchEvent::Ended) return;
                eng::Layer* popupLayer = nullptr;
                eng::Scene* popup = namedScene("Popup", &popupLayer);
                addForwardButton(popupLayer, {512, 384}, true);
                eng::Director::instance().pushScene(popup);
            });
            layer->addChild(open);
        } else {
            addForwardButton(layer, {512, 384});
        }
        headless::Runner fresh(options, trace);
        headless::ParseError err;
        auto script = headless::parseScript("s.txt", c.script, err);
        ASSERT_TRUE(script);
        EXPECT_EQ(fresh.run(&*script), headless::kOk);
        EXPECT_EQ(running(), c.endsIn);
        EXPECT_LT(fresh.now(), 3000);
    }
}

}  // namespace
