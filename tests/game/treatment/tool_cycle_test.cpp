/*
 * Plays the first treatment scene by touches and simulated time and checks how a tool comes in, is
 * picked, rubs, is let go and hands over to the next one. Each test starts the scene and then lets
 * tool 1 reach its home before picking it. The fixture's touch helpers send one event and step one
 * frame, so an expectation right after them sees the touch already handled. Timing is part of what
 * is tested: the waits are chosen to fall just before or just after a delay ends.
 */
#include "common/hand_indication.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "treatment/target_tags.h"
#include "treatment_fixture.h"

namespace {

using namespace treatment_test;

class ToolCycleTest : public TreatmentFixture {};

TEST_F(ToolCycleTest, FirstToolSlidesInOnTheTrayAfterASecondAndTheHandPointsAtItsTarget) {
    Dino_Treatment_1* scene = start();
    EXPECT_EQ(scene->thumb(1)->position(), (eng::Vec2{home(1).x + 500, home(1).y}));
    h.advance(0.9);
    EXPECT_EQ(scene->tray()->position(), (eng::Vec2{1200, 92}));
    ASSERT_TRUE(waitForTool(1, 1.0));
    EXPECT_EQ(scene->tray()->position(), (eng::Vec2{866.051f, 92}));
    EXPECT_TRUE(scene->tray()->isVisible());
    EXPECT_EQ(playedCount("Entry_SFX.mp3"), 1);
    h.advance(0.2);
    EXPECT_GT(Hand_D1->hand()->opacity(), 0);
}

TEST_F(ToolCycleTest, APickTakesTheToolAndASecondPickWithinHalfASecondIsDropped) {
    Dino_Treatment_1* scene = start();
    h.tap({100, 100});  // no thumb there
    EXPECT_EQ(playedCount("tapbutton.mp3"), 0);
    ASSERT_TRUE(waitForTool(1));

    pick(1);
    EXPECT_TRUE(scene->toolInHand());
    EXPECT_EQ(scene->currentTool(), 1);
    EXPECT_TRUE(scene->useSprite(1)->isVisible());
    EXPECT_TRUE(near(scene->useSprite(1)->position(), home(1)));
    EXPECT_FALSE(scene->thumb(1)->isVisible());
    EXPECT_EQ(playedCount("tapbutton.mp3"), 1);
    release();

    h.advance(0.2);  // 0.25 s after the pick
    pick(1);
    EXPECT_FALSE(scene->toolInHand());
    release();
    // The third pick comes more than half a second after the first but only about 0.3 s after the
    // dropped one, so it also shows that a dropped pick does not start the wait again.
    h.advance(0.3);
    pick(1);
    EXPECT_TRUE(scene->toolInHand());
    EXPECT_EQ(playedCount("tapbutton.mp3"), 2);
}

class LettingGo : public TreatmentFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(LettingGo, SendsTheToolHomeHiddenWithItsThumbBackAndTheNextTouchPicksNormally) {
    const bool cancel = GetParam();
    Dino_Treatment_1* scene = start();
    ASSERT_TRUE(waitForTool(1));
    pick(1);
    moveTip(1, d1::kTargetRows[1].dirt);
    // Counted before the finger lifts, so that the later comparison sees a stop caused by letting
    // go.
    const std::size_t stopsBefore = stoppedIds().size();
    if (cancel) {
        h.touchCancel(fingerFor(1, d1::kTargetRows[1].dirt));
        h.step();
    } else {
        release(fingerFor(1, d1::kTargetRows[1].dirt));
    }
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_GT(stoppedIds().size(), stopsBefore);  // the rub sound
    EXPECT_FALSE(scene->cottonParticle()->isActive());
    h.advance(0.25);
    EXPECT_EQ(scene->useSprite(1)->position(), home(1));
    EXPECT_FALSE(scene->useSprite(1)->isVisible());
    EXPECT_TRUE(scene->thumb(1)->isVisible());
    // The single move onto the spot was one rub, 255 - 5 = 250; neither the pick nor letting go
    // changes the spot.
    EXPECT_EQ(scene->dirt(1)->opacity(), 250);

    // Together with the 0.25 s above this passes the half second in which another pick would be
    // dropped.
    h.advance(0.5);
    pick(1);
    EXPECT_TRUE(scene->toolInHand());
    EXPECT_TRUE(near(scene->useSprite(1)->position(), home(1)));
}

INSTANTIATE_TEST_SUITE_P(ToolCycle, LettingGo, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? std::string("Cancel") : std::string("Release");
});

TEST_F(ToolCycleTest, EachSpotTakesFiftyRubsAndTheBarFillsByHalfAPercentEach) {
    Dino_Treatment_1* scene = start();
    ASSERT_TRUE(waitForTool(1));
    pick(1);
    EXPECT_EQ(scene->barTimer()->tag(), Tag_Done);
    // A rub takes 5 from the spot's opacity and adds 0.5 to the bar: 255 - 49 * 5 = 10 and 49 *
    // 0.5 = 24.5.
    rub(1, d1::kTargetRows[1].dirt, 49);
    EXPECT_EQ(scene->dirt(1)->opacity(), 10);
    EXPECT_FLOAT_EQ(scene->barTimer()->percentage(), 24.5f);
    rub(1, d1::kTargetRows[1].dirt, 1);
    EXPECT_EQ(scene->dirt(1)->opacity(), 0);
    rub(1, d1::kTargetRows[1].dirt, 5);  // a clean spot is not rubbed again
    EXPECT_FLOAT_EQ(scene->barTimer()->percentage(), 25.0f);
    EXPECT_TRUE(h.log().contains("log", "Tool1_Dirt[1]=5"));

    // Letting go in the middle keeps the spot and the bar; the next pick goes on from there.
    rub(1, d1::kTargetRows[2].dirt, 20);
    release();
    // 255 - 20 * 5 = 155, so the 30 rubs after the next pick bring this spot to its fifty.
    EXPECT_EQ(scene->dirt(2)->opacity(), 155);
    h.advance(0.6);
    pick(1);
    rub(1, d1::kTargetRows[2].dirt, 30);
    rub(1, d1::kTargetRows[3].dirt, 50);
    rub(1, d1::kTargetRows[4].dirt, 49);
    // Three full spots and 49 rubs make 3 * 25 + 24.5 = 99.5, one rub short of the end.
    EXPECT_FLOAT_EQ(scene->barTimer()->percentage(), 99.5f);
    EXPECT_TRUE(scene->toolInHand());
    // The 200th rub takes the tool out of the hand although the finger is still down.
    rub(1, d1::kTargetRows[4].dirt, 1);
    EXPECT_FLOAT_EQ(scene->barTimer()->percentage(), 100.0f);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_FALSE(scene->cottonParticle()->isActive());

    // The rub sound starts at most once per clip, not on every move.
    EXPECT_LT(playedCount("DT_cotton_rub.mp3"), 40);
    // The lower bound shows that the clip starts again while the rubbing goes on.
    EXPECT_GT(playedCount("DT_cotton_rub.mp3"), 4);

    h.advance(0.8);  // home, then 0.5 s: the bar leaves empty and tool 2 comes in a second later
    EXPECT_EQ(scene->barTimer()->percentage(), 0);
    EXPECT_EQ(scene->barTimer()->tag(), Tag_Todo);
    // A wait that fails still uses up its second, so the pair places the arrival between one and
    // two seconds from here.
    EXPECT_FALSE(waitForTool(2, 1.0));
    EXPECT_TRUE(waitForTool(2, 1.0));
    EXPECT_EQ(scene->progressFrame()->position(), (eng::Vec2{-300, 393.288f}));
}

TEST_F(ToolCycleTest, ABarToolBringsTheBarInAtItsFirstPickOnly) {
    Dino_Treatment_1* scene = start();
    ASSERT_TRUE(waitForTool(1));
    pick(1);
    release();
    h.advance(1.0);
    EXPECT_EQ(scene->progressFrame()->position(), (eng::Vec2{77.542f, 393.288f}));
    // Taken once the bar is in, so a difference could only come from the second pick.
    const int entrySounds = playedCount("Entry_SFX.mp3");
    pick(1);
    EXPECT_EQ(scene->progressFrame()->numberOfRunningActions(), 0);
    EXPECT_EQ(playedCount("Entry_SFX.mp3"), entrySounds);
}

TEST_F(ToolCycleTest, WhenTheNativeAdIsDueTheNextToolWaitsForContinue) {
    Dino_Treatment_1* scene = start();
    // The interval is set before the cleaning, but the count is raised to it only afterwards, so
    // that the ad falls due at the step end.
    Firebase_NativeADTimeCount = 60;
    cleanAllDirt();
    NativeADTimeCount = 60;
    h.advance(0.8);  // the step end passes the gate
    EXPECT_FALSE(waitForTool(2, 5.0));
    // Still 500 to the right of its home, where the thumbs start: the slide has not begun.
    EXPECT_EQ(scene->thumb(2)->position(), (eng::Vec2{home(2).x + 500, home(2).y}));
    h.tap(kContinue);
    EXPECT_TRUE(waitForTool(2, 2.0));
}

}  // namespace
