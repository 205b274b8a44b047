/*
 * Checks how the dinosaur table and lists are read and which road is expected from them. The tests
 * of the road share one small table, parsed anew by table() on each call, and plan() builds the
 * input for expectRoad. Scenes, popups and counters are compared whole, so an extra entry fails
 * just as a missing one does. The unlock cases start from values of "OpenLevelNo" below, at and
 * above the dinosaur played.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "road_trace.h"

namespace {

using road::Dinosaur;

// Dinosaurs 12 and 13 stand at the end of the unlocking, where 12 still opens one more and 13 does
// not. The comments and the "-" check what the reader has to skip.
const char* kTable = R"(# dinosaur excavation treatment popups
1   Dig_A   Treat_1  Pop_A Pop_B   # two popups
2   Dig_B   Treat_2  -
12  Dig_A   Treat_12 Pop_C
13  Dig_B   Treat_13 -
)";

std::map<int, Dinosaur> table() {
    std::istringstream in(kTable);
    std::vector<std::string> problems;
    auto t = road::readDinosaurs(in, problems);
    EXPECT_TRUE(problems.empty());
    return t;
}

// Leaving open out means a fresh store, for which expectRoad adds a first write of 1.
road::RoadPlan plan(std::vector<int> dinosaurs, std::optional<int> open = std::nullopt, bool ads = false) {
    return {.dinosaurs = std::move(dinosaurs), .open = open, .ads = ads};
}

std::vector<std::string> scenesOf(std::initializer_list<const char*> names) {
    return {names.begin(), names.end()};
}

TEST(RoadPlan, TheTableGivesEachDinosaurItsScenesAndPopups) {
    const auto t = table();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t.at(1).excavation, "Dig_A");
    EXPECT_EQ(t.at(1).treatment, "Treat_1");
    EXPECT_EQ(t.at(1).popups, scenesOf({"Pop_A", "Pop_B"}));
    EXPECT_TRUE(t.at(2).popups.empty());
}

TEST(RoadPlan, BadTableLinesAreNamed) {
    std::istringstream in("1 Dig_A\nx Dig_A Treat\n2 Dig_A Treat\n2 Dig_B Treat\n");
    std::vector<std::string> problems;
    const auto t = road::readDinosaurs(in, problems);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("line 1"), std::string::npos);
    EXPECT_NE(problems[1].find("line 2"), std::string::npos);
    EXPECT_NE(problems[2].find("line 4: dinosaur 2 twice"), std::string::npos);
    // The first row of a repeated dinosaur stays, so Dig_B is not taken over.
    EXPECT_EQ(t.at(2).excavation, "Dig_A");
}

TEST(RoadPlan, DinosaurListsReadOneNumberRangesAndCommas) {
    EXPECT_EQ(road::parseDinosaurList("4"), std::vector<int>({4}));
    EXPECT_EQ(road::parseDinosaurList("1-3"), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(road::parseDinosaurList("1,3-4,13"), std::vector<int>({1, 3, 4, 13}));
    // These fail on different grounds: no text, a letter, a range running down, a comma at the
    // end, a range with no start, a second dash and a blank.
    for (const char* bad : {"", "a", "3-1", "1,", "-2", "1--2", "1 2"})
        EXPECT_FALSE(road::parseDinosaurList(bad)) << bad;
}

TEST(RoadPlan, AFreshRoadOfTwoDinosaursOpensOneMoreAfterEach) {
    std::vector<std::string> problems;
    const auto x = road::expectRoad(table(), plan({1, 2}), problems);
    EXPECT_TRUE(problems.empty());
    // Three scenes up to the list and then eight for each dinosaur, 19 in all.
    EXPECT_EQ(x.scenes, scenesOf({"loading_screen", "Main_Screen", "LevelScreenScrollNew",  //
                                  "subLevelScreen", "Dig_A", "Loading_AD", "Jigsaw_puzzle", "Loading_AD",
                                  "Treat_1", "Loading_AD", "LevelScreenScrollNew",  //
                                  "subLevelScreen", "Dig_B", "Loading_AD", "Jigsaw_puzzle", "Loading_AD",
                                  "Treat_2", "Loading_AD", "LevelScreenScrollNew"}));
    // Both come from dinosaur 1; the "-" of dinosaur 2 adds none.
    EXPECT_EQ(x.popups, scenesOf({"Pop_A", "Pop_B"}));
    EXPECT_EQ(x.unlockKey, "OpenLevelNo");
    // One write from the first launch and one from each treatment. ASSERT_EQ ends the test if the
    // count differs, before the entries are indexed.
    ASSERT_EQ(x.unlocks.size(), 3u);
    EXPECT_EQ(x.unlocks[0].scene, "");  // the first launch stores 1 before any scene runs
    EXPECT_EQ(x.unlocks[0].value, 1);
    EXPECT_EQ(x.unlocks[1].scene, "Treat_1");
    EXPECT_EQ(x.unlocks[1].value, 2);
    EXPECT_EQ(x.unlocks[2].scene, "Treat_2");
    EXPECT_EQ(x.unlocks[2].value, 3);
    const std::map<std::string, int> counters = {
        {"LevelPlay1", 1},     {"LevelPlay2", 1},     {"SubLevel1Play1", 1}, {"SubLevel1Play2", 1},
        {"SubLevel1Play3", 1}, {"SubLevel1Play4", 1}, {"SubLevel2Play1", 1}, {"SubLevel2Play2", 1},
        {"SubLevel2Play3", 1}, {"SubLevel2Play4", 1}};
    EXPECT_EQ(x.counters, counters);
    EXPECT_EQ(x.quietScenes, scenesOf({"loading_screen", "Main_Screen", "LevelScreenScrollNew",
                                       "subLevelScreen", "Loading_AD"}));
    EXPECT_FALSE(x.adsShown);
}

// What a treatment stores, by the dinosaur played and the "OpenLevelNo" the store starts with.
TEST(RoadPlan, OnlyATreatmentAtOrAboveTheOpenDinosaurOpensOneMoreAndTheLastOpensNothing) {
    // A write is expected when the dinosaur is below 13 and not below open, and its value is open
    // + 1: dinosaur 12 with open at 3 stores 4, not 13.
    const struct {
        int dinosaur;
        int open;
        int stored;  // 0: nothing stored
    } cases[] = {{2, 2, 3}, {2, 1, 2}, {1, 2, 0}, {12, 12, 13}, {12, 3, 4}, {13, 13, 0}, {13, 5, 0}};
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        const auto x = road::expectRoad(table(), plan({c.dinosaur}, c.open), problems);
        EXPECT_TRUE(problems.empty());
        if (c.stored == 0) {
            EXPECT_TRUE(x.unlocks.empty()) << c.dinosaur << " from " << c.open;
        } else {
            ASSERT_EQ(x.unlocks.size(), 1u) << c.dinosaur << " from " << c.open;
            EXPECT_EQ(x.unlocks[0].value, c.stored) << c.dinosaur << " from " << c.open;
            EXPECT_EQ(x.unlocks[0].scene, "Treat_" + std::to_string(c.dinosaur));
        }
    }
}

TEST(RoadPlan, ADinosaurMissingFromTheTableIsNamed) {
    std::vector<std::string> problems;
    // Dinosaur 7 is passed over with one message, and asking for ads adds none.
    road::expectRoad(table(), plan({1, 7}, std::nullopt, true), problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "dinosaur 7 is not in the dinosaur table");
}

}  // namespace
