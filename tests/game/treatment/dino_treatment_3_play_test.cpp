/*
 * Plays the third treatment from start to end with both real popups, the germs after tool 1 and
 * the dust after tool 8. The shared popup players take over while a popup is on top, and the loop
 * goes on to the next tool only when that popup has been popped.
 */
#include "dino_treatment_3_fixture.h"
#include "popup_players.h"

namespace {

using namespace treatment_test;

// The whole treatment with its real germ and dust popups, played by touches alone.
class DinoTreatment3PlayTest : public Dino3Fixture {
  protected:
    void SetUp() override {
        Dino3Fixture::SetUp();
        useRealPopups();
    }
};

TEST_F(DinoTreatment3PlayTest, NineToolsAndTwoPopupsLeadToTheLevelCompletePopup) {
    Open_Level_No = 3;
    start();
    for (int n = 1; n <= 9; ++n) {
        playStep(n);
        if (n == 1) popup_player::tapTheGerms(h);
        if (n == 8) popup_player::pluckTheDust(h);
        // The count of pops adds up over the run, so 1 is expected after the germs and 2 after the
        // dust.
        if (n == 1 || n == 8) {
            ASSERT_TRUE(
                h.advanceUntil([&] { return h.scenes().opened("pop").size() == (n == 1 ? 1u : 2u); }, 20))
                << "step " << n;
        }
    }
    const std::vector<std::string> expected{"Dino_3_Germs_Kill", "Dino_3_Dust_popup"};
    EXPECT_EQ(h.scenes().opened("push"), expected);
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_3");

    h.advance(4.0);
    EXPECT_EQ(Open_Level_No, 4);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 4);
    expectNextLeadsOn(D3_Coin);
}

}  // namespace
