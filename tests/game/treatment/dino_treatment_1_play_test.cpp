#include "common/coin_panal.h"
#include "eng/director.h"
#include "popups/germs_kill.h"
#include "popups/xray_puzzle.h"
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

    template <class P>
    P* waitForPopup(const char* name) {
        EXPECT_TRUE(h.advanceUntil([&] { return h.runningSceneName() == name; }, 5)) << name;
        h.step();
        return static_cast<P*>(h.runningScene()->children().front());
    }

    void tapTheGerms() {
        auto* popup = waitForPopup<Dino_1_Germs_Kill>("Dino_1_Germs_Kill");
        h.advance(2.0);
        for (int i = 1; i <= GermsKillPopup::kGerms; ++i) h.tap(popup->germ(i)->position());
    }

    void mendTheBone() {
        auto* popup = waitForPopup<Dino_1_Xray_Puzzle>("Dino_1_Xray_Puzzle");
        h.advance(2.0);
        for (int k = 1; k <= 3; ++k) {
            h.touchDown(popup->piece(k)->position());
            h.step();
            const eng::Vec2 t = popup->target(k)->position();
            h.touchMove({t.x, t.y - XrayPuzzlePopup::kLift});
            h.step();
            h.touchUp({t.x, t.y - XrayPuzzlePopup::kLift});
            h.step();
        }
    }
};

TEST_F(DinoTreatment1PlayTest, TenToolsAndTwoPopupsLeadToTheLevelCompletePopup) {
    Open_Level_No = 1;
    start();
    for (int n = 1; n <= 10; ++n) {
        playStep(n);
        if (n == 5) tapTheGerms();
        if (n == 9) mendTheBone();
        if (n == 5 || n == 9) {
            ASSERT_TRUE(h.advanceUntil([&] { return h.stackDepth() == 1; }, 5)) << "step " << n;
        }
    }
    const std::vector<std::string> expected{"Dino_1_Germs_Kill", "Dino_1_Xray_Puzzle"};
    EXPECT_EQ(h.scenes().opened("push"), expected);
    EXPECT_EQ(h.scenes().opened("pop").size(), 2u);
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_1");
    EXPECT_EQ(Open_Level_No, 2);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 2);
    EXPECT_EQ(h.store().flushCount(), 1);

    h.advance(2.0);
    expectNextLeadsOn(D1_Coin);
}

}  // namespace
