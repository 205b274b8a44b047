/*
 * Checks how the desktop's command line treats a request to replay a script. Each case goes
 * through parse(), which builds an argument list like the one main() gets and returns either the
 * options or nothing plus an error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop_options.h"

namespace {

constexpr uint64_t kClockSeed = 987654321;

std::optional<desktop::Options> parse(std::vector<std::string> args, std::string& error) {
    // Inserted before the pointers are collected, because growing the vector afterwards would
    // leave them dangling.
    args.insert(args.begin(), "game-desktop");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return desktop::parseOptions(int(argv.size()), argv.data(), kClockSeed, error);
}

// A replay starts as the runner's runs do, so the script meets the game it was written against.
TEST(DesktopDemoOptions, AReplayStartsFromAFreshStoreAndTheRunnersSeed) {
    std::string error;
    const auto o = parse({"--demo", "road.txt", "--device", "800x600"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->demo, "road.txt");
    EXPECT_TRUE(o->store.empty());
    // Seed 1 replaces the clock's seed, but only as a default: an explicit --seed or --store still
    // wins, wherever it stands.
    EXPECT_EQ(o->seed, 1u);
    EXPECT_EQ(o->deviceWidth, 800);

    const auto given = parse({"--seed", "7", "--demo", "road.txt", "--store", "/tmp/s.json"}, error);
    ASSERT_TRUE(given) << error;
    EXPECT_EQ(given->seed, 7u);
    EXPECT_EQ(given->store, "/tmp/s.json");
}

TEST(DesktopDemoOptions, ADemoWithoutItsScriptIsRefused) {
    // The script is missing at the end of the line, given as an empty string, or missing after
    // another option.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--demo"}, {"--demo", ""}, {"--seed", "3", "--demo"}}) {
        std::string error;
        EXPECT_FALSE(parse(args, error));
        EXPECT_NE(error.find("--demo"), std::string::npos) << error;
    }
}

}  // namespace
