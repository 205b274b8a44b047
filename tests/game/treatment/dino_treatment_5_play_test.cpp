/*
 * Plays all ten steps through simulated touches, then checks that level 6 is open both in memory
 * and in the store before the closing popup leads on.
 */
#include "dino_treatment_5_fixture.h"

namespace {

using namespace treatment_test;

// The whole treatment played by touches alone.
class DinoTreatment5PlayTest : public Dino5Fixture {};

TEST_F(DinoTreatment5PlayTest, TenStepsLeadToTheLevelCompletePopup) {
    Open_Level_No = 5;
    start();
    playUpTo(10);
    EXPECT_TRUE(h.scenes().opened("push").empty());
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_5");
    EXPECT_EQ(Open_Level_No, 6);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 6);
    EXPECT_EQ(playedCount("KT_cheer.mp3"), 0);

    h.advance(2.0);
    expectNextLeadsOn(D5_Coin);
}

}  // namespace
