#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace headless {

struct Options {
    std::string assets;  // empty: the repository's assets/
    std::string store;   // empty: a fresh temporary file
    std::string host;    // empty: every host method is missing
    int deviceWidth = 2048;
    int deviceHeight = 1536;
    std::string script;
    double seconds = 10;
    std::string trace;
    std::string shots;
    uint64_t seed = 1;
    int threads = 1;  // threads that draw a frame's bands (shots)
};

// Parses the command line; on a bad option returns nullopt with `error` set.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usage();

}  // namespace headless
