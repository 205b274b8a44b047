/*
 * Checks the lookups and counters behind the game's navigation: which scene opens, in what order
 * dinosaurs are listed, which slot each one gets and what is counted or reported. The table,
 * ordering, number and slot tests call plain functions with literal arguments and need no fixture.
 * The FlowTest cases go through the harness h, which holds the stored values, the host calls and
 * the scene stack. Play counts live twice, in the store and in the global arrays LevelValue and
 * SubLevelValue, so those tests compare both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "app/globals.h"
#include "flow/dino_names.h"
#include "flow/display_slots.h"
#include "flow/least_played_order.h"
#include "flow/play_counters.h"
#include "flow/remote_values.h"
#include "flow/sub_level_scene_table.h"
#include "flow_fixture.h"

namespace {

using flowtest::FlowTest;

// Sub-level 1 gives different scenes for different dinosaurs, while in sub-level 3 the scene name
// carries the dinosaur's number. Row 4 exists only with UpToList: 4/4 gives LevelScreenScrollNew
// there and null with UpToTreatment. Dinosaurs 0 and 14 and sub-levels 0 and 5 lie just outside
// the table and must give null.
TEST(SubLevelSceneTableTest, PicksTheSceneOfEachDinosaurAndSubLevel) {
    struct Case {
        int level, subLevel;
        SubLevelRows rows;
        const char* scene;  // null: nothing opens
    };
    const Case cases[] = {
        {1, 1, SubLevelRows::UpToTreatment, "Level_1_Digging"},
        {2, 1, SubLevelRows::UpToTreatment, "Level_2_Water_Catch"},
        {7, 1, SubLevelRows::UpToTreatment, "Level_3_Bone_Clean"},
        {12, 1, SubLevelRows::UpToTreatment, "Level_4_Magnify_glass"},
        {13, 1, SubLevelRows::UpToTreatment, "Level_1_Digging"},
        {6, 2, SubLevelRows::UpToTreatment, "Jigsaw_puzzle"},
        {9, 3, SubLevelRows::UpToTreatment, "Dino_Treatment_9"},
        {13, 3, SubLevelRows::UpToList, "Dino_Treatment_13"},
        {4, 4, SubLevelRows::UpToList, "LevelScreenScrollNew"},
        {4, 4, SubLevelRows::UpToTreatment, nullptr},
        {4, 5, SubLevelRows::UpToList, nullptr},
        {4, 0, SubLevelRows::UpToList, nullptr},
        {0, 1, SubLevelRows::UpToList, nullptr},
        {14, 3, SubLevelRows::UpToList, nullptr},
    };
    for (const Case& c : cases) {
        const char* got = SubLevelSceneTable(c.level, c.subLevel, c.rows);
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.subLevel));
        // A missing scene is compared as a pointer, a name by its characters, because two equal
        // literals need not share one address.
        if (!c.scene)
            EXPECT_EQ(got, nullptr);
        else
            EXPECT_STREQ(got, c.scene);
    }
}

// Covers two ways to end up without a scene. Row 4 is not in the UpToTreatment table, and row 2
// names Jigsaw_puzzle, whose factory is overridden to return null. The step afterwards would carry
// out a queued replacement, so Menu still running shows that none was queued.
TEST_F(FlowTest, OpeningARowWithoutASceneKeepsTheRunningScene) {
    start(eng::testing::StubScene::create("Menu"));
    EXPECT_FALSE(openSubLevelScene(3, 4, SubLevelRows::UpToTreatment, SceneSwap::Replace));
    h.registry().override("Jigsaw_puzzle", [] { return static_cast<eng::Scene*>(nullptr); });
    EXPECT_FALSE(openSubLevelScene(3, 2, SubLevelRows::UpToTreatment, SceneSwap::Replace));
    h.step();
    EXPECT_EQ(h.runningSceneName(), "Menu");
}

TEST(LeastPlayedOrderTest, LeastPlayedFirstTiesByNumber) {
    // Builds the count array from index 1, leaving 0 unused: dinosaurs covered by firstCounts take
    // their own count and the others take rest.
    auto ordered = [](std::vector<int> firstCounts, int rest) {
        int counts[40] = {};
        for (int l = 1; l <= 13; ++l)
            counts[l] = l <= static_cast<int>(firstCounts.size()) ? firstCounts[l - 1] : rest;
        return LeastPlayedOrder(counts, 13);
    };
    std::vector<int> plain(13);
    std::iota(plain.begin(), plain.end(), 1);
    EXPECT_EQ(ordered({}, 0), plain);
    EXPECT_EQ(ordered({1}, 0), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1}));
    // The counts are 2, 0, 2, 1 and then zeros, so 2 and 5 to 13 come first, then 4 with one play,
    // then 1 and 3, tied at two and kept in number order.
    EXPECT_EQ(ordered({2, 0, 2, 1}, 0), (std::vector<int>{2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 4, 1, 3}));
    EXPECT_EQ(ordered({2, 0, 0, 1}, 5), (std::vector<int>{2, 3, 4, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

// A count of -1 sorts ahead of the zeros, and 5 and 6 still tie by number. The result must remain
// a permutation of 1 to 13, with nobody lost or doubled.
TEST(LeastPlayedOrderTest, ACorruptNegativeCountStillGivesEachDinosaurOnce) {
    int counts[40] = {};
    counts[5] = -1;
    counts[6] = -1;
    std::vector<int> order = LeastPlayedOrder(counts, 13);
    EXPECT_EQ(order.front(), 5);
    EXPECT_EQ(order[1], 6);
    // Sorting destroys the order under test, so the checks on the first two places have to come
    // before it.
    std::sort(order.begin(), order.end());
    std::vector<int> plain(13);
    std::iota(plain.begin(), plain.end(), 1);
    EXPECT_EQ(order, plain);
}

// Counting starts from the stored value, so 7 becomes 8, and the global array must show the same
// number. Sub-level counts share one flat array with 40 places per dinosaur: dinosaur 3, sub-level
// 2 is index 3 * 40 + 2 = 122. Counting must not flush the store.
TEST_F(FlowTest, PlayCountersAddOneToTheStoredValueAndMirrorIt) {
    preset("LevelPlay4", 7);
    countLevelPlay(4);
    countSubLevelPlay(3, 2);
    countSubLevelPlay(3, 2);
    EXPECT_EQ(stored("LevelPlay4"), 8);
    EXPECT_EQ(LevelValue[4], 8);
    EXPECT_EQ(stored("SubLevel3Play2"), 2);
    EXPECT_EQ(SubLevelValue[3 * 40 + 2], 2);
    EXPECT_EQ(h.store().flushCount(), 0);

    // Now the other direction: stored values reach the arrays through the read calls, and
    // LevelPlay2, which was not stored, reads as 0.
    preset("LevelPlay1", 3);
    preset("SubLevel9Play3", 5);
    readLevelPlays();
    readSubLevelPlays(9);
    EXPECT_EQ(LevelValue[1], 3);
    EXPECT_EQ(LevelValue[2], 0);
    EXPECT_EQ(SubLevelValue[9 * 40 + 3], 5);
}

TEST_F(FlowTest, DinoScreenNamesGoToTheHostOnlyForRealDinosaurs) {
    h.host().answer(flowtest::kActivity, "Screen_View_Name", "(Ljava/lang/String;)V", {});
    const std::vector<std::string> names = {"Xavier",  "Alex",  "Jaboy",  "Raptor",  "Ttrex",
                                            "Dineson", "Beban", "Stego",  "Tyranno", "Bronto",
                                            "Deinos",  "Goro",  "Kintaro"};
    // Fifteen numbers go in and thirteen names must come out, since 0 and 14 send nothing. Call i
    // therefore belongs to dinosaur i + 1.
    for (int level = 0; level <= 14; ++level) sendDinoScreenName(level);
    const auto calls = h.host().callsOf("Screen_View_Name");
    ASSERT_EQ(calls.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(std::get<std::string>(calls[i].args[0]), names[i]);
}

// Leading spaces, a sign and trailing text are accepted, so "  +7 x" gives 7. Text without a
// leading number, a sign parted from its digits and a number too large for int give the fallback,
// 60.
TEST(RemoteValuesTest, ReadsTheLeadingNumberOrFallsBack) {
    struct Case {
        const char* text;
        int want;
    };
    const Case cases[] = {{"45", 45},    {"", 60},   {"abc", 60},         {"30s", 30},
                          {"  +7 x", 7}, {"-5", -5}, {"99999999999", 60}, {"- 5", 60}};
    for (const Case& c : cases) EXPECT_EQ(remoteNumberOr(c.text, 60), c.want) << '"' << c.text << '"';
}

TEST(DisplaySlotsTest, UsesTheRemoteLayoutOnlyWhenEverySlotIsDistinct) {
    // Unset entries are -1, which counts as no remote slot. The returned vector is indexed by
    // dinosaur, so element 0 is dropped before comparing.
    auto layout = [](std::vector<std::pair<int, int>> remote) {
        int thumbs[40];
        std::fill(std::begin(thumbs), std::end(thumbs), -1);
        for (auto [level, slot] : remote) thumbs[level] = slot;
        std::vector<int> slots = remoteSlotLayout(thumbs, 13);
        return std::vector<int>(slots.begin() + 1, slots.end());
    };
    const std::vector<int> plain = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    EXPECT_EQ(layout({}), plain);
    EXPECT_EQ(layout({{1, 2}, {2, 1}}), (std::vector<int>{2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(layout({{1, 3}, {2, 3}}), plain) << "two dinosaurs on one slot";
    EXPECT_EQ(layout({{1, 2}}), plain) << "dinosaur 2 keeps slot 2, so slot 2 would be shared";
    EXPECT_EQ(layout({{1, 0}, {2, 14}, {3, -1}}), plain) << "values outside 1..13 are ignored";

    // Slot 14 - level sends dinosaur 1 to 13 and 13 to 1, a full set of distinct slots that must
    // be taken as it is.
    std::vector<std::pair<int, int>> reversed;
    for (int level = 1; level <= 13; ++level) reversed.push_back({level, 14 - level});
    EXPECT_EQ(layout(reversed), (std::vector<int>{13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

}  // namespace
