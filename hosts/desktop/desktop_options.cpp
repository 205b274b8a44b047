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
    for (int i = 1; i < argc; i += 2)
        if (option == argv[i]) return true;
    return false;
}

}  // namespace

const char* usage() {
    return "usage: game-desktop [--assets DIR] [--store FILE] [--host FILE] [--device WxH] [--seed N]\n"
           "                    [--trace FILE|-] [--seconds S]\n";
}

std::string defaultStorePath(const char* xdgDataHome, const char* home) {
    namespace fs = std::filesystem;
    fs::path base;
    if (xdgDataHome && *xdgDataHome == '/')
        base = xdgDataHome;
    else if (home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        base = fs::temp_directory_path();
    return (base / "brimvale" / "store.json").string();
}

std::optional<Options> parseOptions(int argc, char** argv, uint64_t clockSeed, std::string& error) {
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
    o.store = given(argc, argv, "--store")
                  ? parsed->store
                  : defaultStorePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (given(argc, argv, "--device")) {
        o.deviceWidth = parsed->deviceWidth;
        o.deviceHeight = parsed->deviceHeight;
    }
    o.seed = given(argc, argv, "--seed") ? parsed->seed : clockSeed;
    if (given(argc, argv, "--seconds")) o.seconds = parsed->seconds;
    return o;
}

}  // namespace desktop
