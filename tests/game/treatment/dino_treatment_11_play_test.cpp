#include "dino_treatment_11_fixture.h"

namespace {

using namespace treatment_test;

// The whole treatment played by touches alone.
class DinoTreatment11PlayTest : public Dino11Fixture {};

TEST_F(DinoTreatment11PlayTest, ThirteenStepsLeadToTheLevelCompletePopup) {
    Open_Level_No = 11;
    start();
    playUpTo(15);
    EXPECT_TRUE(h.scenes().opened("push").empty());
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_11");
    // The end starts 1.6 s after the food reaches the mouth, and opens the next dinosaur at once.
    h.advance(1.5);
    EXPECT_EQ(Open_Level_No, 11);
    h.advance(0.2);
    EXPECT_EQ(Open_Level_No, 12);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 12);
    EXPECT_EQ(playedCount("KT_cheer.mp3"), 0);

    // The level-complete popup opens 2 s later; its Next button grows in 1.5 s after that.
    h.advance(1.8);
    EXPECT_EQ(D11_Coin->levelCompletePopup()->scaleX(), 0);
    EXPECT_EQ(playedCount("tournamentLevelUp.mp3"), 0);
    h.advance(0.8);
    EXPECT_EQ(D11_Coin->levelCompletePopup()->scaleX(), 1);
    h.advance(1.0);
    h.tap(kLevelCompleteNext);
    h.advance(1.0);
    EXPECT_EQ(h.runningSceneName(), "Loading_AD");
    EXPECT_EQ(sub_which_level, 4);
    for (const std::string& line : h.log().lines("asset"))
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

}  // namespace
