/*
 * Turns the command line into the window's options by way of the headless runner's parser. --demo
 * is taken out first, help and the runner-only options are turned away, and the rest is parsed
 * there. Store, device size and run time are copied only if they were given, so that the window's
 * own defaults hold otherwise. A failure returns nothing and leaves its message in `error`.
 */
#include "desktop_options.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "options.h"  // the headless runner's parser

namespace desktop {

namespace {

// Runner options that have no meaning in a window.
constexpr std::array<std::string_view, 2> kRunnerOnly = {"--script", "--shots"};

bool given(int argc, char** argv, std::string_view option) {
    // Steps over option and value pairs, so a value that looks like an option is not taken for
    // one. It relies on the parser having accepted the arguments.
    for (int i = 1; i < argc; i += 2)
        if (option == argv[i]) return true;
    return false;
}

}  // namespace

const char* usage() {
    return "usage: game-desktop [--assets DIR] [--store FILE] [--host FILE] [--device WxH] [--seed N]\n"
           "                    [--trace FILE|-] [--seconds S] [--demo SCRIPT]\n";
}

std::string defaultStorePath(const char* xdgDataHome, const char* home) {
    namespace fs = std::filesystem;
    fs::path base;
    // A relative path is passed over, as the XDG base directory rules ask. With no usable one, a
    // home of /home/u gives /home/u/.local/share.
    if (xdgDataHome && *xdgDataHome == '/')
        base = xdgDataHome;
    else if (home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        base = fs::temp_directory_path();
    return (base / "brimvale" / "store.json").string();
}

std::optional<Options> parseOptions(int argc, char** argv, uint64_t clockSeed, std::string& error) {
    // --demo is the window's own; the rest goes to the runner's parser.
    std::string demo;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        // An empty script name is refused, so an empty `demo` further down means that no replay
        // was asked for. If the option is repeated, the last one counts.
        if (std::string_view(argv[i]) != "--demo") {
            rest.push_back(argv[i]);
        } else if (i + 1 < argc && *argv[i + 1] != '\0') {
            demo = argv[++i];
        } else {
            error = "option --demo needs a script file";
            return std::nullopt;
        }
    }
    argc = int(rest.size());
    // argv now points into `rest`, which must not grow from here on; there is no closing null
    // pointer, so argc alone marks the end.
    argv = rest.data();
    for (int i = 1; i < argc; ++i) {
        const std::string_view opt = argv[i];
        if (opt == "--help" || opt == "-h") {
            error = usage();
            return std::nullopt;
        }
        for (std::string_view runnerOnly : kRunnerOnly) {
            if (opt == runnerOnly) {
                error = "option " + std::string(opt) + " is only offered by game-headless";
                return std::nullopt;
            }
        }
    }
    const auto parsed = headless::parseOptions(argc, argv, error);
    if (!parsed) return std::nullopt;

    Options o;
    o.assets = parsed->assets;
    o.host = parsed->host;
    o.trace = parsed->trace;
    o.demo = demo;
    // A replay without --store keeps the default of Options and does not use the per-user file.
    if (given(argc, argv, "--store"))
        o.store = parsed->store;
    else if (demo.empty())
        o.store = defaultStorePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (given(argc, argv, "--device")) {
        o.deviceWidth = parsed->deviceWidth;
        o.deviceHeight = parsed->deviceHeight;
    }
    // A seed that was given wins. Without one, a replay takes the parser's fixed value so that it
    // draws the same random numbers each time, and normal play takes the clock's.
    o.seed = given(argc, argv, "--seed") ? parsed->seed : demo.empty() ? clockSeed : parsed->seed;
    if (given(argc, argv, "--seconds")) o.seconds = parsed->seconds;
    return o;
}

}  // namespace desktop
