// Runs the runner binary on small scripts against its stand-in application and checks the
// trace it writes and the exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/image.h"
#include "eng/png.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int code = -1;
    std::vector<nlohmann::json> trace;
    std::string err;
};

class RunnerRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("runner-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    RunResult run(const std::string& script, const std::string& extra = "") {
        const fs::path scriptFile = dir_ / "script.txt";
        std::ofstream(scriptFile) << script;
        const fs::path trace = dir_ / "trace.jsonl", err = dir_ / "err.txt";
        const std::string cmd = std::string(GAME_HEADLESS_BIN) + " --script " + scriptFile.string() +
                                " --trace " + trace.string() + " --shots " + (dir_ / "shots").string() + " " +
                                extra + " 2>" + err.string();
        RunResult r;
        const int status = std::system(cmd.c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) r.trace.push_back(nlohmann::json::parse(line));
        std::stringstream e;
        e << std::ifstream(err).rdbuf();
        r.err = e.str();
        return r;
    }

    static std::vector<nlohmann::json> events(const RunResult& r, const std::string& ev) {
        std::vector<nlohmann::json> out;
        for (const auto& e : r.trace)
            if (e["ev"] == ev) out.push_back(e);
        return out;
    }

    fs::path dir_;
};

}  // namespace

TEST_F(RunnerRun, ScriptDrivesScenesAndTheTraceRecordsThem) {
    const RunResult r =
        run("wait 0.5\n"
            "expect-scene RunnerHomeLayer\n"
            "tap-sprite runner_target.png\n"
            "wait-scene RunnerSecondLayer 2\n"
            "back\n"
            "wait 0.1\n"
            "expect-scene RunnerPopupLayer\n"
            "shot popup\n"
            "tap 512 384\n"
            "wait 0.1\n"
            "expect-scene RunnerSecondLayer\n");
    ASSERT_EQ(r.code, 0) << r.err;

    const auto scenes = events(r, "scene");
    ASSERT_EQ(scenes.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> expect = {{"run", "RunnerHomeLayer"},
                                                                     {"replace", "RunnerSecondLayer"},
                                                                     {"push", "RunnerPopupLayer"},
                                                                     {"pop", "RunnerSecondLayer"}};
    for (size_t i = 0; i < expect.size(); ++i) {
        EXPECT_EQ(scenes[i]["op"], expect[i].first);
        EXPECT_EQ(scenes[i]["name"], expect[i].second);
    }
    EXPECT_EQ(scenes[2]["depth"], 2);

    // The tap landed on the target's centre in design units, and the replace came 0.5 s after it.
    const auto touches = events(r, "touch");
    ASSERT_GE(touches.size(), 2u);
    EXPECT_EQ(touches[0]["phase"], "began");
    EXPECT_FLOAT_EQ(touches[0]["x"].template get<float>(), 700);
    EXPECT_FLOAT_EQ(touches[0]["y"].get<float>(), 400);
    EXPECT_NEAR(scenes[1]["t"].get<double>() - touches[1]["t"].get<double>(), 0.5, 1e-3);

    const auto store = events(r, "store");
    ASSERT_EQ(store.size(), 2u);
    EXPECT_EQ(store[0]["op"], "set_int");
    EXPECT_EQ(store[0]["key"], "RunnerTaps");
    EXPECT_EQ(store[1]["op"], "flush");
    EXPECT_EQ(events(r, "key").size(), 1u);
    EXPECT_TRUE(fs::exists(dir_ / "shots" / "popup.png"));
}

TEST_F(RunnerRun, ExitCodesForBadInputAndFailedChecks) {
    struct Case {
        const char* script;
        int code;
        const char* message;
    } cases[] = {
        {"wait 1\nfly 2\n", 2, "script.txt:2: unknown command 'fly'"},
        {"expect-scene Main_Screen\n", 3,
         "script.txt:1: expect-scene: expected Main_Screen, running RunnerHomeLayer"},
        {"wait-scene Nowhere 0.2\n", 3, "script.txt:1: wait-scene: Nowhere not reached"},
        {"tap-sprite nothing.png\n", 3, "nothing.png"},
        {"wait 0.1\ntap-sprite runner_target.png 2\n", 3, "runner_target.png"},
    };
    for (const auto& c : cases) {
        const RunResult r = run(c.script);
        EXPECT_EQ(r.code, c.code) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(RunnerRun, BadOptionsAndHostFilesExitTwo) {
    EXPECT_EQ(run("wait 0\n", "--device 12").code, 2);
    const fs::path host = dir_ / "host.json";
    std::ofstream(host) << "{ \"org/x/A\": { \"m\": ";
    const RunResult r = run("wait 0\n", "--host " + host.string());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("host.json"), std::string::npos) << r.err;
}

TEST_F(RunnerRun, StoreFileCarriesValuesToTheNextRun) {
    const std::string store = "--store " + (dir_ / "store.json").string();
    ASSERT_EQ(run("tap 700 400\n", store).code, 0);
    const RunResult second = run("tap 700 400\n", store);
    ASSERT_EQ(second.code, 0) << second.err;
    const auto sets = events(second, "store");
    ASSERT_FALSE(sets.empty());
    EXPECT_EQ(sets[0]["value"], 2);
}

// Two screenshots a quarter second apart on the second screen: the dinosaur has moved and the
// emitter has painted particles.
TEST_F(RunnerRun, ShotsShowTheSkeletonAnimatingAndParticlesBurning) {
    const RunResult r =
        run("tap 700 400\n"
            "wait-scene RunnerSecondLayer 2\n"
            "wait 0.5\n"
            "shot first\n"
            "wait 0.25\n"
            "shot second\n",
            "--device 1024x768");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto first = eng::readPng((dir_ / "shots" / "first.png").string());
    const auto second = eng::readPng((dir_ / "shots" / "second.png").string());
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->width(), 1024);
    ASSERT_EQ(second->width(), 1024);
    auto changedIn = [&](int x0, int y0, int x1, int y1) {
        int changed = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (first->row(y)[x] != second->row(y)[x]) ++changed;
        return changed;
    };
    // Screen rows run top-down: the dinosaur stands near the bottom right, the emitter top left.
    EXPECT_GT(changedIn(500, 400, 900, 768), 200);
    EXPECT_GT(changedIn(200, 60, 400, 260), 50);
}

// Sounds reach the trace with their fields, times are rounded to 1e-4, the runner's clock keeps
// counting in the background, and quit ends the run at once.
TEST_F(RunnerRun, SoundsLifecycleAndQuitInTheTrace) {
    const RunResult r =
        run("tap 700 400\n"
            "background\n"
            "wait 1\n"
            "foreground\n"
            "quit\n"
            "wait 5\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto sounds = events(r, "sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["op"], "music_play");
    EXPECT_EQ(sounds[0]["file"], "runner_music.mp3");
    EXPECT_EQ(sounds[0]["value"], 1);
    EXPECT_EQ(sounds[1]["op"], "play");
    EXPECT_EQ(sounds[1]["file"], "runner_tap.mp3");
    EXPECT_EQ(sounds[1]["id"], 1);
    EXPECT_EQ(sounds[1]["value"], 0);

    double last = 0;
    for (const auto& e : r.trace) {
        const double t = e["t"].get<double>();
        EXPECT_NEAR(t * 1e4, std::round(t * 1e4), 1e-6) << e.dump();
        EXPECT_GE(t, last) << e.dump();
        last = t;
    }
    EXPECT_LT(last, 1.2) << "nothing after quit";
    // The replace due 0.5 s after the tap never came: the game's frames stood still in the
    // background although the runner's clock went on.
    const auto scenes = events(r, "scene");
    ASSERT_EQ(scenes.size(), 1u);
}

TEST_F(RunnerRun, WithoutAScriptTheGameRunsForTheGivenSeconds) {
    const fs::path trace = dir_ / "trace.jsonl";
    const std::string cmd = std::string(GAME_HEADLESS_BIN) + " --seconds 0.5 --trace " + trace.string();
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(trace);
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
        EXPECT_LE(nlohmann::json::parse(line)["t"].get<double>(), 0.5);
        ++lines;
    }
    EXPECT_GT(lines, 0);
}

// Each touch says its finger and whether the game took it; going to the background cancels the
// finger held down (the game hears it before it stops), and touches while there are dropped.
TEST_F(RunnerRun, TouchesSayTheirFingerAndWhetherTheyWereDelivered) {
    const RunResult r = run("down 700 400\nbackground\ntap 10 10\nforeground\nup 700 400\nback\n");
    ASSERT_EQ(r.code, 0) << r.err;
    struct Seen {
        std::string phase;
        double x;
        bool delivered;
    };
    const std::vector<Seen> expected = {{"began", 700, true},
                                        {"cancelled", 700, true},
                                        {"began", 10, false},
                                        {"ended", 10, false},
                                        {"ended", 700, true}};
    const auto touches = events(r, "touch");
    ASSERT_EQ(touches.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(touches[i]["phase"], expected[i].phase);
        EXPECT_EQ(touches[i]["x"], expected[i].x);
        EXPECT_EQ(touches[i]["id"], 0);
        EXPECT_EQ(touches[i]["delivered"], expected[i].delivered);
    }
    const auto keys = events(r, "key");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0]["delivered"], true);
    // The tap on the target was cancelled, so the game never counted it.
    EXPECT_TRUE(events(r, "store").empty());
    const auto memory = events(r, "memory");
    ASSERT_EQ(memory.size(), 1u);
    EXPECT_GT(memory[0]["peak_kb"].get<long>(), 0);
}

// The same seed plays the same; another seed plays otherwise. Ten minutes of play hold every
// kind of input a child gives: a second finger, back keys, trips to the background that cancel
// a held finger, drags that leave the screen.
TEST_F(RunnerRun, MonkeyPlaysEveryKindOfInputTheSameForTheSameSeed) {
    auto inputs = [](const RunResult& r) {
        std::vector<std::string> out;
        for (const auto& e : r.trace)
            if (e["ev"] == "touch" || e["ev"] == "key") out.push_back(e.dump());
        return out;
    };
    const RunResult a = run("monkey 600\n", "--seed 5");
    const RunResult b = run("monkey 600\n", "--seed 5");
    const RunResult c = run("monkey 600\n", "--seed 6");
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(inputs(a), inputs(b));
    EXPECT_NE(inputs(a), inputs(c));

    int secondFinger = 0, cancelled = 0, offScreen = 0;
    for (const auto& t : events(a, "touch")) {
        secondFinger += t["id"] != 0;
        cancelled += t["phase"] == "cancelled";
        const double x = t["x"], y = t["y"];
        offScreen += x < 0 || y < 0 || x > 1024 || y > 768;
    }
    EXPECT_GT(secondFinger, 0);
    EXPECT_GT(cancelled, 0);
    EXPECT_GT(offScreen, 0);
    EXPECT_GT(events(a, "key").size(), 0u);
    const auto phases = events(a, "monkey");
    ASSERT_EQ(phases.size(), 2u);
    EXPECT_EQ(phases[0]["op"], "play");
    EXPECT_EQ(phases[1]["op"], "played");
    EXPECT_GE(phases[1]["t"].get<double>() - phases[0]["t"].get<double>(), 600);
}
