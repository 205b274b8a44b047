/*
 * Plays all ten steps of treatment 1 in one run, with the real germ popup worked after step 5 and
 * the real bone puzzle after step 9. Finishing the highest open level must raise the open level
 * from 1 to 2 and store it with a single flush.
 */
#include "common/coin_panal.h"
#include "eng/director.h"
#include "popup_players.h"
#include "treatment_fixture.h"

namespace {

using namespace treatment_test;

// The whole treatment with its real popups, played by touches alone.
class DinoTreatment1PlayTest : public TreatmentFixture {
  protected:
    void SetUp() override {
        TreatmentFixture::SetUp();
        useRealPopups();
    }
};

TEST_F(DinoTreatment1PlayTest, TenToolsAndTwoPopupsLeadToTheLevelCompletePopup) {
    Open_Level_No = 1;
    start();
    for (int n = 1; n <= 10; ++n) {
        playStep(n);
        if (n == 5) popup_player::tapTheGerms(h, "Dino_1_Germs_Kill");
        if (n == 9) popup_player::mendTheBone(h, "Dino_1_Xray_Puzzle", 3);
        if (n == 5 || n == 9) {
            // The next tool cannot come in while a popup lies on top, so the loop waits until the
            // treatment is again the one scene on the stack.
            ASSERT_TRUE(h.advanceUntil([&] { return h.stackDepth() == 1; }, 5)) << "step " << n;
        }
    }
    const std::vector<std::string> expected{"Dino_1_Germs_Kill", "Dino_1_Xray_Puzzle"};
    EXPECT_EQ(h.scenes().opened("push"), expected);
    EXPECT_EQ(h.scenes().opened("pop").size(), 2u);
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_1");
    // Level 1 was the highest open one, so finishing it opens level 2.
    EXPECT_EQ(Open_Level_No, 2);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 2);
    EXPECT_EQ(h.store().flushCount(), 1);

    h.advance(2.0);
    expectNextLeadsOn(D1_Coin);
}

}  // namespace
