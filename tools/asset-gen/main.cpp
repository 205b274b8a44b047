/*
 * Runs the subcommand named by the first argument, looked up in one table that also supplies the
 * usage text. The handler gets the arguments shifted by one, so its argv[0] is its own name and
 * its options start at index 1.
 */
#include <cstdio>
#include <cstring>

#include "commands.h"

namespace {

struct Command {
    const char* name;
    int (*run)(int, char**);
    const char* usage;
};

constexpr Command kCommands[] = {
    {"images", runImages, "images --catalog FILE --out DIR"},
    {"check", runCheck, "check --catalog FILE [--names FILE] [--placements FILE]"},
    {"particles", runParticles, "particles --out DIR"},
    {"skeletons", runSkeletons, "skeletons --out DIR"},
};

int usage() {
    std::fprintf(stderr, "usage:\n");
    for (const auto& c : kCommands) std::fprintf(stderr, "  asset-gen %s\n", c.usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    for (const auto& c : kCommands)
        if (std::strcmp(argv[1], c.name) == 0) return c.run(argc - 1, argv + 1);
    return usage();
}
