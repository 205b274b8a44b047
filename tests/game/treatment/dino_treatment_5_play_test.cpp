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
    EXPECT_EQ(D5_Coin->levelCompletePopup()->scaleX(), 1);
    h.tap(kLevelCompleteNext);
    h.advance(1.0);
    EXPECT_EQ(h.runningSceneName(), "Loading_AD");
    EXPECT_EQ(sub_which_level, 4);
    for (const std::string& line : h.log().lines("asset"))
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

}  // namespace
