// road-trace-check: reads the trace of a dinosaur-1 road and says what in it went wrong.
//   road-trace-check TRACE [--ads]
#include <cstdio>
#include <cstring>
#include <fstream>

#include "road_trace.h"

namespace {

road::RoadExpectation dinosaur1Road(bool ads) {
    return {
        .scenes = {"loading_screen", "Main_Screen", "LevelScreenScrollNew", "subLevelScreen",
                   "Level_1_Digging", "Loading_AD", "Jigsaw_puzzle", "Loading_AD", "Dino_Treatment_1",
                   "Loading_AD", "LevelScreenScrollNew"},
        .popups = {"Dino_1_Germs_Kill", "Dino_1_Xray_Puzzle"},
        .storedInts = {{"OpenLevelNo", 2},
                       {"LevelPlay1", 1},
                       {"SubLevel1Play1", 1},
                       {"SubLevel1Play2", 1},
                       {"SubLevel1Play3", 1},
                       {"SubLevel1Play4", 1}},
        .flushedKey = "OpenLevelNo",
        .adsShown = ads,
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--ads") != 0)) {
        std::fprintf(stderr, "usage: road-trace-check TRACE [--ads]\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "road-trace-check: cannot read %s\n", argv[1]);
        return 2;
    }
    std::vector<std::string> problems;
    const auto events = road::readTrace(in, problems);
    for (const std::string& p : road::checkRoad(events, dinosaur1Road(argc == 3))) problems.push_back(p);
    for (const std::string& p : problems) std::fprintf(stderr, "%s: %s\n", argv[1], p.c_str());
    if (!problems.empty()) return 1;
    std::printf("%s: the road held (%zu events)\n", argv[1], events.size());
    return 0;
}
