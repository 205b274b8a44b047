/*
 * Plays all eight steps of treatment 13 in one run and lets popup players work the real dust popup
 * after step 4 and the real bone puzzle after step 6. It then checks the order of the pushes, that
 * no level number was stored, and that the coin panel leads on.
 */
#include "common/coin_panal.h"
#include "dino_treatment_13_fixture.h"
#include "popup_players.h"

namespace {

using namespace treatment_test;

// The whole treatment with its real dust and X-ray popups, played by touches alone.
class DinoTreatment13PlayTest : public Dino13Fixture {
  protected:
    void SetUp() override {
        Dino13Fixture::SetUp();
        useRealPopups();
    }
};

TEST_F(DinoTreatment13PlayTest, EightToolsTheDustAndTheBonePuzzleLeadToTheLevelCompletePopup) {
    Open_Level_No = 13;
    start();
    for (int n = 1; n <= 8; ++n) {
        playStep(n);
        if (n == 4) popup_player::pluckTheDust(h);
        if (n == 6) popup_player::mendTheBone(h);
        if (n == 4 || n == 6) {
            // Pops are counted over the whole run, so step 4 waits for a count of 1 and step 6 for
            // 2.
            ASSERT_TRUE(
                h.advanceUntil([&] { return h.scenes().opened("pop").size() == (n == 4 ? 1u : 2u); }, 20))
                << "step " << n;
        }
    }
    const std::vector<std::string> expected{"Dino_3_Dust_popup", "Dino_4_Xray_Puzzle"};
    EXPECT_EQ(h.scenes().opened("push"), expected);
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_13");

    h.advance(6.0);
    EXPECT_EQ(h.store().contents().count("OpenLevelNo"), 0u);
    expectNextLeadsOn(D13_Coin);
}

}  // namespace
