// road-trace-check: reads the trace of a road and says what in it went wrong.
//   road-trace-check TRACE --table FILE --dinosaurs LIST [--open N] [--ads]
// LIST is the dinosaurs played in turn ("2", "1-13", "1,2,5"); --open gives the "OpenLevelNo" of
// the store the road started from (none: a fresh store); --ads asks for native ads and interstitials.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "road_trace.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: road-trace-check TRACE --table FILE --dinosaurs LIST [--open N] [--ads]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string tracePath = argv[1];
    std::string tablePath;
    road::RoadPlan plan;
    for (int i = 2; i < argc; ++i) {
        const std::string opt = argv[i];
        if (opt == "--ads") {
            plan.ads = true;
            continue;
        }
        if (i + 1 >= argc) return usage();
        const std::string value = argv[++i];
        if (opt == "--table") {
            tablePath = value;
        } else if (opt == "--dinosaurs") {
            const auto list = road::parseDinosaurList(value);
            if (!list) return usage();
            plan.dinosaurs = *list;
        } else if (opt == "--open") {
            const auto open = road::parseDinosaurList(value);
            if (!open || open->size() != 1) return usage();
            plan.open = open->front();
        } else {
            return usage();
        }
    }
    if (tablePath.empty() || plan.dinosaurs.empty()) return usage();

    std::ifstream table(tablePath), trace(tracePath);
    if (!table || !trace) {
        std::fprintf(stderr, "road-trace-check: cannot read %s\n", (table ? tracePath : tablePath).c_str());
        return 2;
    }
    std::vector<std::string> problems;
    const auto dinosaurs = road::readDinosaurs(table, problems);
    const auto expected = road::expectRoad(dinosaurs, plan, problems);
    const auto events = road::readTrace(trace, problems);
    for (const std::string& p : road::checkRoad(events, expected)) problems.push_back(p);
    for (const std::string& p : problems) std::fprintf(stderr, "%s: %s\n", tracePath.c_str(), p.c_str());
    if (!problems.empty()) return 1;
    std::printf("%s: the road held (%zu events)\n", tracePath.c_str(), events.size());
    return 0;
}
