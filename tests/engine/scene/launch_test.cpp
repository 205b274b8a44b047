/*
 * Runs the application launch from start to finish and checks the order of its steps through a
 * journal. launchApplication reaches applicationEntryHook, which creates the app; the app then
 * sets its surface attributes and, in onLaunched, makes the view and runs the first scene. The
 * journal, the app and the failure switch are globals because the hook and the app's callbacks
 * take no arguments from the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "eng/application.h"
#include "eng/director.h"
#include "eng/layer.h"
#include "eng/scene.h"
#include "eng/view.h"

namespace eng {
namespace {

std::vector<std::string> journal;
bool failLaunch = false;

// Starts the way the game does: no view until it makes one, the device height read before the
// design size is set, then the first scene.
struct JournalApp : Application {
    void surfaceAttributes() override {
        journal.push_back("attributes");
        View::setGLContextAttrs({8, 8, 8, 8, 24, 8, 0});
    }
    bool onLaunched() override {
        Director& director = Director::instance();
        journal.push_back(director.view() ? "view already there" : "no view yet");
        // Leaves before a view or scene exists, so the failing launch depends on the return value
        // alone.
        if (failLaunch) return false;
        director.setView(View::create("Brimvale"));
        journal.push_back("title " + director.view()->title());
        // Before a design size is set, winSize reports the device frame, here 1080 high. After the
        // next call it is 1024x768, so reading it later would lose the device height.
        journal.push_back("height " + std::to_string(int(director.winSize().height)));
        director.view()->setDesignResolutionSize(1024, 768, View::Policy::ExactFit);
        director.setAnimationInterval(1.0 / 60);
        director.setDisplayStats(false);
        Scene* s = Scene::create();
        s->addChild(Layer::create());
        director.runWithScene(s);
        return true;
    }
};

// Owns the app that the entry hook creates. The fixture's TearDown destroys it after resetting the
// director.
std::unique_ptr<JournalApp> app;

class Launch : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::instance().reset();
        journal.clear();
        failLaunch = false;
        // Stands in for the host: View::create ends up here, and the fixed 2400x1080 frame makes
        // the journalled height predictable.
        View::setFactory([](const std::string& title) {
            journal.push_back("view made");
            View* v = makePlainView(title);
            v->setFrameSize(2400, 1080);
            return v;
        });
    }
    void TearDown() override {
        Director::instance().reset();
        View::setFactory(nullptr);
        app.reset();
    }
};

TEST_F(Launch, EntryHookThenAttributesThenLaunchWithTheHostsView) {
    launchApplication();
    EXPECT_EQ(journal, (std::vector<std::string>{"hook", "attributes", "no view yet", "view made",
                                                 "title Brimvale", "height 1080"}));
    EXPECT_EQ(Application::instance(), app.get());
    EXPECT_EQ(View::glContextAttrs().stencil, 8);
    EXPECT_EQ(Director::instance().winSize(), Size(1024, 768));
    EXPECT_DOUBLE_EQ(Director::instance().animationInterval(), 1.0 / 60);
    EXPECT_FALSE(Director::instance().isDisplayingStats());
    ASSERT_NE(Director::instance().runningScene(), nullptr);
    EXPECT_TRUE(Director::instance().runningScene()->isRunning());
    // The launch's own garbage is gone, the running scene stays.
    Director::instance().mainLoop();
    // The first mainLoop call gives frame 1, so the launch itself ran no frame.
    EXPECT_EQ(Director::instance().frameIndex(), 1u);
}

TEST_F(Launch, AFailedLaunchIsAnEngineError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Set before the death statement, since the "threadsafe" style runs this test again from its
    // start in a child process. SetUp clears the flag there too.
    failLaunch = true;
    EXPECT_DEATH(launchApplication(), "failed to launch");
}

}  // namespace

// Defined outside the unnamed namespace because the engine links to it by name.
void applicationEntryHook() {
    journal.push_back("hook");
    app = std::make_unique<JournalApp>();
}

}  // namespace eng
