/*
 * Checks dinosaur 1's treatment step by step: single-use targets, the watch that blocks touches,
 * the popups that hold a step back, and the unlocking of the next level. Tests reach their step
 * through playStep, then advance the clock by hand to look at the scene before, during and after
 * an animation. The closing parameterized test plays all ten steps, once for a newly finished
 * level and once for a replay.
 */
#include <algorithm>

#include "common/hand_indication.h"
#include "eng/button.h"
#include "eng/director.h"
#include "eng/render_texture.h"
#include "eng/skeleton.h"
#include "treatment/target_tags.h"
#include "treatment/watch_layer.h"
#include "treatment_fixture.h"
#include "unlock_case.h"

namespace {

using namespace treatment_test;

class DinoTreatment1Test : public TreatmentFixture {
  protected:
    void playUpTo(int lastStep) {
        for (int n = 1; n <= lastStep; ++n) playStep(n);
    }
};

TEST_F(DinoTreatment1Test, CreamTreatsEachWoundOnceAndItsToolCannotBeTakenMidStroke) {
    Dino_Treatment_1* scene = start();
    playStep(1);
    ASSERT_TRUE(waitForTool(2));
    h.advance(0.6);
    pick(2);
    moveTip(2, d1::kTargetRows[1].wound);
    EXPECT_FALSE(scene->toolInHand());  // a hit ends the drag at once
    EXPECT_EQ(scene->wound(1)->tag(), Tag_Done);
    // The drag is already over, so moving on across the second wound must not treat it.
    moveTip(2, d1::kTargetRows[2].wound);
    EXPECT_EQ(scene->wound(2)->tag(), Tag_Todo);
    release();

    h.advance(0.6);
    pick(2);  // the tube is still on its stroke
    EXPECT_FALSE(scene->toolInHand());
    release();
    // With the 0.6 seconds before it this makes 1.3 since the hit, by which time the stroke is
    // over and the tube is hidden at its home.
    h.advance(0.7);
    EXPECT_EQ(scene->useSprite(2)->position(), home(2));
    EXPECT_FALSE(scene->useSprite(2)->isVisible());
    EXPECT_EQ(scene->creamMark(1)->scaleX(), 1);

    // A second stroke on the treated wound does nothing.
    h.advance(0.6);
    pick(2);
    moveTip(2, d1::kTargetRows[1].wound);
    // A treated wound no longer counts as a hit, so the drag goes on until the finger lets go, and
    // the cream sound stays at one play.
    EXPECT_TRUE(scene->toolInHand());
    release();
    EXPECT_EQ(playedCount("DT_Cream.mp3"), 1);

    for (int i = 2; i <= 4; ++i) {
        // Waits out the previous stroke; a pick made while the tube is still moving would be
        // ignored, as shown above.
        h.advance(1.3);
        use(2, d1::kTargetRows[static_cast<std::size_t>(i)].wound);
    }
    h.advance(1.1);  // the fourth stroke ends first
    EXPECT_EQ(scene->thumb(2)->position(), home(2));
    h.advance(0.7);
    // Only after the last stroke has ended does the thumb slide out sideways, to x 1200 at its old
    // height.
    EXPECT_EQ(scene->thumb(2)->position(), (eng::Vec2{1200, home(2).y}));
    EXPECT_TRUE(waitForTool(3, 1.0));
}

TEST_F(DinoTreatment1Test, TheWatchHoldsTheSceneAfterTheDressingsAndTakesEveryTouch) {
    Dino_Treatment_1* scene = start();
    playUpTo(3);
    // The fourth dressing was laid one frame ago.
    WatchLayer* watch = scene->watch();
    // The watch is still at scale 0 after 0.95 seconds and fully open after 1.5.
    h.advance(0.95);
    EXPECT_EQ(watch->scaleX(), 0);
    h.advance(0.55);
    EXPECT_FLOAT_EQ(watch->scaleX(), 1);
    h.advance(0.55);  // about 2 s
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(scene->wound(i)->opacity(), 0);
        EXPECT_EQ(scene->creamMark(i)->opacity(), 0);
        EXPECT_EQ(scene->dressing(i)->opacity(), 255);
    }
    // This tap would open another scene if it reached the level button, so the absence of a push
    // shows that the watch keeps touches from the scene below.
    h.tap(kLevelButton);  // falls on the blocker
    h.advance(0.5);
    EXPECT_EQ(pushes(), 0);
    EXPECT_EQ(playedCount("DT_Clock.mp3"), 1);

    h.advance(5.5);  // about 7.6 s
    EXPECT_EQ(scene->dressing(1)->opacity(), 0);
    EXPECT_FLOAT_EQ(watch->scaleX(), 1);
    EXPECT_FALSE(scene->hintMark(1)->isVisible());
    h.advance(1.1);  // about 8.7 s: closed
    EXPECT_EQ(watch->scaleX(), 0);
    // Stops are compared by play id, so the id of the clock's last play is looked up first and
    // then searched for among the stopped ones.
    uint32_t clock = 0;
    for (const eng::AudioEvent& e : audio->events())
        if (e.op == eng::AudioEvent::Op::Play && e.file == "DT_Clock.mp3") clock = e.id;
    const std::vector<uint32_t> stopped = stoppedIds();
    EXPECT_NE(std::find(stopped.begin(), stopped.end(), clock), stopped.end());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(scene->hintMark(i)->isVisible());
        EXPECT_EQ(scene->hintMark(i)->numberOfRunningActions(), 1);
    }
    // The injection's thumb waits 500 to the right of its home before it comes in.
    EXPECT_EQ(scene->thumb(4)->position(), (eng::Vec2{home(4).x + 500, home(4).y}));
    EXPECT_TRUE(waitForTool(4, 2.0));
}

TEST_F(DinoTreatment1Test, InjectionsStopTheirHintMarkAndParkTheTip) {
    Dino_Treatment_1* scene = start();
    playUpTo(3);
    ASSERT_TRUE(waitForTool(4));
    h.advance(0.6);
    use(4, d1::kTargetRows[2].injection);  // the order of the spots is free
    // The hit dot is parked far from every spot, so the finished stroke cannot touch a second one.
    EXPECT_EQ(scene->hitDotSprite()->position(), (eng::Vec2{10000, 10000}));
    EXPECT_EQ(scene->injectionSpot(2)->tag(), Tag_Done);
    EXPECT_EQ(scene->useSprite(4)->position(), d1::kTargetRows[2].syringe);
    EXPECT_FALSE(scene->hintMark(2)->isVisible());
    // Hiding the mark is not enough: its action must stop too, while the mark of an untreated spot
    // keeps its own running.
    EXPECT_EQ(scene->hintMark(2)->numberOfRunningActions(), 0);
    EXPECT_EQ(scene->hintMark(1)->numberOfRunningActions(), 1);
    h.advance(1.3);
    EXPECT_EQ(scene->injectionSpot(2)->opacity(), 0);
    EXPECT_EQ(scene->useSprite(4)->textureName(), "DT_Use_Tool_1_4_2.png");
    h.advance(0.5);
    pick(4);
    // Picking the syringe again puts back its first picture, replacing the one left by the last
    // injection.
    EXPECT_EQ(scene->useSprite(4)->textureName(), "DT_Use_Tool_1_4.png");
}

TEST_F(DinoTreatment1Test, TheScannerStepGoesOnOnlyAfterTheGermPopupHasPopped) {
    // Five seconds leave enough time to look at the scanner while the popup is still open.
    stub("Dino_1_Germs_Kill", eng::testing::StubOptions::popping(5.0));
    Dino_Treatment_1* scene = start();
    playUpTo(4);
    ASSERT_TRUE(waitForTool(5));
    h.advance(0.6);
    use(5, zonePoint(5));
    EXPECT_EQ(scene->useSprite(5)->tag(), Tag_Done);
    h.advance(0.85);  // the pulse, then the push
    EXPECT_EQ(h.scenes().opened("push"), std::vector<std::string>{"Dino_1_Germs_Kill"});
    // At most 4.85 seconds have passed since the push, so the popup is still on top and the
    // scanner must not have moved on.
    h.advance(4.0);
    EXPECT_TRUE(scene->useSprite(5)->isVisible());
    EXPECT_EQ(scene->useSprite(5)->scaleX(), 1);
    h.advance(1.5);  // popped at 5 s; 0.1 s later the scanner goes home
    EXPECT_EQ(h.stackDepth(), 1);
    EXPECT_EQ(scene->useSprite(5)->scaleX(), 0);
    EXPECT_TRUE(scene->thumb(5)->isVisible());
    EXPECT_TRUE(waitForTool(6, 4.0));
}

TEST_F(DinoTreatment1Test, APopupThatCannotBeMadeLeavesTheSceneAndTheStepGoesOn) {
    // The cast gives the lambda the return type eng::Scene*; a bare nullptr would make it
    // std::nullptr_t.
    h.registry().override("Dino_1_Germs_Kill", [] { return static_cast<eng::Scene*>(nullptr); });
    start();
    playUpTo(5);
    // With no scene to show, nothing is pushed, and the step must not wait for a pop that will
    // never come.
    EXPECT_EQ(pushes(), 0);
    EXPECT_EQ(h.stackDepth(), 1);
    EXPECT_TRUE(waitForTool(6, 5.0));
}

TEST_F(DinoTreatment1Test, TheBottleRestsBesideItsThumbAndDropsFiveDropsOnTheEye) {
    Dino_Treatment_1* scene = start();
    playUpTo(5);
    ASSERT_TRUE(waitForTool(6));
    EXPECT_TRUE(scene->useSprite(6)->isVisible());
    EXPECT_EQ(scene->useSprite(6)->position(), d1::kBottleRest);
    h.advance(0.6);
    use(6, {300, 600});  // off the eye
    h.advance(0.3);
    EXPECT_TRUE(scene->useSprite(6)->isVisible());
    EXPECT_EQ(scene->useSprite(6)->position(), d1::kBottleRest);

    h.advance(0.3);
    use(6, zonePoint(6));
    EXPECT_EQ(scene->useSprite(6)->position(), d1::kBottleAtEye);
    h.advance(2.1);
    EXPECT_EQ(playedCount("DT_drop.mp3"), 5);
    EXPECT_TRUE(waitForTool(7, 5.0));
    EXPECT_FALSE(scene->useSprite(6)->isVisible());
}

TEST_F(DinoTreatment1Test, TheLensShowsThePictureDrawnOnceOnAHiddenTray) {
    Dino_Treatment_1* scene = start();
    playUpTo(8);
    ASSERT_TRUE(waitForTool(9));
    EXPECT_FALSE(scene->tray()->isVisible());
    h.advance(0.6);
    pick(9);
    EXPECT_TRUE(scene->lens().window()->isVisible());
    // The number of drawing operations is kept and compared after a second pick; an equal number
    // means the picture was not drawn again.
    const std::size_t drawn = scene->lens().picture()->operations().size();
    EXPECT_GT(drawn, 0u);
    moveTip(9, {300, 600});
    // The hand's arrow may be visible or have actions, but not both at once during the drag.
    EXPECT_FALSE(Hand_D1->arrow()->isVisible() && Hand_D1->arrow()->numberOfRunningActions() > 0);
    release();
    h.advance(0.3);
    EXPECT_FALSE(scene->lens().window()->isVisible());
    h.advance(0.3);
    pick(9);
    EXPECT_EQ(scene->lens().picture()->operations().size(), drawn);
    release();
}

// Derives straight from TreatmentFixture, so it has no playUpTo and loops over the steps itself.
// The parameter gives the open level before the run and the one expected after it.
class LevelEnd : public TreatmentFixture, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelEnd, TheLastToolMakesTheDinosaurHappyAndOpensTheNextOnlyFromTheHighest) {
    const UnlockCase& c = GetParam();
    // Set before the scene starts, so that the whole run sees the case's open level.
    Open_Level_No = c.openBefore;
    Dino_Treatment_1* scene = start();
    for (int n = 1; n <= 10; ++n) playStep(n);
    EXPECT_EQ(Open_Level_No, c.openAfter);
    expectUnlockStored(h, c);
    // The log line must appear exactly when the case expects a level to open, so a replay that
    // logs it fails as well.
    EXPECT_EQ(h.log().contains("log", "Open s No 2"), c.opens());
    EXPECT_EQ(scene->dinosaur()->queuedAnimations(0), std::vector<std::string>{"3_trtment_view_happy2"});
    h.advance(1.2);
    EXPECT_EQ(D1_Coin->levelCompletePopup()->scaleX(), 1);
    EXPECT_EQ(playedCount("KT_cheer.mp3"), 1);
    EXPECT_EQ(h.scenes().opened("push"),
              (std::vector<std::string>{"Dino_1_Germs_Kill", "Dino_1_Xray_Puzzle"}));
}

// With level 1 as the highest open, finishing it gives 2; with 3 already open, replaying dinosaur
// 1 must leave it at 3 and not set it back to 2.
INSTANTIATE_TEST_SUITE_P(DinoTreatment1, LevelEnd,
                         ::testing::Values(UnlockCase{"HighestOpened", 1, 2}, UnlockCase{"Replay", 3, 3}),
                         unlockCaseName);

}  // namespace
