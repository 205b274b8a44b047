/*
 * Checks dinosaur 8's treatment step by step: the pieces dragged into the bin, the stitching
 * games, the spray's bar, the blood collector and the end of the level. The fixture replaces the
 * popups with stubs that close by themselves, so a test only waits for the scene stack to grow to
 * 2 and then for the pop. Tests for later tools first replay the earlier steps, and the
 * end-of-level tests measure their delays from the closing of the dust game.
 */
#include "../common/overlay_points.h"
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "dino_treatment_8_fixture.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "treatment/target_tags.h"

namespace {

using namespace treatment_test;
using play_test::kContinue;

class DinoTreatment8Test : public Dino8Fixture {};

TEST_F(DinoTreatment8Test, PiecesAnswerFromTheFirstFrameAndAMissFliesBackBelowTheOthers) {
    Dino_Treatment_8* scene = start();
    // Before the bin has come in, a piece dropped on its opening already counts.
    dragPiece(1);
    EXPECT_EQ(scene->binPiece(1)->tag(), Tag_Done);
    EXPECT_EQ(playedCount("DT_Put_Sound.mp3"), 1);

    // Within the second after a binned piece nothing is taken.
    h.advance(0.5);
    pickAt(scene->binPiece(2)->position());
    EXPECT_FALSE(scene->toolInHand());
    release();
    ASSERT_TRUE(waitForShadow());

    // This point lies away from the bin's opening, so the piece stays to do and has 0.3 s to fly
    // home.
    dragPiece(2, {300, 500});
    EXPECT_EQ(scene->binPiece(2)->tag(), Tag_Todo);
    h.advance(0.3);
    EXPECT_EQ(scene->binPiece(2)->position(), pieceHome(2));
    // The missed piece drops to order 1 while piece 3 keeps order 3, so it no longer covers its
    // neighbours.
    EXPECT_EQ(scene->binPiece(2)->localZOrder(), 1);
    EXPECT_EQ(scene->binPiece(3)->localZOrder(), 3);

    // A binned piece is gone: a touch where it lay takes nothing.
    h.advance(1.0);
    EXPECT_FALSE(scene->binPiece(1)->isVisible());
    pickAt(pieceHome(1));
    EXPECT_FALSE(scene->toolInHand());
    release();
}

TEST_F(DinoTreatment8Test, TheNinthPieceSendsTheBinAwayAndTheTweezersComeAfterTheGate) {
    Dino_Treatment_8* scene = start();
    // The bin plays the part of tool 1 and comes in without the tray, which first shows with the
    // tweezers.
    ASSERT_TRUE(h.advanceUntil([&] { return scene->useSprite(1)->position() == home(1); }, 3));
    EXPECT_FALSE(scene->tray()->isVisible());
    binAll();
    // 1.9 s and then 0.2 s straddle the bin's disappearance, about 2 s after the ninth piece.
    h.advance(1.9);
    EXPECT_TRUE(scene->useSprite(1)->isVisible());
    h.advance(0.2);
    EXPECT_FALSE(scene->useSprite(1)->isVisible());
    ASSERT_TRUE(waitForTool(2, 5));
    EXPECT_TRUE(scene->tray()->isVisible());
    EXPECT_EQ(playedCount("DT_Dustbin_Catch.mp3"), Dino_Treatment_8::kPieces);
}

TEST_F(DinoTreatment8Test, EachWoundOpensItsOwnStitchingGameAndFadesOnlyWhenItCloses) {
    Dino_Treatment_8* scene = start();
    playUpTo(6);
    ASSERT_TRUE(waitForTool(7));
    for (int a = 1; a <= Dino_Treatment_8::kWounds; ++a) {
        ASSERT_TRUE(waitForToolIdle(7, 20));
        use(7, woundSpot(a));
        EXPECT_EQ(scene->wound(a)->tag(), Tag_Done);
        // A depth of 2 means that the game lies on top of the treatment scene. The wound must
        // still be fully opaque then; its fade belongs to the 0.6 s after the pop.
        ASSERT_TRUE(h.advanceUntil([&] { return h.stackDepth() == 2; }, 2)) << "wound " << a;
        EXPECT_EQ(scene->wound(a)->opacity(), 255);
        ASSERT_TRUE(waitForPop());
        h.advance(0.6);
        EXPECT_EQ(scene->wound(a)->opacity(), 0);
        EXPECT_EQ(scene->bloodPatch(a)->opacity(), 0);
        // The last wound is left out because the tool does not return to wait for another target
        // after it.
        if (a < Dino_Treatment_8::kWounds) {
            EXPECT_EQ(scene->thumb(7)->position(), home(7));  // the tool waits on the tray
            use(7, woundSpot(a));                             // a stitched wound opens nothing
            h.advance(1.5);
            EXPECT_EQ(h.stackDepth(), 1);
        }
    }
    // Earlier steps have pushed a popup too, so only the last three entries are compared.
    const std::vector<std::string> stitched(3, "Dino_8_cut_stich");
    const std::vector<std::string> pushed = h.scenes().opened("push");
    EXPECT_EQ(std::vector<std::string>(pushed.end() - 3, pushed.end()), stitched);
    EXPECT_TRUE(waitForTool(8, 8));
}

TEST_F(DinoTreatment8Test, TheSprayBarGainsAFifthPerSpotAndEveryPickBringsItInAgain) {
    Dino_Treatment_8* scene = start();
    playUpTo(4);
    ASSERT_TRUE(waitForTool(5));
    pick(5);
    EXPECT_TRUE(loopStarted("Spray.mp3"));
    rub(5, skinSpot(1), 50);
    // Fifty hits finish one spot of five, which is 50 of 250 hits, or 20 percent.
    EXPECT_NEAR(scene->barTimer()->percentage(), 20, 0.01);
    EXPECT_TRUE(h.log().contains("log", "Tool5_Dirt[1]=5"));
    release();
    EXPECT_TRUE(lastStopped("Spray.mp3"));
    h.advance(1.5);
    // Counted after the bar has had time to settle, so the one extra entry belongs to the second
    // pick. Bringing the bar in again must not reset its 20 percent.
    const int entries = playedCount("Entry_SFX.mp3");
    pick(5);
    EXPECT_EQ(playedCount("Entry_SFX.mp3"), entries + 1);
    EXPECT_NEAR(scene->barTimer()->percentage(), 20, 0.01);
    for (int b = 2; b <= Dino_Treatment_8::kSkinSpots; ++b) rub(5, skinSpot(b), 50);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->barTimer()->percentage(), 100);
    EXPECT_FALSE(scene->sprayParticle()->isVisible());
    EXPECT_TRUE(waitForTool(6, 6));
    // The full bar is emptied by the time the next tool is ready.
    EXPECT_EQ(scene->barTimer()->percentage(), 0);
}

TEST_F(DinoTreatment8Test, BloodIsTakenOnlyWhenTheTipReachesTheWoundItself) {
    Dino_Treatment_8* scene = start();
    playUpTo(5);
    ASSERT_TRUE(waitForTool(6));
    pick(6);
    const eng::Vec2 wound = woundSpot(1);
    // Sets a limit on the reach of the tip: 12 to the side of the wound is a miss, and the wound's
    // own point is a hit.
    moveTip(6, {wound.x + 12, wound.y});
    EXPECT_EQ(scene->bloodPatch(1)->tag(), Tag_Todo);
    moveTip(6, wound);
    EXPECT_EQ(scene->bloodPatch(1)->tag(), Tag_Done);
    EXPECT_FALSE(scene->toolInHand());
    // On the hit the collector snaps to its own place for this wound and stays there although the
    // drag is over.
    EXPECT_EQ(scene->useSprite(6)->position(), d8::kWoundRows[1].collector);
    release();
    h.advance(0.7);
    EXPECT_EQ(playedCount("DT_blood_collect.mp3"), 2);
    EXPECT_FLOAT_EQ(scene->bloodPatch(1)->scaleX(), 1);
}

struct EndCase {
    int openLevel;
    int stored;  // 0: nothing stored
};

class DinoTreatment8End : public Dino8Fixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DinoTreatment8End, TheDustGameEndsTheTreatmentAndTheLevelCompletePopupFollowsAfterTheGate) {
    Open_Level_No = GetParam().openLevel;
    Dino_Treatment_8* scene = start();
    playUpTo(7);
    ASSERT_TRUE(waitForTool(8));
    pick(8);
    EXPECT_TRUE(scene->thumb(8)->isVisible());
    EXPECT_EQ(scene->useSprite(8)->position(), d8::kDustToolUse);
    moveTip(8, kInDustZone);
    // From the hit on it is the thumb, not the use sprite, that stands at the place of work.
    EXPECT_EQ(scene->thumb(8)->position(), d8::kDustToolAtWork);
    release();
    ASSERT_TRUE(h.advanceUntil([&] { return h.stackDepth() == 2; }, 2));
    EXPECT_EQ(h.scenes().opened("push").back(), "Dino_3_Dust_popup");
    ASSERT_TRUE(waitForPop());
    h.advance(0.7);  // the end has come
    // The case with nothing to store requires the key to be absent; a rewrite of the same level
    // would fail here.
    if (GetParam().stored) {
        EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, GetParam().stored);
    } else {
        EXPECT_EQ(h.store().contents().count("OpenLevelNo"), 0u);
    }
    EXPECT_EQ(scene->useSprite(8)->scaleX(), 0);
    // 0.7 + 3.7 = 4.4 s after the dust game closes the level-up sound is still silent; 0.2 s later
    // it has played.
    h.advance(3.7);
    EXPECT_EQ(playedCount("tournamentLevelUp.mp3"), 0);
    h.advance(0.2);
    EXPECT_EQ(playedCount("tournamentLevelUp.mp3"), 1);
    h.advance(0.7);
    EXPECT_EQ(D8_Coin->levelCompletePopup()->scaleX(), 1);
}

TEST_F(DinoTreatment8Test, WhenTheNativeAdIsDueAtTheEndTheLevelCompletePopupWaitsForContinue) {
    start();
    playUpTo(7);
    ASSERT_TRUE(waitForTool(8));
    // Raised only after seven steps have been played, so the ad falls due at the end and not
    // during an earlier popup.
    Firebase_NativeADTimeCount = 60;
    NativeADTimeCount = 60;
    use(8, kInDustZone);
    ASSERT_TRUE(h.advanceUntil([&] { return h.stackDepth() == 2; }, 2));
    ASSERT_TRUE(waitForPop());
    // Without the ad the level-complete popup would be up by now, so its scale of 0 shows that it
    // is being held back.
    h.advance(6.0);
    EXPECT_TRUE(D8_Coin->nativeAdPopup()->isVisible());
    EXPECT_EQ(D8_Coin->levelCompletePopup()->scaleX(), 0);
    h.tap(kContinue);
    // Continue does not show the popup at once: it is still at 0 after 1.9 s and at full size 0.8
    // s later.
    h.advance(1.9);
    EXPECT_EQ(D8_Coin->levelCompletePopup()->scaleX(), 0);
    h.advance(0.8);
    EXPECT_EQ(D8_Coin->levelCompletePopup()->scaleX(), 1);
}

// With level 8 open the end stores 9; with 9 open already it stores nothing.
INSTANTIATE_TEST_SUITE_P(DinoTreatment8, DinoTreatment8End, ::testing::Values(EndCase{8, 9}, EndCase{9, 0}),
                         [](const auto& info) { return "OpenLevel" + std::to_string(info.param.openLevel); });

}  // namespace
