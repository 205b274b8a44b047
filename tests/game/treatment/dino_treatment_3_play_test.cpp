#include "dino_treatment_3_fixture.h"
#include "popups/dust_popup.h"
#include "popups/germs_kill.h"

namespace {

using namespace treatment_test;

// The whole treatment with its real germ and dust popups, played by touches alone.
class DinoTreatment3PlayTest : public Dino3Fixture {
  protected:
    void SetUp() override {
        Dino3Fixture::SetUp();
        useRealPopups();
    }

    void tapTheGerms() {
        ASSERT_TRUE(h.advanceUntil([&] { return h.runningSceneName() == "Dino_3_Germs_Kill"; }, 5));
        h.step();
        auto* popup = static_cast<Dino_3_Germs_Kill*>(h.runningScene()->children().front());
        h.advance(2.0);
        for (int i = 1; i <= GermsKillPopup::kGerms; ++i) h.tap(popup->germ(i)->position());
    }

    void pluckTheDust() {
        ASSERT_TRUE(h.advanceUntil([&] { return h.runningSceneName() == "Dino_3_Dust_popup"; }, 5));
        h.step();
        auto* popup = static_cast<Dino_3_Dust_popup*>(h.runningScene()->children().front());
        h.advance(2.0);
        for (int n = 1; n <= 5; ++n) {
            ASSERT_TRUE(h.advanceUntil([&] { return !popup->tweezersBusy(); }, 10)) << "bit " << n;
            h.tap(popup->bit(n)->position());
        }
        EXPECT_EQ(popup->pluckedCount(), 5);
    }
};

TEST_F(DinoTreatment3PlayTest, NineToolsAndTwoPopupsLeadToTheLevelCompletePopup) {
    Open_Level_No = 3;
    start();
    for (int n = 1; n <= 9; ++n) {
        playStep(n);
        if (n == 1) tapTheGerms();
        if (n == 8) pluckTheDust();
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
