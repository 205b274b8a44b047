// Runs the game-headless binary on the real game from an empty store with the default host file
// and reads the start-up from its trace.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Returns the trace as one JSON value per line, in file order. If the trace can't be opened the
// read loop has no lines to take and the result is empty, so the test checks for that before it
// compares steps.
std::vector<json> runStartUp(const fs::path& dir) {
    const fs::path trace = dir / "trace.jsonl";
    const std::string cmd = std::string(GAME_HEADLESS_BIN) + " --host " + BRIMVALE_SOURCE_DIR +
                            "/hosts/default-host.json --store " + (dir / "store.json").string() +
                            " --seconds 1 --trace " + trace.string() + " 2>" + (dir / "err.txt").string();
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, not an exit code, so WIFEXITED has to rule out death by a
    // signal before WEXITSTATUS means anything. It is an EXPECT because the ASSERT macros need a
    // function that returns void.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::vector<json> lines;
    std::ifstream in(trace);
    // A blank or malformed line makes json::parse throw, which fails the test instead of dropping
    // the line.
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

// The start-up steps a player's device would show, as short texts in trace order.
std::vector<std::string> startUpSteps(const std::vector<json>& trace) {
    std::vector<std::string> steps;
    for (const json& e : trace) {
        const std::string ev = e["ev"];
        if (ev == "store") {
            std::string s = "store " + e["op"].get<std::string>();
            // The event is const, so [] must not be used on an absent key; a flush has none and
            // stays "store flush". dump() gives JSON text, so a bool reads true and a number reads
            // 1.
            if (e.contains("key")) s += " " + e["key"].get<std::string>() + "=" + e["value"].dump();
            steps.push_back(s);
        } else if (ev == "log" && e["tag"] == "log") {
            steps.push_back("log " + e["text"].get<std::string>());
        } else if (ev == "sound") {
            std::string s = "sound " + e["op"].get<std::string>();
            if (e.contains("file")) s += " " + e["file"].get<std::string>();
            if (e.contains("value")) s += " " + e["value"].dump();
            steps.push_back(s);
        } else if (ev == "host" && e["method"] == "isOpenFromList") {
            steps.push_back("host isOpenFromList " + e["result"].dump());
        } else if (ev == "scene") {
            steps.push_back("scene " + e["op"].get<std::string>() + " " + e["name"].get<std::string>());
        }
        // Comes after the push, so the scene step is kept as the last one and whatever the rest of
        // the second traces is left out.
        if (ev == "scene") break;
    }
    return steps;
}

TEST(HeadlessStartUp, FirstRunTraceShowsKeysFlushesLogMusicAndTheFirstScene) {
    // The process id keeps parallel runs apart, and emptying the directory means the first run
    // finds no store.
    const fs::path dir = fs::temp_directory_path() / ("app-start-up-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    const std::vector<json> trace = runStartUp(dir);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(startUpSteps(trace), (std::vector<std::string>{
                                       "store set_bool isFirst=true",
                                       "store flush",
                                       "store set_int OpenLevelNo=1",
                                       "store flush",
                                       "log Open s No 1",
                                       "sound music_play ZR_bg.mp3 1",
                                       "sound music_volume 0.2",
                                       "sound effects_volume 1.2",
                                       "host isOpenFromList 0",
                                       "scene run loading_screen",
                                   }));
    int mainLines = 0;
    // Covers the whole trace, past the first scene. The && order matters: the tag is read on log
    // events only.
    for (const json& e : trace) mainLines += e["ev"] == "log" && e["tag"] == "main";
    EXPECT_EQ(mainLines, 1);

    // A second run on the same store is a later run: nothing is written.
    const std::vector<json> again = runStartUp(dir);
    const std::vector<std::string> steps = startUpSteps(again);
    ASSERT_FALSE(steps.empty());
    // With the log line in front, no store write or flush came before it, unlike in the first run.
    EXPECT_EQ(steps.front(), "log Open s No 1");
    fs::remove_all(dir);
}

}  // namespace
