/*
 * Checks the desktop's command line: the defaults, the values that replace them, the lines it
 * refuses and the place of the store file. The cases go through parse(), which passes a fixed
 * number as the clock's seed so that the default seed can be recognised. A refusal shows as an
 * empty result together with an error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "desktop_options.h"

namespace {

constexpr uint64_t kClockSeed = 987654321;

std::optional<desktop::Options> parse(std::vector<std::string> args, std::string& error) {
    // The list is taken by value because argv points into its strings, which must stay writable
    // and alive during the call.
    args.insert(args.begin(), "game-desktop");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return desktop::parseOptions(int(argv.size()), argv.data(), kClockSeed, error);
}

TEST(DesktopOptions, DefaultsDifferFromTheRunnersWhereAWindowNeedsIt) {
    std::string error;
    const auto o = parse({}, error);
    ASSERT_TRUE(o) << error;
    // The device is the runner's; the window, not the frame, is fitted to the screen.
    EXPECT_EQ(o->deviceWidth, 2048);
    EXPECT_EQ(o->deviceHeight, 1536);
    EXPECT_EQ(o->seed, kClockSeed);
    EXPECT_EQ(o->seconds, 0);
    EXPECT_FALSE(o->store.empty());
    // Only the file name is compared, since the folder depends on the user's environment.
    EXPECT_EQ(std::filesystem::path(o->store).filename(), "store.json");
}

TEST(DesktopOptions, GivenValuesWin) {
    std::string error;
    const auto o = parse({"--device", "800x600", "--seed", "0", "--store", "/tmp/s.json", "--seconds", "3",
                          "--assets", "/a", "--host", "/h.json", "--trace", "-"},
                         error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->deviceWidth, 800);
    EXPECT_EQ(o->deviceHeight, 600);
    // Zero is a seed like any other and must not be taken for "not given".
    EXPECT_EQ(o->seed, 0u);
    EXPECT_EQ(o->store, "/tmp/s.json");
    EXPECT_EQ(o->seconds, 3);
    EXPECT_EQ(o->assets, "/a");
    EXPECT_EQ(o->host, "/h.json");
    EXPECT_EQ(o->trace, "-");
}

TEST(DesktopOptions, RejectsBadAndRunnerOnlyOptions) {
    // In order: a size without a height, a negative seed, two options that only the runner knows,
    // an unknown one, and one without its value.
    const std::vector<std::vector<std::string>> bad = {
        {"--device", "800"}, {"--seed", "-1"},      {"--script", "road.txt"},
        {"--shots", "dir"},  {"--frobnicate", "1"}, {"--store"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(DesktopOptions, StoreLivesInTheUsersDataFolder) {
    // The arguments are XDG_DATA_HOME and HOME, and the first usable one wins.
    EXPECT_EQ(desktop::defaultStorePath("/xdg", "/home/p"), "/xdg/brimvale/store.json");
    EXPECT_EQ(desktop::defaultStorePath(nullptr, "/home/p"), "/home/p/.local/share/brimvale/store.json");
    // A relative XDG_DATA_HOME is invalid and ignored.
    EXPECT_EQ(desktop::defaultStorePath("rel", "/home/p"), "/home/p/.local/share/brimvale/store.json");
    // With both empty the store falls back to the temporary folder.
    const std::string fallback = desktop::defaultStorePath("", "");
    EXPECT_EQ(fallback, (std::filesystem::temp_directory_path() / "brimvale" / "store.json").string());
}

}  // namespace
