#include "dino_treatment_4_fixture.h"
#include "popups/xray_puzzle.h"

namespace {

using namespace treatment_test;

// The whole treatment with its real X-ray puzzle, played by touches alone.
class DinoTreatment4PlayTest : public Dino4Fixture {
  protected:
    void SetUp() override {
        Dino4Fixture::SetUp();
        useRealPopups();
    }

    void mendTheBone() {
        ASSERT_TRUE(h.advanceUntil([&] { return h.runningSceneName() == "Dino_4_Xray_Puzzle"; }, 5));
        h.step();
        auto* popup = static_cast<Dino_4_Xray_Puzzle*>(h.runningScene()->children().front());
        h.advance(2.0);
        for (int k = 1; k <= 4; ++k) {
            h.touchDown(popup->piece(k)->position());
            h.step();
            const eng::Vec2 t = popup->target(k)->position();
            h.touchMove({t.x, t.y - XrayPuzzlePopup::kLift});
            h.step();
            h.touchUp({t.x, t.y - XrayPuzzlePopup::kLift});
            h.step();
        }
        EXPECT_EQ(popup->placedCount(), 4);
    }
};

TEST_F(DinoTreatment4PlayTest, EightToolsAndTheBonePuzzleLeadToTheLevelCompletePopup) {
    Open_Level_No = 4;
    start();
    for (int n = 1; n <= 8; ++n) {
        playStep(n);
        if (n == 5) {
            mendTheBone();
            ASSERT_TRUE(h.advanceUntil([&] { return h.scenes().opened("pop").size() == 1u; }, 20));
        }
    }
    EXPECT_EQ(h.scenes().opened("push"), std::vector<std::string>{"Dino_4_Xray_Puzzle"});
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_4");
    EXPECT_EQ(Open_Level_No, 5);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 5);

    h.advance(4.0);
    EXPECT_EQ(D4_Coin->levelCompletePopup()->scaleX(), 1);
    h.tap(kLevelCompleteNext);
    h.advance(1.0);
    EXPECT_EQ(h.runningSceneName(), "Loading_AD");
    EXPECT_EQ(sub_which_level, 4);
    for (const std::string& line : h.log().lines("asset"))
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

}  // namespace
