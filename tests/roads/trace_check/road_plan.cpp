/*
 * Reads the dinosaur table and the list of dinosaurs to play, and works out what a trace of that
 * road must show. Rows from readDinosaurs are looked up by expectRoad, which walks plan.dinosaurs
 * in order and appends scenes, popups, unlocks and counters, so the order of the plan is the order
 * expected. Table lines and dinosaurs that cannot be used are added to the caller's problems and
 * passed over, while a malformed list gives nullopt as a whole.
 */
#include <sstream>

#include "road_trace.h"

namespace road {

namespace {

constexpr int kLastDinosaur = 13;  // finishing it opens nothing more
constexpr int kSubLevels = 4;      // excavation, jigsaw, treatment, back to the list

// Takes one to three digits and nothing else, so std::stoi can neither throw nor overflow; on
// failure out keeps its value.
bool wholeNumber(const std::string& text, int& out) {
    if (text.empty() || text.size() > 3) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::stoi(text);
    return true;
}

}  // namespace

std::map<int, Dinosaur> readDinosaurs(std::istream& in, std::vector<std::string>& problems) {
    std::map<int, Dinosaur> table;
    std::string line;
    // n counts blank and comment lines too, so a message gives the line's number in the file.
    for (int n = 1; std::getline(in, line); ++n) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string number;
        if (!(words >> number)) continue;
        Dinosaur d;
        if (!wholeNumber(number, d.number) || !(words >> d.excavation >> d.treatment)) {
            problems.push_back("dinosaur table line " + std::to_string(n) +
                               ": expected N EXCAVATION TREATMENT [POPUP...]");
            continue;
        }
        for (std::string popup; words >> popup;)
            if (popup != "-") d.popups.push_back(popup);
        // emplace leaves an existing row alone: of two rows for one dinosaur the first stays.
        if (!table.emplace(d.number, d).second)
            problems.push_back("dinosaur table line " + std::to_string(n) + ": dinosaur " + number +
                               " twice");
    }
    return table;
}

std::optional<std::vector<int>> parseDinosaurList(const std::string& text) {
    // std::getline drops an empty last part, so "1," would pass as "1" without this test; an empty
    // part in the middle fails in wholeNumber.
    if (text.empty() || text.back() == ',') return std::nullopt;
    std::vector<int> out;
    std::istringstream parts(text);
    for (std::string part; std::getline(parts, part, ',');) {
        const auto dash = part.find('-');
        int from = 0, to = 0;
        if (dash == std::string::npos) {
            if (!wholeNumber(part, from)) return std::nullopt;
            to = from;
        } else if (!wholeNumber(part.substr(0, dash), from) || !wholeNumber(part.substr(dash + 1), to) ||
                   to < from) {
            return std::nullopt;
        }
        for (int d = from; d <= to; ++d) out.push_back(d);
    }
    return out;
}

RoadExpectation expectRoad(const std::map<int, Dinosaur>& table, const RoadPlan& plan,
                           std::vector<std::string>& problems) {
    RoadExpectation x;
    x.scenes = {"loading_screen", "Main_Screen", "LevelScreenScrollNew"};
    x.unlockKey = "OpenLevelNo";
    x.counterPrefixes = {"LevelPlay", "SubLevel"};
    // The menus and the loading screens between the games.
    x.quietScenes = {"loading_screen", "Main_Screen", "LevelScreenScrollNew", "subLevelScreen", "Loading_AD"};
    x.adsShown = plan.ads;

    int open = plan.open.value_or(1);
    if (!plan.open) x.unlocks.push_back({"", 1});  // the first launch, before any scene
    for (int number : plan.dinosaurs) {
        const auto row = table.find(number);
        if (row == table.end()) {
            problems.push_back("dinosaur " + std::to_string(number) + " is not in the dinosaur table");
            continue;
        }
        const Dinosaur& d = row->second;
        for (const std::string& scene :
             {std::string("subLevelScreen"), d.excavation, std::string("Loading_AD"),
              std::string("Jigsaw_puzzle"), std::string("Loading_AD"), d.treatment, std::string("Loading_AD"),
              std::string("LevelScreenScrollNew")})
            x.scenes.push_back(scene);
        x.popups.insert(x.popups.end(), d.popups.begin(), d.popups.end());
        // open carries over between dinosaurs and goes up by one, whatever the number played: 12
        // with open at 3 stores 4, and a 1 played after it stores nothing, as 1 < 4.
        if (number < kLastDinosaur && number >= open) x.unlocks.push_back({d.treatment, ++open});
        // A dinosaur listed twice counts twice: "1,1" expects LevelPlay1 to end at 2.
        ++x.counters["LevelPlay" + std::to_string(number)];
        for (int s = 1; s <= kSubLevels; ++s)
            ++x.counters["SubLevel" + std::to_string(number) + "Play" + std::to_string(s)];
    }
    return x;
}

}  // namespace road
