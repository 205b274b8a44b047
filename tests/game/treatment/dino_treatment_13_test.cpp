/*
 * Checks dinosaur 13's treatment tool by tool, with stub popups that pop themselves after a
 * second. Each test starts the scene, plays up to the tool it is about and then mixes single
 * touches with timed advances, reading sprites, sounds and logs between them. The advances add up,
 * so a changed wait shifts the moment at which later expectations look at the scene.
 */
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "dino_treatment_13_fixture.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "treatment/target_tags.h"

namespace {

using namespace treatment_test;

class DinoTreatment13Test : public Dino13Fixture {};

TEST_F(DinoTreatment13Test, TheSprayTakesFiftyRubsASpotAndItsFramesStopWhenLetGo) {
    Dino_Treatment_13* scene = start();
    ASSERT_TRUE(waitForTool(1));
    EXPECT_TRUE(scene->tray()->isVisible());
    pick(1);
    EXPECT_TRUE(loopStarted("Spray.mp3"));
    EXPECT_FLOAT_EQ(scene->hitDotSprite()->scaleX(), 3);
    // One rub short of the fifty a spot needs: the spot is still at opacity 10, and the single rub
    // after the next pick brings it to 0. That shows the count survives letting go.
    rub(1, dirt(1), 49);
    EXPECT_EQ(scene->step1Spot(1)->opacity(), 10);
    h.advance(0.35);
    EXPECT_EQ(scene->useSprite(1)->textureName(), "DT_Use_Tool_4_1_1.png");  // the can's frames take turns
    release();
    EXPECT_TRUE(lastStopped("Spray.mp3"));
    h.advance(0.7);
    EXPECT_EQ(scene->useSprite(1)->numberOfRunningActions(), 0);
    EXPECT_TRUE(scene->thumb(1)->isVisible());
    EXPECT_EQ(scene->step1Spot(1)->opacity(), 10);  // kept across drags

    pick(1);
    rub(1, dirt(1), 1);
    EXPECT_EQ(scene->step1Spot(1)->opacity(), 0);
    // One spot of five is done, which is 50 of 250 rubs, so the bar stands at 20 percent.
    EXPECT_NEAR(scene->barTimer()->percentage(), 20, 0.01);
    for (int k = 2; k <= Dino_Treatment_13::kSpots; ++k) rub(1, dirt(k), 50);
    // The last rub takes the spray out of the hand by itself; no release has been sent since the
    // second pick.
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_FLOAT_EQ(scene->barTimer()->percentage(), 100);
    // Rubs are logged as a running total: 49 + 1 + 4 * 50 = 250. An entry for 251 would mean a rub
    // was counted after the step had ended.
    EXPECT_TRUE(h.log().contains("log", "temp_counter=250"));
    EXPECT_FALSE(h.log().contains("log", "temp_counter=251"));
    EXPECT_FALSE(scene->sprayMist1()->isVisible());
    EXPECT_FLOAT_EQ(scene->hitDotSprite()->scaleX(), 1);
}

// The spray's thumb shows again while its closing runs: a quick tap and release on it must not
// cost the child the next tool.
TEST_F(DinoTreatment13Test, ATapOnTheSprayDuringItsClosingPicksNothingAndTheSyringeStillComes) {
    Dino_Treatment_13* scene = start();
    ASSERT_TRUE(waitForTool(1));
    spray(1);
    // Taken after the spray's own pick, so a higher number later could come only from the tap made
    // during the closing.
    const int taps = playedCount("tapbutton.mp3");
    h.advance(0.3);
    ASSERT_TRUE(scene->thumb(1)->isVisible());
    pick(1);
    EXPECT_FALSE(scene->toolInHand());
    release(home(1));
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps);
    EXPECT_TRUE(waitForTool(2, 5));
    EXPECT_TRUE(scene->tray()->isVisible());
    // The bar was full at the end of the spray and has to be back at 0 for the syringe.
    EXPECT_EQ(scene->barTimer()->percentage(), 0);
}

TEST_F(DinoTreatment13Test, TheSyringeInjectsOneTurningMarkPerPickAndTheSecondSprayCleansUnderThem) {
    Dino_Treatment_13* scene = start();
    playStep(1);
    ASSERT_TRUE(waitForTool(2));
    h.advance(0.5);
    for (int k = 1; k <= Dino_Treatment_13::kSpots; ++k) {
        EXPECT_TRUE(scene->injectionRing(k)->isVisible());
        EXPECT_NE(scene->injectionRing(k)->rotation(), 0);
    }
    pick(2);
    // Both moves belong to one drag. The hit on mark 3 ends it, so passing over mark 4 must leave
    // that mark to do and its ring showing.
    moveTip(2, mark(3));
    moveTip(2, mark(4));  // the drag ended at the first mark
    release();
    EXPECT_EQ(scene->injectionMark(3)->tag(), Tag_Done);
    EXPECT_EQ(scene->injectionMark(4)->tag(), Tag_Todo);
    EXPECT_FALSE(scene->injectionRing(3)->isVisible());
    EXPECT_TRUE(scene->injectionRing(4)->isVisible());
    EXPECT_EQ(scene->useSprite(2)->position(), d13::kSpotRows[3].syringe);
    // Mark 3 is already done, so the other four follow, each with its own pick. Together they give
    // the five injection sounds counted below.
    for (int k : {1, 2, 4, 5}) {
        ASSERT_TRUE(waitForToolIdle(2));
        use(2, mark(k));
    }
    EXPECT_EQ(playedCount("DT_Injection.mp3"), 5);
    ASSERT_TRUE(waitForTool(3, 8));
    EXPECT_EQ(scene->injectionMark(5)->opacity(), 0);

    spray(3);
    for (int k = 1; k <= Dino_Treatment_13::kSpots; ++k) EXPECT_EQ(scene->step3Spot(k)->opacity(), 0);
    EXPECT_TRUE(h.log().contains("log", "Tool3_Dirt[5]=5"));
    EXPECT_TRUE(waitForTool(4, 5));
}

TEST_F(DinoTreatment13Test, TheDustToolIsDraggedByItsThumbAndOpensTheDustPopupOnTheDinosaur) {
    Dino_Treatment_13* scene = start();
    playUpTo(3);
    ASSERT_TRUE(waitForTool(4));
    pick(4);
    EXPECT_TRUE(scene->thumb(4)->isVisible());
    EXPECT_EQ(scene->useSprite(4)->position(), d13::kDustToolUse);
    // This point misses the dust zone. The thumb must go back home within 0.3 seconds, while the
    // tool's sprite keeps its place on the dinosaur during the drag and after it.
    moveTip(4, {700, 500});
    release(fingerFor(4, {700, 500}));
    h.advance(0.3);
    EXPECT_EQ(scene->thumb(4)->position(), home(4));
    EXPECT_EQ(scene->useSprite(4)->position(), d13::kDustToolUse);  // stays where it stands

    h.advance(0.3);
    use(4, kInDustZone);
    EXPECT_EQ(scene->thumb(4)->position(), d13::kDustPoint);
    EXPECT_EQ(scene->useSprite(4)->textureName(), "DT_Use_Tool_2_6.png");
    // The hit does not push the popup at once; the scene may take up to 2 seconds to do so. The
    // stub then pops itself, which lets the step go on to tool 5.
    ASSERT_TRUE(h.advanceUntil([&] { return pushes() == 1; }, 2));
    EXPECT_EQ(h.scenes().opened("push"), std::vector<std::string>{"Dino_3_Dust_popup"});
    ASSERT_TRUE(waitForPop());
    EXPECT_TRUE(waitForTool(5, 6));
    // The dust tool is put away by scaling it to 0.
    EXPECT_EQ(scene->useSprite(4)->scaleX(), 0);
}

TEST_F(DinoTreatment13Test, TheScannerOpensTheBonePuzzleAndThePatchGoesWhereTheMarkFaded) {
    Dino_Treatment_13* scene = start();
    playUpTo(5);
    ASSERT_TRUE(waitForTool(6));
    EXPECT_FALSE(scene->tray()->isVisible());
    pickAt(kOnScannerThumb);
    EXPECT_TRUE(scene->lens().window()->isVisible());
    EXPECT_TRUE(scene->lens().isDrawn());
    // A miss first: the scanner is let go away from its zone, and the scan below must still work
    // after it.
    moveTip(6, {700, 600});
    release();
    EXPECT_TRUE(scene->lens().window()->isVisible());  // left shown: the hidden scanner hides it
    h.advance(0.6);

    scan();
    // The dust popup of step 4 was the first push, so the bone puzzle is the second.
    ASSERT_TRUE(h.advanceUntil([&] { return pushes() == 2; }, 2));
    EXPECT_EQ(h.scenes().opened("push").back(), "Dino_4_Xray_Puzzle");
    ASSERT_TRUE(waitForPop());
    ASSERT_TRUE(waitForTool(7, 6));
    EXPECT_EQ(scene->patchMark()->opacity(), 0);
    EXPECT_EQ(scene->thumb(6)->scaleX(), 0);
    EXPECT_TRUE(scene->tray()->isVisible());

    use(7, d13::kPatchMarkPoint);
    EXPECT_EQ(scene->useSprite(7)->textureName(), "DT_Use_Tool_13_7.png");
    EXPECT_EQ(playedCount("DT_Put_Sound.mp3"), 1);
    EXPECT_TRUE(waitForTool(8, 6));
    // The patch is not put away like the tools before it: it stays visible on the dinosaur when
    // the eye drops come in.
    EXPECT_EQ(scene->useSprite(7)->position(), d13::kPatchPoint);
    EXPECT_TRUE(scene->useSprite(7)->isVisible());
}

TEST_F(DinoTreatment13Test, TheEyeDropsEndTheTreatmentAndTheLastDinosaurOpensNoOther) {
    Open_Level_No = 13;
    Dino_Treatment_13* scene = start();
    playUpTo(7);
    ASSERT_TRUE(waitForTool(8));
    EXPECT_TRUE(scene->useSprite(8)->isVisible());
    EXPECT_EQ(scene->useSprite(8)->position(), d13::kBottleRest);
    // Off the eye, so the bottle returns to its rest and stays visible there, ready for the real
    // try.
    use(8, {600, 600});
    h.advance(0.6);
    EXPECT_EQ(scene->useSprite(8)->position(), d13::kBottleRest);
    EXPECT_TRUE(scene->useSprite(8)->isVisible());

    use(8, kInEyeZone);
    EXPECT_EQ(scene->useSprite(8)->position(), d13::kBottleAtEye);
    // All five drops have fallen 2.3 seconds after the hit. A second later the bottle is back at
    // its rest, and after one more the level-complete popup has its full scale.
    h.advance(2.3);
    EXPECT_EQ(playedCount("DT_drop.mp3"), 5);
    h.advance(1.0);
    EXPECT_EQ(scene->useSprite(8)->position(), d13::kBottleRest);
    h.advance(1.0);
    EXPECT_EQ(D13_Coin->levelCompletePopup()->scaleX(), 1);
    // No dinosaur follows 13, so the open level stays as it was and the store is neither written
    // nor flushed.
    EXPECT_EQ(Open_Level_No, 13);
    EXPECT_EQ(h.store().contents().count("OpenLevelNo"), 0u);
    EXPECT_EQ(h.store().flushCount(), 0);
    // The bottle goes out of sight only after the popup has opened, hence the extra second.
    h.advance(1.0);
    EXPECT_FALSE(scene->useSprite(8)->isVisible());
}

TEST_F(DinoTreatment13Test, ACancelledTouchSendsTheSprayHomeAndStopsItsSound) {
    Dino_Treatment_13* scene = start();
    ASSERT_TRUE(waitForTool(1));
    pick(1);
    rub(1, dirt(1), 10);
    // The cancel comes in the middle of the rubbing with no release after it, so it alone has to
    // end the drag and stop the looping sound.
    h.touchCancel(fingerFor(1, dirt(1)));
    h.step();
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_TRUE(lastStopped("Spray.mp3"));
    h.advance(0.6);
    EXPECT_FALSE(scene->useSprite(1)->isVisible());
    EXPECT_EQ(scene->useSprite(1)->numberOfRunningActions(), 0);
    // A cancelled drag must not leave the tool locked: the same thumb can be picked again.
    pick(1);
    EXPECT_TRUE(scene->toolInHand());
}

}  // namespace
