#pragma once

#include <istream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace road {

// What a road must show in its trace.
struct RoadExpectation {
    // The scenes run or replaced in turn, from the first.
    std::vector<std::string> scenes;
    // The scenes pushed over the play, in turn; each must pop back before the next.
    std::vector<std::string> popups;
    // Integer keys and the value each must hold last.
    std::vector<std::pair<std::string, int>> storedInts;
    // The key among them that must be flushed after its last write.
    std::string flushedKey;
    // The host showed at least one native-ad popup and one interstitial.
    bool adsShown = false;
};

// Reads a JSON Lines trace; a line that is not a JSON object is reported in `problems`.
std::vector<nlohmann::json> readTrace(std::istream& in, std::vector<std::string>& problems);

// Every way the trace departs from the expectation, one line each; empty when the road held.
std::vector<std::string> checkRoad(const std::vector<nlohmann::json>& events,
                                   const RoadExpectation& expected);

}  // namespace road
