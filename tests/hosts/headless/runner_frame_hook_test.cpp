// A host that shows the runner's frames itself (the desktop replaying a script) hooks into every
// frame and may end the run early.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "eng/director.h"
#include "eng/layer.h"
#include "eng/scene.h"
#include "eng/view.h"
#include "runner.h"
#include "script.h"

namespace {

// Sets up a director with one named, otherwise empty scene, so the frames counted come from the
// script's commands alone. The hook must be set before run(), which plays the whole script before
// it returns.
class RunnerFrameHook : public ::testing::Test {
  protected:
    void SetUp() override {
        // The director is shared by the whole process; a scene or frame count from an earlier test
        // must not remain.
        eng::Director::instance().reset();
        eng::View* view = eng::makePlainView("hook");
        view->setFrameSize(1024, 768);
        view->setDesignResolutionSize(1024, 768, eng::View::Policy::ExactFit);
        eng::Director::instance().setView(view);
        eng::Scene* scene = eng::Scene::create();
        scene->setName("Home");
        scene->addChild(eng::Layer::create());
        eng::Director::instance().runWithScene(scene);
    }
    void TearDown() override { eng::Director::instance().reset(); }

    int run(const char* text) {
        headless::ParseError err;
        auto script = headless::parseScript("s.txt", text, err);
        EXPECT_TRUE(script) << err.message;
        // A script that does not parse is never run and gives -1.
        return script ? runner.run(&*script) : -1;
    }

    headless::Options options;
    headless::Trace trace;
    // Built from the two members above, so it has to stay declared after them.
    headless::Runner runner{options, trace};
};

TEST_F(RunnerFrameHook, SeesEveryFrameAfterItRan) {
    std::vector<uint64_t> seen;
    runner.setFrameHook([&] {
        seen.push_back(eng::Director::instance().frameIndex());
        return true;
    });
    const uint64_t first = eng::Director::instance().frameIndex();
    ASSERT_EQ(run("wait 0.05\ntap 5 5\nexpect-scene Home\n"), headless::kOk);
    // The wait takes 0.05 * 60 = 3 frames, the tap 2 and the check none.
    ASSERT_EQ(seen.size(), 5u);
    // The hook reads an index that has already moved on, so its first value is first + 1 and not
    // first.
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], first + i + 1) << i;
}

// Ending inside a wait skips the rest of it and every later command, even a failing check.
TEST_F(RunnerFrameHook, ReturningFalseEndsTheRunThere) {
    int frames = 0;
    // The fourth call returns false, well inside the 60 frames of the first wait.
    runner.setFrameHook([&] { return ++frames < 4; });
    EXPECT_EQ(run("wait 1\nexpect-scene Elsewhere\nwait 1\n"), headless::kOk);
    EXPECT_EQ(frames, 4);
    // The clock stops with the run at 4 / 60 s; rounding takes out the floating-point error of the
    // sum.
    EXPECT_EQ(std::llround(runner.now() * 60), 4);
}

TEST_F(RunnerFrameHook, ReturningFalseEndsAWaitForAScene) {
    int frames = 0;
    runner.setFrameHook([&] { return ++frames < 2; });
    // No scene of this name ever runs. Letting the wait time out would fail the check, but an end
    // asked for by the host counts as success.
    EXPECT_EQ(run("wait-scene Elsewhere 1\nwait 1\n"), headless::kOk);
    EXPECT_EQ(frames, 2);
}

TEST_F(RunnerFrameHook, ShotsWithoutAFolderAreSkipped) {
    const auto cwd = std::filesystem::current_path();
    const auto dir =
        std::filesystem::temp_directory_path() / ("runner-frame-hook-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A picture saved without a folder would land in the current one, so the test moves to an
    // empty folder of its own where it would be noticed.
    std::filesystem::current_path(dir);
    EXPECT_EQ(run("shot probe\n"), headless::kOk);
    EXPECT_FALSE(std::filesystem::exists(dir / "probe.png"));
    // Go back before deleting, so the process is not left in a folder that no longer exists.
    std::filesystem::current_path(cwd);
    std::filesystem::remove_all(dir);
}

}  // namespace
