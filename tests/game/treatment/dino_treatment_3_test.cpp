/*
 * Checks the third treatment's nine tools, from the germ detector to the food. The tools fall into
 * three kinds: some are rubbed over spots until these have faded, some make one hit per drag and
 * then play a sequence, and some are dragged by their thumb into a zone. State carries over
 * between steps, since the wounds that the spray makes invisible are the ones the needle stitches
 * later. Tests therefore play all earlier steps first, and they measure delays by checking just
 * before and just after the expected moment.
 */
#include "common/hand_indication.h"
#include "common/parking.h"
#include "dino_treatment_3_fixture.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "treatment/target_tags.h"

namespace {

using namespace treatment_test;

class DinoTreatment3Test : public Dino3Fixture {};

TEST_F(DinoTreatment3Test, TheGermDetectorOpensItsPopupAndTheSprayWaitsForThePop) {
    Dino_Treatment_3* scene = start();
    ASSERT_TRUE(waitForTool(1));
    pick(1);
    moveTip(1, {540, 280});  // short of the zone
    EXPECT_TRUE(scene->toolInHand());
    moveTip(1, kInGermZone);
    EXPECT_FALSE(scene->toolInHand());
    // The popup opens with a delay after the hit: nothing has been pushed at 0.7 s, and at 0.9 s
    // it is there.
    h.advance(0.7);
    EXPECT_EQ(pushes(), 0);
    h.advance(0.2);
    EXPECT_EQ(h.scenes().opened("push"), std::vector<std::string>{"Dino_3_Germs_Kill"});
    ASSERT_TRUE(waitForPop());
    EXPECT_EQ(scene->useSprite(1)->tag(), Tag_Done);
    // The detector goes home and the spray comes 2 s after the step end.
    h.advance(0.9);
    EXPECT_TRUE(scene->thumb(1)->isVisible());
    EXPECT_TRUE(waitForTool(2, 3.5));
}

TEST_F(DinoTreatment3Test, TheSprayCleansEachWoundInFiftyRubsWhileItsSoundLoops) {
    Dino_Treatment_3* scene = start();
    playStep(1);
    ASSERT_TRUE(waitForTool(2));
    pick(2);
    EXPECT_TRUE(loopStarted("Spray.mp3"));
    EXPECT_TRUE(scene->sprayParticle()->isVisible());
    // A rub takes 5 off the opacity, so 49 rubs leave 255 - 245 = 10.
    rub(2, d3::kWoundPoints[1], 49);
    EXPECT_EQ(scene->woundSpot(1)->opacity(), 10);
    // The tip is stretched to 3 while the spray is in use and must be back at 1 when the step
    // ends, or the next tool would hit too widely.
    EXPECT_EQ(scene->hitDotSprite()->scaleX(), 3);
    release();
    EXPECT_TRUE(lastStopped("Spray.mp3"));
    EXPECT_FALSE(scene->sprayParticle()->isVisible());

    h.advance(0.6);
    pick(2);
    // The count survives letting go, so one more rub makes fifty. Another 5 off would leave 5, so
    // the fiftieth rub also clears the rest to 0.
    rub(2, d3::kWoundPoints[1], 1);
    EXPECT_EQ(scene->woundSpot(1)->opacity(), 0);
    rub(2, d3::kWoundPoints[2], 50);
    // The last wound is left one rub short to show that the drag ends on the 150th rub, three
    // wounds of 50, and not before.
    rub(2, d3::kWoundPoints[3], 49);
    EXPECT_TRUE(scene->toolInHand());
    rub(2, d3::kWoundPoints[3], 1);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->barTimer()->percentage(), 100);
    EXPECT_EQ(scene->hitDotSprite()->scaleX(), 1);
    EXPECT_FALSE(scene->sprayParticle()->isVisible());
    EXPECT_TRUE(lastStopped("Spray.mp3"));
    // The spray itself plays nothing per rub.
    EXPECT_EQ(playedCount("DT_cotton_rub.mp3"), 0);
    // Sprayed clean, the wounds are still to be stitched.
    for (int k = 1; k <= Dino_Treatment_3::kWounds; ++k) EXPECT_EQ(scene->woundSpot(k)->tag(), Tag_Todo);

    // The full bar is emptied within 0.8 s, so that the next rubbing step starts from 0.
    h.advance(0.8);
    EXPECT_EQ(scene->barTimer()->percentage(), 0);
    EXPECT_TRUE(waitForTool(3, 2.0));
}

TEST_F(DinoTreatment3Test, TheCottonStopsItsRubSoundAsEachSpotComesClean) {
    Dino_Treatment_3* scene = start();
    playUpTo(2);
    ASSERT_TRUE(waitForTool(3));
    pick(3);
    rub(3, d3::kDirtPoints[1], 50);
    EXPECT_EQ(scene->dirtSpot(1)->opacity(), 0);
    EXPECT_TRUE(lastStopped("DT_cotton_rub.mp3"));
    // 50 rubs in 50 frames: the sound started at most once per 0.63 s clip.
    EXPECT_EQ(playedCount("DT_cotton_rub.mp3"), 2);
    for (int k = 2; k <= Dino_Treatment_3::kDirtSpots; ++k) rub(3, d3::kDirtPoints[k], 50);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->barTimer()->percentage(), 100);
    EXPECT_FALSE(scene->cottonParticle()->isActive());
}

TEST_F(DinoTreatment3Test, BloodMarksNeedTheTipOnTheirPointAndGrowWhileTheCollectorPulses) {
    Dino_Treatment_3* scene = start();
    playUpTo(3);
    ASSERT_TRUE(waitForTool(4));
    pick(4);
    const eng::Vec2 mark = d3::kBloodMarkPoints[1];
    moveTip(4, {mark.x + 12, mark.y});  // the tip's box ends 2 short of the point
    EXPECT_TRUE(scene->toolInHand());
    // The box reaches 10 from the tip, so a distance of 12 misses the point by 2 while 9 covers
    // it.
    moveTip(4, {mark.x + 9, mark.y});
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->bloodMark(1)->tag(), Tag_Done);
    // At the hit the collector leaves the finger and jumps to the collect point that belongs to
    // this mark.
    EXPECT_EQ(scene->useSprite(4)->position(), d3::kCollectPoints[1]);
    release();

    h.advance(0.5);
    EXPECT_GT(scene->useSprite(4)->scaleX(), 1.0f);  // pulsing at the collect point
    pick(4);                                         // mid-sequence: the collector cannot be taken
    EXPECT_FALSE(scene->toolInHand());
    release();
    // Counted from the hit, the collector pulses at 0.5 s, the mark has grown to full size by 0.8
    // s, and the tool is home by 1.3 s.
    h.advance(0.3);
    EXPECT_FLOAT_EQ(scene->bloodMark(1)->scaleX(), 1);
    h.advance(0.5);
    EXPECT_EQ(scene->useSprite(4)->position(), home(4));
    EXPECT_FALSE(scene->useSprite(4)->isVisible());
    EXPECT_TRUE(scene->thumb(4)->isVisible());
    EXPECT_EQ(playedCount("DT_blood_collect.mp3"), 2);

    // Entry 0 of the table is not a mark and mark 1 is already done, so the rest start at index 2.
    touchEach(4, std::span(d3::kBloodMarkPoints).subspan(2));
    EXPECT_TRUE(waitForTool(5, 4.0));
}

TEST_F(DinoTreatment3Test, TheNeedleStitchesTheWoundItMeetsFirstOneStitchPerSwing) {
    Dino_Treatment_3* scene = start();
    playUpTo(4);
    ASSERT_TRUE(waitForTool(5));
    // Sprayed invisible, the wounds are still hit by their boxes.
    use(5, d3::kWoundPoints[2]);
    EXPECT_EQ(scene->woundSpot(2)->tag(), Tag_Done);
    EXPECT_EQ(scene->woundSpot(1)->tag(), Tag_Todo);
    // These are the moments, counted from the hit, when the three stitches appear, one for each
    // swing of 0.4 s.
    const double times[] = {0.4, 0.8, 1.2};
    double at = 0;
    for (int k = 1; k <= Dino_Treatment_3::kStitchesPerWound; ++k) {
        // Each stitch is looked at 0.05 s before and after its moment. For the second one the
        // clock stands at 0.45, so 0.30 s leads to 0.75, and another 0.1 s to 0.85.
        h.advance(times[k - 1] - at - 0.05);
        EXPECT_FALSE(scene->stitch(2, k)->isVisible()) << k;
        h.advance(0.1);
        EXPECT_TRUE(scene->stitch(2, k)->isVisible()) << k;
        at = times[k - 1] + 0.05;
    }
    EXPECT_EQ(playedCount("DT_Stich_Sound.mp3"), 3);
    // The hints for the next tool must stay hidden while wounds remain open. They appear only
    // after the third wound has been stitched.
    for (int k = 1; k <= Dino_Treatment_3::kInjections; ++k)
        EXPECT_FALSE(scene->injectionHint(k)->isVisible());

    // The wounds are taken in the order 2, 1, 3, because the needle stitches the one it touches
    // and not the next in the row.
    ASSERT_TRUE(waitForToolIdle(5));
    use(5, d3::kWoundPoints[1]);
    ASSERT_TRUE(waitForToolIdle(5));
    use(5, d3::kWoundPoints[3]);
    ASSERT_TRUE(h.advanceUntil([&] { return scene->injectionHint(1)->isVisible(); }, 3));
    for (int k = 1; k <= Dino_Treatment_3::kInjections; ++k) {
        EXPECT_TRUE(scene->injectionHint(k)->isVisible());
        EXPECT_EQ(scene->injectionHint(k)->numberOfRunningActions(), 1);
    }
    EXPECT_TRUE(waitForTool(6, 4.0));
}

TEST_F(DinoTreatment3Test, TwoOverlappingNeedlePassesEachShowTheirOwnThreeStitches) {
    Dino_Treatment_3* scene = start();
    playUpTo(4);
    ASSERT_TRUE(waitForTool(5));
    use(5, d3::kWoundPoints[1]);
    h.advance(0.5);
    // A second pass starts while the first still swings.
    scene->hitDotSprite()->setPosition(d3::kWoundPoints[2]);
    // The action is called directly, with the tip already laid on wound 2, so that it overlaps the
    // first pass. Each pass must remember its own wound; if they shared one, the rest of the first
    // pass would show its stitches on the wrong wound.
    scene->Tool5_Action();
    h.advance(2.0);
    for (int w = 1; w <= 2; ++w)
        for (int k = 1; k <= Dino_Treatment_3::kStitchesPerWound; ++k)
            EXPECT_TRUE(scene->stitch(w, k)->isVisible());
    for (int k = 1; k <= Dino_Treatment_3::kStitchesPerWound; ++k)
        EXPECT_FALSE(scene->stitch(3, k)->isVisible());
    // Two passes of three stitches give six sounds, so neither pass cut the other short.
    EXPECT_EQ(playedCount("DT_Stich_Sound.mp3"), 6);
}

TEST_F(DinoTreatment3Test, OneDragInjectsOneSpotEvenOverTwoAndTheSpotFadesASecondLater) {
    Dino_Treatment_3* scene = start();
    playUpTo(5);
    ASSERT_TRUE(waitForTool(6));
    pick(6);
    // Both spots lie under the tip and the lower number wins. The tip is then parked, which keeps
    // spot 3 from being hit in the same drag.
    moveTip(6, {497, 200});  // where spots 2 and 3 overlap
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->injectionSpot(2)->tag(), Tag_Done);
    EXPECT_EQ(scene->injectionSpot(3)->tag(), Tag_Todo);
    EXPECT_FALSE(scene->injectionHint(2)->isVisible());
    // The hint's action is stopped as well as hidden, while the hint of the spot still to do stays
    // on show.
    EXPECT_EQ(scene->injectionHint(2)->numberOfRunningActions(), 0);
    EXPECT_TRUE(scene->injectionHint(3)->isVisible());
    EXPECT_EQ(scene->hitDotSprite()->position(), kParking);
    EXPECT_EQ(scene->useSprite(6)->position(), d3::kSyringePoints[2]);
    release();
    h.advance(0.9);
    // The spot is still opaque 0.9 s after the injection and gone at 1.3 s, so the fade starts
    // about a second after the hit.
    EXPECT_EQ(scene->injectionSpot(2)->opacity(), 255);
    h.advance(0.4);
    EXPECT_EQ(scene->injectionSpot(2)->opacity(), 0);
}

TEST_F(DinoTreatment3Test, TheTowelTakesAHundredAndTwentyFiveRubsAndFillsTheBar) {
    Dino_Treatment_3* scene = start();
    playUpTo(6);
    ASSERT_TRUE(waitForTool(7));
    pick(7);
    rub(7, d3::kTowelPoint, 124);
    // A towel rub takes only 2 off: 255 - 124 * 2 = 7. The bar stands at 124 / 125, which is 99.2
    // percent, and the last rub clears both remainders at once.
    EXPECT_EQ(scene->towelSpot()->opacity(), 7);
    EXPECT_NEAR(scene->barTimer()->percentage(), 99.2f, 0.01f);
    EXPECT_TRUE(scene->dustParticle()->isVisible());
    rub(7, d3::kTowelPoint, 1);
    EXPECT_EQ(scene->towelSpot()->opacity(), 0);
    EXPECT_EQ(scene->barTimer()->percentage(), 100);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_FALSE(scene->dustParticle()->isVisible());
    EXPECT_TRUE(lastStopped("L3_towel_rub.mp3"));
    EXPECT_TRUE(waitForTool(8, 3.0));
}

TEST_F(DinoTreatment3Test, TheDustDetectorIsDraggedByItsThumbAndSlidesHomeWhenDroppedShort) {
    Dino_Treatment_3* scene = start();
    playUpTo(7);
    ASSERT_TRUE(waitForTool(8));
    pick(8);
    EXPECT_TRUE(scene->thumb(8)->isVisible());
    // The finger moves the thumb, while the use sprite stays at its fixed point, also after the
    // drop outside the zone.
    EXPECT_EQ(scene->useSprite(8)->position(), d3::kDustToolPoint);
    EXPECT_TRUE(scene->useSprite(8)->isVisible());
    moveTip(8, {600, 400});
    EXPECT_EQ(scene->thumb(8)->position(), (eng::Vec2{600, 400}));
    release();
    h.advance(0.3);
    EXPECT_EQ(scene->thumb(8)->position(), home(8));
    EXPECT_EQ(scene->useSprite(8)->position(), d3::kDustToolPoint);

    h.advance(0.3);
    pick(8);
    moveTip(8, kInDustZone);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->thumb(8)->position(), d3::kDustThumbRest);
    h.advance(0.9);
    EXPECT_EQ(h.scenes().opened("push").back(), "Dino_3_Dust_popup");
    ASSERT_TRUE(waitForPop());
    // The thumb is home half a second after the pop, with the use sprite 400 to the left. Its
    // scale drops to 0 a little later, so position and scale are checked apart.
    h.advance(0.5);
    EXPECT_EQ(scene->thumb(8)->position(), home(8));
    EXPECT_EQ(scene->useSprite(8)->position(), (eng::Vec2{d3::kDustToolPoint.x - 400, d3::kDustToolPoint.y}));
    h.advance(0.3);
    EXPECT_EQ(scene->useSprite(8)->scaleX(), 0);
    // Done, the detector takes no further drag.
    pick(8);
    EXPECT_FALSE(scene->toolInHand());
    release();
    EXPECT_TRUE(waitForTool(9, 4.0));
}

TEST_F(DinoTreatment3Test, ADustPopupThatCannotBeMadeLeavesTheSceneAndTheStepGoesOn) {
    // With a null scene the dust popup is never pushed, so the step has to go on without a pop.
    // Only the germ popup is left in the list of pushes.
    h.registry().override("Dino_3_Dust_popup", [] { return static_cast<eng::Scene*>(nullptr); });
    start();
    playUpTo(8);
    EXPECT_TRUE(waitForTool(9, 6.0));
    EXPECT_EQ(h.scenes().opened("push"), std::vector<std::string>{"Dino_3_Germs_Kill"});
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_3");
}

TEST_F(DinoTreatment3Test, ACancelledTouchSendsTheSprayHomeAndStopsItsSound) {
    Dino_Treatment_3* scene = start();
    playStep(1);
    ASSERT_TRUE(waitForTool(2));
    pick(2);
    rub(2, d3::kWoundPoints[1], 10);
    h.touchCancel(fingerFor(2, d3::kWoundPoints[1]));
    h.step();
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_TRUE(lastStopped("Spray.mp3"));
    EXPECT_FALSE(scene->sprayParticle()->isVisible());
    h.advance(0.3);
    EXPECT_EQ(scene->useSprite(2)->position(), home(2));
    EXPECT_FALSE(scene->useSprite(2)->isVisible());

    h.advance(0.3);
    pick(2);
    EXPECT_TRUE(scene->toolInHand());
    rub(2, d3::kWoundPoints[1], 1);
    // The ten rubs before the cancel still count: with one more, 255 - 55 leaves 200.
    EXPECT_EQ(scene->woundSpot(1)->opacity(), 255 - 11 * 5);
}

TEST_F(DinoTreatment3Test, FoodOpensTheLevelCompletePopupAndOpensTheFourthDinosaur) {
    Open_Level_No = 3;
    Dino_Treatment_3* scene = start();
    playUpTo(8);
    ASSERT_TRUE(waitForTool(9));
    pick(9);
    EXPECT_TRUE(scene->thumb(9)->isVisible());
    moveTip(9, kInMouth);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(playedCount("DT_Eat.mp3"), 1);
    // The level opens about 2.5 s after the bite: the number is still 3 at 2.4 s and is 4, and
    // stored, at 2.6 s.
    h.advance(2.4);
    EXPECT_EQ(Open_Level_No, 3);
    h.advance(0.2);
    EXPECT_EQ(Open_Level_No, 4);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 4);
    EXPECT_TRUE(h.log().contains("log", "Open s No 4"));
    h.advance(1.1);
    EXPECT_EQ(playedCount("KT_cheer.mp3"), 1);
}

}  // namespace
