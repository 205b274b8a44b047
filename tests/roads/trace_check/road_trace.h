#pragma once

#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace road {

// A value an integer key must be given while a scene runs (a popup over it counts as that scene).
struct ExpectedWrite {
    std::string scene;
    int value = 0;
};

// What a road must show in its trace.
struct RoadExpectation {
    // The scenes run or replaced in turn, from the first.
    std::vector<std::string> scenes;
    // The scenes pushed over the play, in turn; each must pop back before the next.
    std::vector<std::string> popups;
    // The key whose writes are checked one by one, and each of its writes in turn; every write
    // must be flushed before the scene changes.
    std::string unlockKey;
    std::vector<ExpectedWrite> unlocks;
    // Counter keys and the value each must hold last; any other key with one of the prefixes that
    // is written at all is a fault.
    std::map<std::string, int> counters;
    std::vector<std::string> counterPrefixes;
    // Scenes where no looping sound may still play once they have started, nor when they end.
    std::vector<std::string> quietScenes;
    // The host showed at least one native-ad popup and one interstitial.
    bool adsShown = false;
};

// One row of the dinosaur table: what the road of that dinosaur shows from its sub-level chooser
// back to the dinosaur list.
struct Dinosaur {
    int number = 0;
    std::string excavation;
    std::string treatment;
    std::vector<std::string> popups;  // pushed by the treatment, in turn
};

// Reads the table: one dinosaur a line, "N EXCAVATION TREATMENT [POPUP...]" ("-" for no popup),
// "#" starts a comment. A bad line is reported in `problems`.
std::map<int, Dinosaur> readDinosaurs(std::istream& in, std::vector<std::string>& problems);

// Dinosaur numbers written as "2", "1-4" or "1,3,5-7"; nullopt when the text is not such a list.
std::optional<std::vector<int>> parseDinosaurList(const std::string& text);

// The road from launch through the menus and then each dinosaur in turn, back to the list each
// time; no looping sound may play on a menu or a loading screen. `open` is the "OpenLevelNo" of the store the
// road starts from; none for a fresh store, which the first launch fills with 1.
struct RoadPlan {
    std::vector<int> dinosaurs;
    std::optional<int> open;
    bool ads = false;
};
RoadExpectation expectRoad(const std::map<int, Dinosaur>& table, const RoadPlan& plan,
                           std::vector<std::string>& problems);

// Reads a JSON Lines trace; a line that is not a JSON object is reported in `problems`.
std::vector<nlohmann::json> readTrace(std::istream& in, std::vector<std::string>& problems);

// Every way the trace departs from the expectation, one line each; empty when the road held.
std::vector<std::string> checkRoad(const std::vector<nlohmann::json>& events,
                                   const RoadExpectation& expected);

}  // namespace road
