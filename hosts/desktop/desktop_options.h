#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace desktop {

struct Options {
    std::string assets;  // empty: the repository's assets/
    std::string store;   // the player's store file
    std::string host;    // empty: every host method is missing
    int deviceWidth = 2048;
    int deviceHeight = 1536;
    std::string trace;
    uint64_t seed = 0;
    double seconds = 0;  // 0: until the window is closed
    // An input script replayed in the window at the game's pace instead of the mouse; empty: none.
    std::string demo;
};

// Where the store lives when --store is not given: $XDG_DATA_HOME/brimvale/store.json, else
// ~/.local/share/brimvale/store.json, else a file in the temporary folder.
std::string defaultStorePath(const char* xdgDataHome, const char* home);

// The headless runner's options where they apply, with the desktop's own defaults: the
// player's store, a seed from the clock and no time limit. `clockSeed` is used when
// no --seed is given. With --demo FILE the replay starts as the runner does: a fresh store (the
// store path is left empty) and seed 1, unless given. On a bad option returns nullopt with
// `error` set.
std::optional<Options> parseOptions(int argc, char** argv, uint64_t clockSeed, std::string& error);
const char* usage();

}  // namespace desktop
