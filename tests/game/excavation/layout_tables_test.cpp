/*
 * Checks the position tables of the digging and jigsaw scenes, above all for dinosaur numbers
 * outside 1 to 13. The tables are first read directly; then both scenes are run with such numbers
 * and dragged in, to show that they keep running.
 */
#include <gtest/gtest.h>

#include "excavation/jigsaw_layout_table.h"
#include "excavation/jigsaw_puzzle.h"
#include "excavation/level_1_digging.h"
#include "excavation/part_spot_table.h"
#include "excavation_fixture.h"

namespace {

using excavation_test::ExcavationFixture;

TEST(PartSpotTable, FourDinosaursShareARowAndOthersGetTheOrigin) {
    EXPECT_EQ(partSpotsFor(1)[0], eng::Vec2(291.15f, 472.8f));
    EXPECT_EQ(partSpotsFor(4), partSpotsFor(1));
    EXPECT_EQ(partSpotsFor(5)[1], eng::Vec2(436.28f, 496.8f));
    EXPECT_EQ(partSpotsFor(12), partSpotsFor(9));
    EXPECT_EQ(partSpotsFor(13)[5], eng::Vec2(871.66f, 534));
    // The fallback here is a value-initialised set of spots, unlike the jigsaw table, which falls
    // back to its first row.
    for (int outside : {0, -3, 14, 400}) EXPECT_EQ(partSpotsFor(outside), PartSpots{}) << outside;
}

TEST(JigsawLayoutTable, EveryDinosaurHasItsOwnRowAndOutsideFallsBackToTheFirst) {
    for (int d = 2; d <= 13; ++d) EXPECT_NE(jigsawLayoutFor(d).targets, jigsawLayoutFor(d - 1).targets) << d;
    EXPECT_EQ(jigsawLayoutFor(13).targets[0], eng::Vec2(132.51f, 452.4f));
    // Comparing addresses proves that the very same row is handed out, not an equal copy.
    EXPECT_EQ(&jigsawLayoutFor(0), &jigsawLayoutFor(1));
    EXPECT_EQ(&jigsawLayoutFor(99), &jigsawLayoutFor(1));
}

using BadDinosaurTest = ExcavationFixture;

// A dinosaur number from nowhere still gives a scene that runs and takes touches.
TEST_F(BadDinosaurTest, ScenesRunWithADinosaurOutsideTheList) {
    Level_1_Digging* dig = start<Level_1_Digging>(40, 1);
    ASSERT_NE(dig, nullptr);
    h.advance(2.5);
    h.drag({954, 310}, {100, 100}, 0.3);
    h.advance(1);
    EXPECT_EQ(h.runningSceneName(), "Level_1_Digging");
    h.reset();

    Jigsaw_puzzle* jigsaw = start<Jigsaw_puzzle>(-2, 2);
    ASSERT_NE(jigsaw, nullptr);
    // Lets the pieces finish growing in, so that slot 1 has something to drag.
    h.advance(4.5);
    h.drag(jigsaw->slotPoint(1), {300, 300}, 0.3);
    h.advance(1);
    EXPECT_EQ(h.runningSceneName(), "Jigsaw_puzzle");
}

}  // namespace
