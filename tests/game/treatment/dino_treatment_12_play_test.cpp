/*
 * Plays dinosaur 12's treatment from its first tool to the Next button with the real popups: seven
 * tools in order, then the X-ray tool on area 2 and on area 1. The five pushes and the stored
 * level number are checked at the end.
 */
#include "dino_treatment_12_fixture.h"
#include "popup_players.h"

namespace {

using namespace treatment_test;

// The whole treatment with its real stitching and bolt popups, played by touches alone, from a
// fresh store.
class DinoTreatment12PlayTest : public Dino12Fixture {
  protected:
    void SetUp() override {
        Dino12Fixture::SetUp();
        useRealPopups();
    }
    // Static, so that its address fits the plain function pointer playUpTo takes.
    static void stitch(eng::testing::Harness& h) { popup_player::stitchTheCuts(h, "Dino_12_cut_stich"); }
};

TEST_F(DinoTreatment12PlayTest, EightToolsThreeStitchingGamesAndTwoBoneRepairsLeadToTheLevelComplete) {
    start();
    playUpTo(7, &stitch);
    armAndPickTheXray();
    bringTheXrayTo(2);
    popup_player::screwTheBolts(h, "Dino_12_Xray_Puzzle_2");
    ASSERT_TRUE(waitForPop(5));
    takeAreaFromWhereTheToolWaits(1);
    popup_player::screwTheBolts(h, "Dino_12_Xray_Puzzle_1");
    ASSERT_TRUE(waitForPop(5));
    EXPECT_EQ(h.scenes().opened("push"),
              (std::vector<std::string>{"Dino_12_cut_stich", "Dino_12_cut_stich", "Dino_12_cut_stich",
                                        "Dino_12_Xray_Puzzle_2", "Dino_12_Xray_Puzzle_1"}));
    h.advance(4.0);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 2);
    expectNextLeadsOn(D12_Coin);
}

}  // namespace
