#include "dino_treatment_6_fixture.h"

namespace {

using namespace treatment_test;

// The whole check-up played by touches alone, the bone-surgery popup standing in.
class DinoTreatment6PlayTest : public Dino6Fixture {};

TEST_F(DinoTreatment6PlayTest, SixToolsAndTheSurgeryPopupLeadToTheLevelCompletePopup) {
    Open_Level_No = 6;
    start();
    playUpTo(6);
    ASSERT_TRUE(h.advanceUntil([&] { return pushes() == 1; }, 2.0));
    ASSERT_TRUE(waitForPop(3.0));
    EXPECT_EQ(h.scenes().opened("push"), std::vector<std::string>{"Dino_6_Popup"});
    EXPECT_EQ(h.scenes().opened("pop"), std::vector<std::string>{"Dino_Treatment_6"});
    h.advance(0.2);
    EXPECT_EQ(Open_Level_No, 7);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 7);

    h.advance(4.0);
    EXPECT_EQ(D6_Coin->levelCompletePopup()->scaleX(), 1);
    h.tap(kLevelCompleteNext);
    h.advance(1.0);
    EXPECT_EQ(h.runningSceneName(), "Loading_AD");
    EXPECT_EQ(sub_which_level, 4);
    for (const std::string& line : h.log().lines("asset"))
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

}  // namespace
