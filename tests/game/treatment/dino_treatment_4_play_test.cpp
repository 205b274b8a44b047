/*
 * Plays the fourth treatment through all eight tools with the real X-ray puzzle, which opens after
 * tool 5 and has to be popped before tool 6 is played.
 */
#include "dino_treatment_4_fixture.h"
#include "popup_players.h"

namespace {

using namespace treatment_test;

// The whole treatment with its real X-ray puzzle, played by touches alone.
class DinoTreatment4PlayTest : public Dino4Fixture {
  protected:
    void SetUp() override {
        Dino4Fixture::SetUp();
        useRealPopups();
    }
};

TEST_F(DinoTreatment4PlayTest, EightToolsAndTheBonePuzzleLeadToTheLevelCompletePopup) {
    Open_Level_No = 4;
    start();
    for (int n = 1; n <= 8; ++n) {
        playStep(n);
        if (n == 5) {
            popup_player::mendTheBone(h);
            ASSERT_TRUE(h.advanceUntil([&] { return h.scenes().opened("pop").size() == 1u; }, 20));
        }
    }
    EXPECT_EQ(h.scenes().opened("push"), std::vector<std::string>{"Dino_4_Xray_Puzzle"});
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_4");
    // No time is advanced before this check, because the level number already rises at the hit of
    // the eighth tool and not when the popup has opened.
    EXPECT_EQ(Open_Level_No, 5);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 5);

    h.advance(4.0);
    expectNextLeadsOn(D4_Coin);
}

}  // namespace
