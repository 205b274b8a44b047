/*
 * Plays dinosaur 10's treatment from the first tool to the loading scene, with the real repair
 * popup in place of the stub. The inherited step helpers play tools 1 to 7 and carry the X-ray
 * tool into its zone. That pushes the popup, repairTheWing solves it by drags, and its pop hands
 * control back to the treatment, which then ends the level.
 */
#include "dino_treatment_10_fixture.h"
#include "popups/xray_repair_popup.h"

namespace {

using namespace treatment_test;

// The whole treatment with its real X-ray repair popup, played by touches alone, from a fresh store.
class DinoTreatment10PlayTest : public Dino10Fixture {
  protected:
    // The base set-up installs the popup stub, so the switch to real popups has to come after it.
    void SetUp() override {
        Dino10Fixture::SetUp();
        useRealPopups();
    }

    // Drags from `from` to `to` in one move and lifts the finger there.
    void dragOnce(eng::Vec2 from, eng::Vec2 to) {
        h.touchDown(from);
        h.step();
        h.touchMove(to);
        h.step();
        h.touchUp(to);
        h.step();
    }
    bool thumbHome(Dino_10_Xray_Puzzle* popup, int n) {
        return h.advanceUntil(
            [&] {
                return popup->thumb(n)->position() == popup->home(n) &&
                       !popup->thumb(n)->numberOfRunningActions();
            },
            8);
    }

    void repairTheWing() {
        ASSERT_TRUE(h.advanceUntil([&] { return h.runningSceneName() == "Dino_10_Xray_Puzzle"; }, 5));
        h.step();
        // The popup is taken as the scene's first child with an unchecked cast; the wait for the
        // scene's name above is what makes the type known.
        auto* popup = static_cast<Dino_10_Xray_Puzzle*>(h.runningScene()->children().front());
        h.tap(popup->xrayHint()->position());
        h.advance(1.8);
        for (int k = 1; k <= Dino_10_Xray_Puzzle::kPieces; ++k) {
            h.advance(0.6);
            const eng::Vec2 t = popup->target(k)->position();
            dragOnce(popup->piece(k)->position(), {t.x, t.y - Dino_10_Xray_Puzzle::kLift});
        }
        ASSERT_TRUE(thumbHome(popup, 1));
        for (int k = 1; k <= Dino_10_Xray_Puzzle::kPins; ++k) {
            h.advance(0.6);
            const eng::Vec2 pin = popup->pin(k)->position();
            // The pin tool's tip is 110 above the finger.
            dragOnce(popup->home(1), {pin.x, pin.y - 110});
        }
        ASSERT_TRUE(thumbHome(popup, 2));
        for (int k = 1; k <= 4; ++k) {
            // The screw tool must finish one bolt before its thumb can be dragged for the next.
            ASSERT_TRUE(h.advanceUntil([&] { return !popup->useSprite(2)->numberOfRunningActions(); }, 3));
            h.advance(0.6);
            const eng::Vec2 bolt = popup->bolt(k)->position();
            dragOnce(popup->home(2), {bolt.x - BoltScrew::kTip.x - BoltScrew::kGrip.x,
                                      bolt.y - BoltScrew::kTip.y - BoltScrew::kGrip.y});
        }
    }
};

TEST_F(DinoTreatment10PlayTest, EightToolsAndTheWingRepairLeadToTheLevelCompletePopup) {
    start();
    playUpTo(7);
    takeTheXrayZone();
    repairTheWing();
    ASSERT_TRUE(waitForPop(5));
    // A single push means the X-ray zone opened the popup once and nothing else was pushed on the
    // way.
    EXPECT_EQ(h.scenes().opened("push"), std::vector<std::string>{"Dino_10_Xray_Puzzle"});
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_10");

    h.advance(3.5);
    EXPECT_EQ(Open_Level_No, 2);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 2);
    EXPECT_EQ(D10_Coin->levelCompletePopup()->scaleX(), 1);
    h.advance(2.0);
    h.tap(kLevelCompleteNext);
    h.advance(1.0);
    EXPECT_EQ(h.runningSceneName(), "Loading_AD");
    // Looks through the asset log of the entire run, so a missing picture or sound in any step
    // played fails here.
    for (const std::string& line : h.log().lines("asset"))
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

}  // namespace
