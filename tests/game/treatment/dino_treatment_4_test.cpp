/*
 * Checks the fourth treatment, whose tools keep more state than simple hits: a hair canvas that is
 * erased by stamps, a cotton that must be dipped before it rubs, and a lens whose picture is drawn
 * once. The tests read this state back through the canvas's alpha, the boxes counted, the soaked
 * flag and the lens's drawing operations. A drag that is let go or cancelled sends the tool home,
 * but what it has rubbed so far stays. The level number changes at the last hit, ahead of the
 * closing sequence.
 */
#include "common/hand_indication.h"
#include "dino_treatment_4_fixture.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "eng/render_texture.h"
#include "scratch_off_probe.h"
#include "treatment/target_tags.h"

namespace {

using namespace treatment_test;

class DinoTreatment4Test : public Dino4Fixture {
  protected:
    // The hair canvas's alpha at a design point.
    int hairAlpha(eng::Vec2 at) const { return canvasAlpha(scene_->hair(), at); }
    // The namespace has to be spelled out: inside the class the plain name finds this member,
    // which takes no argument and hides the helper.
    int countedBoxes() const { return treatment_test::countedBoxes(scene_->hair()); }
};

TEST_F(DinoTreatment4Test, TheSprayTakesFiftyRubsASpotAndFillsTheBarWithTheTwoHundredAndFiftieth) {
    Dino_Treatment_4* scene = start();
    ASSERT_TRUE(waitForTool(1));
    pick(1);
    EXPECT_EQ(scene->hitDotSprite()->scaleX(), d4::kSprayStretch);
    EXPECT_TRUE(scene->sprayParticle1()->isVisible());
    rub(1, d4::kStep1Points[1], 20);
    release();
    // Let go, the can stops its frames and its spray and goes home.
    EXPECT_FALSE(scene->sprayParticle1()->isVisible());
    h.advance(0.3);
    EXPECT_EQ(scene->useSprite(1)->position(), home(1));
    EXPECT_EQ(scene->useSprite(1)->numberOfRunningActions(), 0);

    h.advance(0.3);
    pick(1);
    // The 20 rubs before letting go still count, so 30 more make the fifty that clear the spot.
    rub(1, d4::kStep1Points[1], 30);
    EXPECT_EQ(scene->step1Spot(1)->opacity(), 0);
    // The fifth spot is left one rub short: 4 * 50 + 49 = 249 of 250 rubs, which puts the bar at
    // 99.6 percent with the can still in the hand.
    for (int k = 2; k <= Dino_Treatment_4::kSpots; ++k) rub(1, d4::kStep1Points[k], k == 5 ? 49 : 50);
    EXPECT_NEAR(scene->barTimer()->percentage(), 99.6f, 0.01f);
    EXPECT_TRUE(scene->toolInHand());
    rub(1, d4::kStep1Points[5], 1);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->barTimer()->percentage(), 100);
    EXPECT_EQ(scene->hitDotSprite()->scaleX(), 1);
    EXPECT_TRUE(h.log().contains("log", "temp_counter=250"));
    h.advance(0.3);
    EXPECT_EQ(scene->useSprite(1)->numberOfRunningActions(), 1);  // only the step's closing
    EXPECT_TRUE(waitForTool(2, 3.0));
}

TEST_F(DinoTreatment4Test, TheTrimmerErasesOnlyWhereItsStampsPassAndCountsOneBoxPerMove) {
    Dino_Treatment_4* scene = start();
    playStep(1);
    ASSERT_TRUE(waitForTool(2));
    const eng::Vec2 box1 = d4::kHairBoxPoints[0];
    // Stamps fall 70 to the left of the finger and 60 above it.
    const eng::Vec2 stamped{290, 260};
    const eng::Vec2 untouched{450, 400};
    // This point lies away from the stroke. Its alpha is kept so that the test can tell erasing
    // along the path from erasing everywhere.
    const int hairHere = hairAlpha(untouched);
    pick(2);
    EXPECT_EQ(scene->hitDotSprite()->rotation(), d4::kTrimmerTurn);
    EXPECT_EQ(scene->hitDotSprite()->scaleX(), d4::kTrimmerStretch);
    EXPECT_TRUE(loopStarted("DT_Trimmer.mp3"));
    EXPECT_GT(Hand_D4->hand()->numberOfRunningActions(), 0u);  // back and forth over the hair

    // Round the hair from above, then from (300, 200) to (360, 200).
    for (eng::Vec2 finger : {eng::Vec2{878, 600}, eng::Vec2{300, 600}, eng::Vec2{300, 200}}) {
        h.touchMove(finger);
        h.step();
    }
    // There must be hair here before the stroke, or finding an alpha of 0 afterwards would prove
    // nothing.
    const int hairThere = hairAlpha(stamped);
    ASSERT_GT(hairThere, 0);
    const std::size_t stamps = scene->hair().liveStamps();
    // The short move still becomes the start of the next one, which is why the following stroke
    // measures 59.5 and not 60.
    h.touchMove({300.5f, 200});  // half a unit: nothing is erased, the last stamps stay
    h.step();
    EXPECT_EQ(scene->hair().liveStamps(), stamps);
    const int before = countedBoxes();
    // With the finger at (360, 200) the last stamps fall near (290, 260), which is exactly the
    // point checked for erased hair.
    h.touchMove({360, 200});  // 59.5 units: 59 stamps
    h.step();
    EXPECT_EQ(scene->hair().liveStamps(), 59u);
    EXPECT_EQ(hairAlpha(stamped), 0);
    EXPECT_EQ(hairAlpha(untouched), hairHere);
    EXPECT_LE(countedBoxes() - before, 1);

    // One box per move, each at most once; the hand hint goes at the first count.
    moveTip(2, box1);
    moveTip(2, box1);
    EXPECT_EQ(scene->hair().box(1)->tag(), Tag_Done);
    EXPECT_EQ(Hand_D4->hand()->opacity(), 0);
    EXPECT_EQ(Hand_D4->hand()->numberOfRunningActions(), 0u);
    // A move counts one box at most, so a single pass may leave some uncounted where boxes lie
    // close together. The second pass gives them another chance, and counting stops at the
    // threshold.
    for (const eng::Vec2& box : d4::kHairBoxPoints) moveTip(2, box);
    for (const eng::Vec2& box : d4::kHairBoxPoints) moveTip(2, box);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(countedBoxes(), Dino_Treatment_4::kHairThreshold);
    // The rest of the hair vanishes at once; there is no bar in this step.
    EXPECT_EQ(hairAlpha(untouched), 0);
    EXPECT_EQ(scene->hair().liveStamps(), 0u);
    // The bar's frame is still off the screen to the left, at x -300.
    EXPECT_EQ(scene->progressFrame()->position().x, -300);
    release();
    EXPECT_TRUE(waitForTool(3, 4.0));
    // The tip stays turned and stretched into the next step.
    EXPECT_EQ(scene->hitDotSprite()->rotation(), d4::kTrimmerTurn);
    EXPECT_EQ(scene->hitDotSprite()->scaleX(), d4::kTrimmerStretch);
}

TEST_F(DinoTreatment4Test, TheCottonRubsOnlyAfterItsDipAndIsDryAgainWhenLetGo) {
    Dino_Treatment_4* scene = start();
    playUpTo(2);
    ASSERT_TRUE(waitForTool(3));
    h.advance(0.5);
    EXPECT_EQ(scene->bowlDown()->scaleX(), 1);
    EXPECT_TRUE(scene->bowlUp()->isVisible());

    pick(3);
    rub(3, d4::kStep34Points[1], 5);  // dry: nothing
    EXPECT_EQ(scene->step3Spot(1)->opacity(), 255);
    EXPECT_EQ(scene->progressFrame()->numberOfRunningActions(), 1);  // the bar comes in
    moveTip(3, kInDipZone);
    EXPECT_FALSE(scene->toolInHand());  // the drag ends with the finger still down
    EXPECT_TRUE(scene->cottonSoaked());
    // The finger is now over a spot with soaked cotton, but the dip has ended the drag, so nothing
    // is rubbed until the cotton is picked up again.
    moveTip(3, d4::kStep34Points[1]);
    EXPECT_EQ(scene->step3Spot(1)->opacity(), 255);
    release();
    ASSERT_TRUE(waitForToolIdle(3));
    EXPECT_EQ(playedCount("DT_snd_liquidsuck.mp3"), 1);

    // The soaked cotton hangs over the bowl and not at its home, so it has to be picked there.
    pickAt(d4::kDipPoint);
    ASSERT_TRUE(scene->toolInHand());
    rub(3, d4::kStep34Points[1], 20);
    // Twenty rubs at 5 each take 100 off 255. The spot of step 4 at the same point must not fade
    // along with it.
    EXPECT_EQ(scene->step3Spot(1)->opacity(), 155);
    EXPECT_EQ(scene->step4Spot(1)->opacity(), 255);
    release();
    EXPECT_FALSE(scene->cottonSoaked());
    EXPECT_EQ(scene->thumb(3)->position(), home(3));

    // Dry again: it must be dipped anew, and the spot keeps what it reached.
    h.advance(0.6);
    dipCotton();
    // With the 20 rubs from before it was let go, these 30 clear the spot. Only the soaking is
    // lost on release, not the progress.
    rub(3, d4::kStep34Points[1], 30);
    EXPECT_EQ(scene->step3Spot(1)->opacity(), 0);
    for (int k = 2; k <= Dino_Treatment_4::kSpots; ++k) rub(3, d4::kStep34Points[k], k == 5 ? 49 : 50);
    EXPECT_TRUE(scene->bowlUp()->isVisible());  // the bowl stays until the fifth spot
    rub(3, d4::kStep34Points[5], 1);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->barTimer()->percentage(), 100);
    EXPECT_FALSE(scene->bowlUp()->isVisible());
    // The upper part of the bowl goes at the last rub, while the lower part takes up to 0.6 s to
    // shrink to nothing.
    h.advance(0.6);
    EXPECT_EQ(scene->bowlDown()->scaleX(), 0);
    release();
    EXPECT_TRUE(waitForTool(4, 3.0));
}

TEST_F(DinoTreatment4Test, TheScannerShowsThePictureDrawnOnceAndOpensThePuzzleAtTheMark) {
    Dino_Treatment_4* scene = start();
    playUpTo(4);
    ASSERT_TRUE(waitForTool(5));
    EXPECT_FALSE(scene->tray()->isVisible());
    EXPECT_EQ(scene->thumb(5)->position(), home(5));
    pick(5);
    EXPECT_TRUE(scene->lens().window()->isVisible());
    EXPECT_TRUE(scene->lens().isDrawn());
    // The number of drawing operations is kept for the second pick: drawing the picture again
    // would make it grow.
    const std::size_t drawn = scene->lens().picture()->operations().size();
    moveTip(5, {400, 300});
    EXPECT_TRUE(scene->toolInHand());
    // The scanner hangs at a fixed grip offset from the finger, not from the tip, so the finger's
    // place is worked out from the tip first.
    EXPECT_EQ(scene->useSprite(5)->position(), (eng::Vec2{fingerFor(5, {400, 300}).x + d4::kScannerGrip.x,
                                                          fingerFor(5, {400, 300}).y + d4::kScannerGrip.y}));
    release();
    h.advance(0.3);
    EXPECT_FALSE(scene->lens().window()->isVisible());

    h.advance(0.3);
    pick(5);
    EXPECT_TRUE(scene->lens().window()->isVisible());
    EXPECT_EQ(scene->lens().picture()->operations().size(), drawn);  // not drawn again
    moveTip(5, d4::kMarkPoint);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->useSprite(5)->tag(), Tag_Done);
    h.advance(0.9);
    EXPECT_EQ(h.scenes().opened("push"), std::vector<std::string>{"Dino_4_Xray_Puzzle"});
    // The mark is still fully visible when the puzzle opens and has faded 0.9 s after the pop,
    // before the next tool comes in.
    EXPECT_EQ(scene->xrayMark()->opacity(), 255);
    ASSERT_TRUE(waitForPop());
    h.advance(0.9);
    EXPECT_EQ(scene->xrayMark()->opacity(), 0);
    EXPECT_TRUE(waitForTool(6, 3.0));
    EXPECT_TRUE(scene->tray()->isVisible());
}

TEST_F(DinoTreatment4Test, APlacedToolStaysOnTheDinosaurAndItsThumbTakesNoPick) {
    Dino_Treatment_4* scene = start();
    playUpTo(5);
    ASSERT_TRUE(waitForTool(6));
    use(6, kInPlaceZone);
    // The pick is tried twice, about 1.0 s and 2.2 s after the placing, to show that the tool does
    // not become free again later.
    for (double wait : {1.0, 1.2}) {
        h.advance(wait);
        pick(6);
        EXPECT_FALSE(scene->toolInHand());
        release();
    }
    h.advance(2.0);
    EXPECT_EQ(scene->useSprite(6)->position(), d4::kPlacePoint);
    EXPECT_TRUE(scene->useSprite(6)->isVisible());
    EXPECT_TRUE(waitForTool(7, 3.0));
}

TEST_F(DinoTreatment4Test, ACancelledTouchStopsTheTrimmerAndSendsItHome) {
    Dino_Treatment_4* scene = start();
    playStep(1);
    ASSERT_TRUE(waitForTool(2));
    pick(2);
    moveTip(2, d4::kHairBoxPoints[0]);
    h.touchCancel(fingerFor(2, d4::kHairBoxPoints[0]));
    h.step();
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_TRUE(lastStopped("DT_Trimmer.mp3"));
    EXPECT_FALSE(scene->hairParticle()->isActive());
    h.advance(0.3);
    EXPECT_EQ(scene->useSprite(2)->position(), home(2));
    // Together with the 0.3 s above this gives the trimmer 0.6 s to get home and be ready for a
    // new drag.
    h.advance(0.3);
    pick(2);
    EXPECT_TRUE(scene->toolInHand());
}

// The open level number before and after the last food: 4 rises to 5, while 5 stays as it is.
struct FoodCase {
    int openBefore;
    int openAfter;
};

class DinoTreatment4EndTest : public DinoTreatment4Test, public ::testing::WithParamInterface<FoodCase> {};

TEST_P(DinoTreatment4EndTest, TheSecondFoodOpensTheLevelCompletePopupAtOnce) {
    Open_Level_No = GetParam().openBefore;
    Dino_Treatment_4* scene = start();
    playUpTo(7);
    ASSERT_TRUE(waitForTool(8));
    pick(8);
    EXPECT_TRUE(scene->thumb(8)->isVisible());
    moveTip(8, kInMouth);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(Open_Level_No, GetParam().openAfter);
    // The number is stored only when it rises. When 5 is already open, nothing is written and the
    // key is missing from the store.
    EXPECT_EQ(h.store().contents().count("OpenLevelNo"), GetParam().openBefore <= 4 ? 1u : 0u);
    // The level-complete popup opens at the hit, before the food is eaten.
    EXPECT_EQ(playedCount("tournamentLevelUp.mp3"), 1);
    // The food still has its full size here, which shows that the level number did not wait for it
    // to be eaten.
    EXPECT_EQ(scene->useSprite(8)->scaleX(), 1);
    h.advance(0.5);
    h.advance(3.2);
    EXPECT_EQ(playedCount("KT_cheer.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(OpenLevels, DinoTreatment4EndTest,
                         ::testing::Values(FoodCase{4, 5}, FoodCase{5, 5}));

}  // namespace
