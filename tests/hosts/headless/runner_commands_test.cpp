// Drives the runner in-process on a small scene to see what each script command does to the
// frame clock, the input the scene receives and the application's lifecycle.
#include <gtest/gtest.h>

#include <memory>

#include "eng/application.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "eng/layer.h"
#include "eng/scene.h"
#include "eng/view.h"
#include "runner.h"
#include "script.h"

namespace {

// Counts the host's output suspensions and resumptions around the background.
class OutputBackend final : public eng::RecordingAudioBackend {
  public:
    int* resumes = nullptr;
    void resumeOutput() override { ++*resumes; }
};

struct LifecycleApp : eng::Application {
    std::vector<std::string> calls;
    bool onLaunched() override { return true; }
    void onBackground() override {
        calls.push_back("background");
        eng::Director::instance().stopAnimation();
    }
    void onForeground() override {
        calls.push_back("foreground");
        eng::Director::instance().startAnimation();
    }
};

class RunnerCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director::instance().reset();
        eng::View* view = eng::makePlainView("runner");
        view->setFrameSize(2048, 1536);
        view->setDesignResolutionSize(1024, 768, eng::View::Policy::ExactFit);
        eng::Director::instance().setView(view);
        eng::Scene* scene = eng::Scene::create();
        scene->setName("Home");
        eng::Layer* layer = eng::Layer::create();
        scene->addChild(layer);
        auto* l = eng::TouchListener::create();
        auto note = [this](const char* what, eng::Touch* t) {
            touches.push_back({what, t->location(), eng::Director::instance().frameIndex()});
        };
        l->onBegan = [note](eng::Touch* t, eng::Event*) { return note("began", t), true; };
        l->onMoved = [note](eng::Touch* t, eng::Event*) { note("moved", t); };
        l->onEnded = [note](eng::Touch* t, eng::Event*) { note("ended", t); };
        eng::Director::instance().eventDispatcher().addListener(l, layer);
        eng::Director::instance().runWithScene(scene);
        auto backend = std::make_unique<OutputBackend>();
        backend->resumes = &resumes;
        recorder = backend.get();
        eng::Audio::instance().setBackend(std::move(backend));
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::Audio::instance().setBackend(nullptr);
    }

    // Runs a script; returns its exit code.
    int run(const char* text) {
        headless::ParseError err;
        auto script = headless::parseScript("s.txt", text, err);
        EXPECT_TRUE(script) << err.message;
        if (!script) return -1;
        return runner.run(&*script);
    }
    long long framesRun() const { return std::llround(runner.now() * 60.0); }

    struct Seen {
        std::string what;
        eng::Vec2 at;
        uint64_t frame;
    };
    std::vector<Seen> touches;
    int resumes = 0;
    OutputBackend* recorder = nullptr;
    headless::Options options;
    headless::Trace trace;
    headless::Runner runner{options, trace};
};

TEST_F(RunnerCommands, EachCommandTakesItsFrames) {
    struct Case {
        const char* script;
        long long frames;
    };
    const Case cases[] = {
        {"wait 0.5\n", 30},
        {"wait 0.004\n", 0},
        {"tap 10 10\n", 2},
        {"down 1 1\nmove 2 2\nup 2 2\n", 3},
        {"drag 0 0 60 30 0.1\n", 8},
        {"drag 0 0 60 30 0\n", 3},
        {"back\n", 1},
        {"expect-scene Home\n", 0},
        {"wait-scene Home 5\n", 0},
        {"quit\nwait 10\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TearDown();
        SetUp();
        const long long before = framesRun();
        EXPECT_EQ(run(c.script), headless::kOk);
        EXPECT_EQ(framesRun() - before, c.frames);
    }
}

// A drag's moves are spread along the line, one per frame, the last on the end point, and every
// event arrives in the frame of its command.
TEST_F(RunnerCommands, DragDeliversOneEventPerFrameAlongTheLine) {
    ASSERT_EQ(run("drag 0 0 60 30 0.05\n"), headless::kOk);
    ASSERT_EQ(touches.size(), 5u);
    const char* phases[] = {"began", "moved", "moved", "moved", "ended"};
    const eng::Vec2 points[] = {{0, 0}, {20, 10}, {40, 20}, {60, 30}, {60, 30}};
    for (size_t i = 0; i < touches.size(); ++i) {
        EXPECT_EQ(touches[i].what, phases[i]) << i;
        EXPECT_NEAR(touches[i].at.x, points[i].x, 1e-3) << i;
        EXPECT_NEAR(touches[i].at.y, points[i].y, 1e-3) << i;
        EXPECT_EQ(touches[i].frame, i + 1) << i;
    }
}

// Background and foreground reach the application and pause the sound output around it, while
// the runner's clock goes on through the frames the game skips.
TEST_F(RunnerCommands, BackgroundPausesOutputAndTheClockKeepsCounting) {
    LifecycleApp app;
    ASSERT_EQ(run("background\nwait 1\n"), headless::kOk);
    EXPECT_EQ(app.calls, std::vector<std::string>{"background"});
    EXPECT_EQ(recorder->outputSuspensions(), 1);
    EXPECT_EQ(resumes, 0);
    EXPECT_EQ(eng::Director::instance().frameIndex(), 0u);
    EXPECT_EQ(framesRun(), 61);

    ASSERT_EQ(run("foreground\nwait-scene Other 0.1\n"), headless::kCheckFailed);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(eng::Director::instance().frameIndex(), 1u + 6u);
    EXPECT_TRUE(recorder->events().empty()) << "the game's sound state is untouched";
}

}  // namespace
