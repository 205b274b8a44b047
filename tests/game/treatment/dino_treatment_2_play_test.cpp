/*
 * Plays the second treatment from its first tool to the level-complete popup, with the real dust
 * popup pushed over the scene. The fixture plays the six tools one after another, and after the
 * sixth the test plucks the dust in the popup. The scene stack links the two halves: only when its
 * depth is back at 1 does the test look at the saved level number and the way on.
 */
#include "common/coin_panal.h"
#include "dino_treatment_2_fixture.h"
#include "eng/progress_timer.h"
#include "popups/dust_popup.h"

namespace {

using namespace treatment_test;
using play_test::kPopupNext;

// The whole treatment with the real dust popup, played by touches alone.
class DinoTreatment2PlayTest : public Dino2Fixture {
  protected:
    void SetUp() override {
        Dino2Fixture::SetUp();
        useRealPopups();
    }

    // The popup is the first child of the running scene, so the cast holds only once the scene
    // name has matched. The next bit is tapped after the tweezers are free again.
    void pluckTheDust() {
        ASSERT_TRUE(h.advanceUntil([&] { return h.runningSceneName() == "Dino_2_Dust_popup"; }, 5));
        h.step();
        auto* popup = static_cast<Dino_2_Dust_popup*>(h.runningScene()->children().front());
        h.advance(3.0);
        for (int n = 1; n <= 7; ++n) {
            h.tap(popup->bit(n)->position());
            ASSERT_TRUE(h.advanceUntil([&] { return !popup->tweezersBusy(); }, 5.0)) << "bit " << n;
        }
    }
};

TEST_F(DinoTreatment2PlayTest, SixToolsAndTheDustPopupLeadToTheLevelCompletePopup) {
    Open_Level_No = 2;
    Dino_Treatment_2* scene = start();
    for (int n = 1; n <= 6; ++n) {
        playStep(n);
        if (n == 3) {
            EXPECT_EQ(scene->barTimer()->percentage(), 100);
        }
        if (n == 6) pluckTheDust();
    }
    ASSERT_TRUE(h.advanceUntil([&] { return h.stackDepth() == 1; }, 5));
    EXPECT_EQ(h.scenes().opened("push"), std::vector<std::string>{"Dino_2_Dust_popup"});
    EXPECT_EQ(h.scenes().opened("pop").size(), 1u);
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_2");

    h.advance(3.0);
    EXPECT_EQ(Open_Level_No, 3);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 3);
    EXPECT_EQ(h.store().flushCount(), 1);
    expectNextLeadsOn(D2_Coin);
}

}  // namespace
