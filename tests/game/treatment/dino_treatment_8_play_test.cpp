/*
 * Plays dinosaur 8's eight tools in one pass and goes through the five games they open. Each game
 * must close before the next step starts, so the test alternates between a step, the player for
 * its popup and a wait on the number of pops.
 */
#include "common/coin_panal.h"
#include "dino_treatment_8_fixture.h"
#include "popup_players.h"

namespace {

using namespace treatment_test;

// The whole treatment with its real germ, stitching and dust popups, played by touches alone.
class DinoTreatment8PlayTest : public Dino8Fixture {
  protected:
    void SetUp() override {
        Dino8Fixture::SetUp();
        // Has to follow the base SetUp, which installs stubs for the same popups.
        useRealPopups();
    }

    // Waits for the total since the start, not for one more pop: 1 is the germ game, 2 to 4 the
    // stitching games and 5 the dust game.
    void waitForPops(std::size_t n) {
        ASSERT_TRUE(h.advanceUntil([&] { return h.scenes().opened("pop").size() == n; }, 20)) << n;
    }
};

TEST_F(DinoTreatment8PlayTest, EightToolsAndFivePopupsLeadToTheLevelCompletePopup) {
    Open_Level_No = 8;
    Dino_Treatment_8* scene = start();
    playUpTo(2);
    playStep(3);
    popup_player::tapTheGerms(h);
    waitForPops(1);
    for (int n = 4; n <= 6; ++n) playStep(n);
    ASSERT_TRUE(waitForTool(7));
    // Step 7 is spelled out because each wound's game has to be played before the next wound can
    // be touched.
    for (int a = 1; a <= Dino_Treatment_8::kWounds; ++a) {
        ASSERT_TRUE(waitForToolIdle(7, 20));
        use(7, woundSpot(a));
        popup_player::stitchTheCuts(h, "Dino_8_cut_stich");
        waitForPops(1 + static_cast<std::size_t>(a));
    }
    playStep(8);
    popup_player::pluckTheDust(h);
    waitForPops(5);
    const std::vector<std::string> expected{"Dino_3_Germs_Kill", "Dino_8_cut_stich", "Dino_8_cut_stich",
                                            "Dino_8_cut_stich", "Dino_3_Dust_popup"};
    EXPECT_EQ(h.scenes().opened("push"), expected);
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_8");

    // The end comes 0.6 s after the dust game closes, the level-complete popup 4 s after it.
    h.advance(4.5);
    EXPECT_EQ(playedCount("tournamentLevelUp.mp3"), 0);
    h.advance(0.2);
    EXPECT_EQ(playedCount("tournamentLevelUp.mp3"), 1);
    EXPECT_EQ(Open_Level_No, 9);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 9);
    EXPECT_EQ(scene->wound(3)->opacity(), 0);
    h.advance(2.0);
    expectNextLeadsOn(D8_Coin);
}

}  // namespace
