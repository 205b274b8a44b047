/*
 * Checks the check-up tool by tool: what a hit, a miss and a cancelled drag do, which sounds and
 * arrows go with them, and when the next tool may come. A test of a later tool first plays the
 * earlier steps by touches, because each step brings in the tool of the next, and then waits for
 * its own tool before touching it. Several delays are checked by one look just before the expected
 * moment and one just after, so the lengths of the advances matter.
 */
#include <cmath>

#include "../common/overlay_points.h"
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "dino_treatment_6_fixture.h"
#include "eng/label.h"
#include "eng/render_texture.h"
#include "eng/skeleton.h"
#include "treatment/target_tags.h"

namespace {

using namespace treatment_test;

class DinoTreatment6Test : public Dino6Fixture {
  protected:
    float arrowX() const { return Hand_D6->arrow()->position().x; }
    bool heartBeatStopped() const { return lastStopped("DT_heart_beat.mp3"); }
    // Compares each axis by itself with a tolerance of 0.01, since positions that come out of
    // float arithmetic may miss exact equality by rounding.
    static bool near(eng::Vec2 a, eng::Vec2 b) {
        return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f;
    }
};

// Two picks are made: the first is let go away from the target and must bring the scanner home,
// the second reaches the scan point and ends the step.
TEST_F(DinoTreatment6Test, TheScannerDrawsItsPictureOnceAndLeavesByAScaleToNothing) {
    Dino_Treatment_6* scene = start();
    ASSERT_TRUE(waitForTool(1));
    EXPECT_FALSE(scene->tray()->isVisible());
    EXPECT_EQ(scene->progressFrame(), nullptr);
    EXPECT_EQ(scene->useSprite(1)->position(), home(1));

    pickAt(kOnScanner);
    EXPECT_TRUE(scene->toolInHand());
    EXPECT_FALSE(scene->thumb(1)->isVisible());
    EXPECT_TRUE(scene->lens().window()->isVisible());
    // Kept from the first pick to compare with the second: drawing the picture again on top would
    // make the number of operations grow.
    const std::size_t drawn = scene->lens().picture()->operations().size();
    EXPECT_GT(drawn, 0u);
    moveTip(1, {300, 600});
    EXPECT_TRUE(near(scene->hitDotSprite()->position(), {300, 600}));
    release();
    h.advance(0.3);
    EXPECT_EQ(scene->useSprite(1)->position(), home(1));
    EXPECT_FALSE(scene->lens().window()->isVisible());
    EXPECT_TRUE(scene->thumb(1)->isVisible());

    h.advance(0.3);
    pickAt(kOnScanner);
    EXPECT_TRUE(scene->lens().window()->isVisible());
    EXPECT_EQ(scene->lens().picture()->operations().size(), drawn);
    moveTip(1, d6::kScanPoint);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->useSprite(1)->tag(), Tag_Done);
    EXPECT_EQ(scene->useSprite(1)->position(), d6::kScannerAtWork);
    release();
    h.advance(1.0);
    EXPECT_EQ(playedCount("DT_wrong_item.mp3"), 2);
    // This makes 2.1 s since the release. The scanner stands at its exit point by now, and its
    // scale has reached zero by the time tool 2 is in.
    h.advance(1.1);
    EXPECT_EQ(scene->useSprite(1)->position(), d6::kScannerExit);
    EXPECT_TRUE(waitForTool(2, 3.0));
    EXPECT_EQ(scene->useSprite(1)->scaleX(), 0);
    EXPECT_EQ(scene->thumb(1)->scaleX(), 0);
    EXPECT_TRUE(scene->tray()->isVisible());
}

TEST_F(DinoTreatment6Test, ElectrodesGoOnInAnyOrderOnePickEachWithTheArrowOnTheLowestMissing) {
    Dino_Treatment_6* scene = start();
    playStep(1);
    ASSERT_TRUE(waitForTool(2));
    pick(2);
    // The arrow is checked at each pick. With nothing placed it points at 1; after electrode 3 it
    // still points at 1, and after 3 and 1 it points at 2.
    EXPECT_EQ(arrowX(), electrodePoint(1).x);
    moveTip(2, electrodePoint(3));
    // The hit itself empties the hand while the finger is still down, so the rest of this drag has
    // nothing left to place.
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_TRUE(scene->electrode(3)->isVisible());
    EXPECT_EQ(scene->electrode(3)->tag(), Tag_Done);
    EXPECT_FALSE(scene->useSprite(2)->isVisible());
    EXPECT_TRUE(scene->thumb(2)->isVisible());
    // The same drag goes on over electrode 1: nothing more is placed.
    moveTip(2, electrodePoint(1));
    EXPECT_FALSE(scene->electrode(1)->isVisible());
    release();

    h.advance(0.6);
    pick(2);
    EXPECT_EQ(arrowX(), electrodePoint(1).x);
    // Just beside the small box, up and to the right of the electrode's centre: nothing.
    moveTip(2, {electrodePoint(1).x - 12, electrodePoint(1).y});
    // A near miss does not end the pick, so the same drag can still go on to the hit.
    EXPECT_TRUE(scene->toolInHand());
    moveTip(2, electrodePoint(1));
    release();
    h.advance(0.6);
    pick(2);
    EXPECT_EQ(arrowX(), electrodePoint(2).x);
    moveTip(2, electrodePoint(2));
    release();
    // One sound per electrode: neither the drag that went on after its hit nor the near miss has
    // added one.
    EXPECT_EQ(playedCount("DT_Put_Sound.mp3"), 3);

    // The step is done: thumb 2 takes no pick before it leaves.
    h.advance(0.6);
    pick(2);
    EXPECT_FALSE(scene->toolInHand());
    release();
    // The leads come 2 s after the third electrode, the monitor slides in meanwhile.
    h.advance(0.4);
    EXPECT_TRUE(near(scene->monitor()->position(), d6::kMonitorAtWork));
    EXPECT_TRUE(waitForTool(3, 3.0));
}

TEST_F(DinoTreatment6Test, LeadsGoToTheFirstPlacedElectrodeTheyMeetAndNothingBeside) {
    Dino_Treatment_6* scene = start();
    playUpTo(2);
    ASSERT_TRUE(waitForTool(3));
    use(3, {200, 500});
    for (int k = 1; k <= Dino_Treatment_6::kElectrodes; ++k) EXPECT_FALSE(scene->lead(k)->isVisible());
    h.advance(0.6);
    // Over electrode 3, whose box overlaps the others: the first of them in order takes the lead.
    use(3, electrodePoint(3));
    EXPECT_TRUE(scene->lead(1)->isVisible());
    // The second tag tells an electrode that has its lead from one that is merely placed. That is
    // how the next pick can point the arrow at electrode 2 although all three are on.
    EXPECT_EQ(scene->electrode(1)->tag(), Tag_Done_Twice);
    EXPECT_FALSE(scene->lead(3)->isVisible());
    // Lead 3 is mirrored while still hidden, so the flip does not depend on its being clipped on.
    EXPECT_TRUE(scene->lead(3)->isFlippedX());
    h.advance(0.6);
    pick(3);
    EXPECT_EQ(arrowX(), electrodePoint(2).x);
    release();
}

struct ButtonCase {
    int leads;
    bool acts;
};

class DinoTreatment6ButtonTest : public DinoTreatment6Test,
                                 public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(DinoTreatment6ButtonTest, TheMonitorButtonActsOnlyAfterTheThirdLead) {
    Dino_Treatment_6* scene = start();
    playUpTo(2);
    ASSERT_TRUE(waitForTool(3));
    // Every lead is dropped at electrode 1's point. The overlapping boxes let the second and third
    // drops reach the electrodes that have no lead yet.
    clipLeads(GetParam().leads);
    h.advance(1.0);
    // Picking a tool plays this sound too, so the count is taken after the leads and only the
    // difference is judged.
    const int taps = playedCount("tapbutton.mp3");
    h.tap(monitorButton());
    EXPECT_EQ(playedCount("tapbutton.mp3") - taps, GetParam().acts ? 1 : 0);
    EXPECT_EQ(loopStarted("DT_heart_beat.mp3"), GetParam().acts);
    EXPECT_EQ(scene->monitorButton()->tag(), GetParam().acts ? Tag_Done : Tag_Todo);
    // Longer than the eight seconds of the trace: with three leads the monitor has gone by now,
    // otherwise it must still be there.
    h.advance(9.0);
    EXPECT_EQ(scene->monitor()->isVisible(), !GetParam().acts);
}

// Two leads are the closest case that must not act, three the first that must.
INSTANTIATE_TEST_SUITE_P(Leads, DinoTreatment6ButtonTest,
                         ::testing::Values(ButtonCase{0, false}, ButtonCase{2, false}, ButtonCase{3, true}));

TEST_F(DinoTreatment6Test, TheHeartTraceRunsItsWholeEightSecondsThenTheReadingToolComes) {
    Dino_Treatment_6* scene = start();
    playUpTo(2);
    ASSERT_TRUE(waitForTool(3));
    clipLeads(3);
    // No further pick is needed for this: the third lead itself moves the arrow on to the button.
    EXPECT_EQ(arrowX(), d6::kMonitorButtonArrow.x);
    const int taps = playedCount("tapbutton.mp3");
    h.tap(monitorButton());
    EXPECT_FALSE(Hand_D6->arrow()->isVisible());
    // The lead's thumb is still on the tray: picking and letting go takes nothing and stops nothing.
    pick(3);
    EXPECT_FALSE(scene->toolInHand());
    release(home(3));
    h.tap(monitorButton());
    EXPECT_EQ(playedCount("tapbutton.mp3") - taps, 1) << "one tap acts, nothing is picked";
    // The two advances bracket the end of the trace: at 7.5 s, plus the little the touches took,
    // the sound still runs, and 0.6 s later it has stopped and the monitor, electrodes and leads
    // are hidden together.
    h.advance(7.5);
    EXPECT_FALSE(heartBeatStopped());
    EXPECT_TRUE(scene->monitor()->isVisible());
    h.advance(0.6);
    EXPECT_TRUE(heartBeatStopped());
    EXPECT_FALSE(scene->monitor()->isVisible());
    for (int k = 1; k <= Dino_Treatment_6::kElectrodes; ++k) {
        EXPECT_FALSE(scene->electrode(k)->isVisible());
        EXPECT_FALSE(scene->lead(k)->isVisible());
    }
    h.advance(1.8);
    // The tool is not in place yet 1.8 s later, so the pause between the trace and the next tool
    // is kept.
    EXPECT_NE(scene->thumb(4)->position(), home(4));
    EXPECT_TRUE(waitForTool(4, 1.0));
}

TEST_F(DinoTreatment6Test, WithTheAdIntervalElapsedTheReadingToolComesOnlyAfterContinue) {
    Dino_Treatment_6* scene = start();
    playUpTo(3);
    // Set while the trace is still running, so that the interval has already elapsed when the
    // trace ends within the next 8.5 s.
    Firebase_NativeADTimeCount = 60;
    NativeADTimeCount = 60;
    h.advance(8.5);
    EXPECT_FALSE(scene->monitor()->isVisible());
    EXPECT_TRUE(D6_Coin->nativeAdPopup()->isVisible());
    // Running out of time is the wanted result here: five seconds without the tap must not bring
    // the tool.
    EXPECT_FALSE(waitForTool(4, 5.0));
    h.tap(play_test::kContinue);
    EXPECT_TRUE(waitForTool(4, 3.0));
}

TEST_F(DinoTreatment6Test, TheReadingCountsToAHundredOnTheDisplayThenTheCuffComes) {
    Dino_Treatment_6* scene = start();
    playUpTo(3);
    ASSERT_TRUE(waitForTool(4));
    use(4, kInReadingZone);
    EXPECT_EQ(scene->useSprite(4)->position(), d6::kReadingPoint);
    EXPECT_FALSE(scene->thumb(4)->isVisible());
    h.advance(1.5);
    EXPECT_TRUE(scene->reading().display()->isVisible());
    EXPECT_TRUE(scene->reading().backdrop()->isVisible());
    h.advance(5.0);
    // Read 6.5 s after the drop, when the count is about half way. The open range from 40 to 60
    // leaves room for frame steps but would catch a count that jumps or runs at a clearly
    // different speed.
    const int shown = std::stoi(scene->reading().label()->string());
    EXPECT_GT(shown, 40);
    EXPECT_LT(shown, 60);
    ASSERT_TRUE(waitForToolIdle(4, 8.0));
    EXPECT_EQ(scene->reading().label()->string(), "100");
    // One tick for each number counted, so a skipped or repeated count would show here even if the
    // label ended at 100.
    EXPECT_EQ(playedCount("snd_ClockTick.mp3"), 100);
    EXPECT_FALSE(scene->reading().display()->isVisible());
    EXPECT_EQ(scene->useSprite(4)->scaleX(), 0);
    EXPECT_TRUE(scene->thumb(4)->isVisible());
    EXPECT_TRUE(waitForTool(5, 3.0));
}

TEST_F(DinoTreatment6Test, TheCuffPumpsThreeTimesAndComesHomeTwoSecondsAfterTheDrop) {
    Dino_Treatment_6* scene = start();
    playUpTo(4);
    ASSERT_TRUE(waitForTool(5));
    use(5, kInCuffZone);
    EXPECT_EQ(scene->useSprite(5)->position(), d6::kCuffPoint);
    // Just short of two seconds: all three pumps have sounded and the cuff has not left its place.
    // By 2.25 s it is home and hidden.
    h.advance(1.95);
    EXPECT_EQ(playedCount("DT_snd_liquidsuck.mp3"), 3);
    EXPECT_EQ(scene->useSprite(5)->position(), d6::kCuffPoint);
    h.advance(0.3);
    EXPECT_EQ(scene->useSprite(5)->position(), home(5));
    EXPECT_FALSE(scene->useSprite(5)->isVisible());
    // Asked again to show that the way home adds no fourth pump.
    EXPECT_EQ(playedCount("DT_snd_liquidsuck.mp3"), 3);
    EXPECT_TRUE(waitForTool(6, 3.0));
}

struct EndCase {
    int openBefore;
    int openAfter;
    bool stored;
};

class DinoTreatment6EndTest : public DinoTreatment6Test, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DinoTreatment6EndTest, TheSurgeryPopupOpensASecondAfterTheDropAndTheEndWaitsForItsClose) {
    Open_Level_No = GetParam().openBefore;
    Dino_Treatment_6* scene = start();
    playUpTo(5);
    ASSERT_TRUE(waitForTool(6));
    use(6, kInSurgeryZone);
    EXPECT_EQ(scene->useSprite(6)->position(), d6::kSurgeryPoint);
    // 0.9 s and then 0.2 s more put the expected second between two looks: no push before it,
    // exactly one after it.
    h.advance(0.9);
    EXPECT_EQ(pushes(), 0);
    h.advance(0.2);
    EXPECT_EQ(h.scenes().opened("push"), std::vector<std::string>{"Dino_6_Popup"});
    // Nothing of the end while the popup covers the scene.
    EXPECT_EQ(Open_Level_No, GetParam().openBefore);
    EXPECT_EQ(playedCount("tournamentLevelUp.mp3"), 0);
    // Playing the earlier steps may have flushed the store already, so only flushes from here on
    // are counted.
    const int flushes = h.store().flushCount();
    ASSERT_TRUE(waitForPop());
    // At the pop itself the end has not begun. Its sound, the queued animation and the new level
    // are found only after the next 0.2 s.
    EXPECT_EQ(playedCount("tournamentLevelUp.mp3"), 0);
    EXPECT_TRUE(scene->dinosaur()->queuedAnimations(0).empty());
    h.advance(0.2);
    EXPECT_EQ(playedCount("tournamentLevelUp.mp3"), 1);
    EXPECT_EQ(scene->dinosaur()->queuedAnimations(0), std::vector<std::string>{"3_trtment_view_happy2"});
    EXPECT_EQ(playedCount("ZR_Full_Screen.mp3"), 0);
    EXPECT_FALSE(scene->useSprite(6)->isVisible());
    EXPECT_EQ(scene->scanTarget()->opacity(), 0);
    EXPECT_EQ(Open_Level_No, GetParam().openAfter);
    EXPECT_EQ(h.store().contents().count("OpenLevelNo"), GetParam().stored ? 1u : 0u);
    EXPECT_EQ(h.store().flushCount() - flushes, GetParam().stored ? 1 : 0);
    h.advance(1.0);
    EXPECT_EQ(playedCount("ZR_Full_Screen.mp3"), 1);
    h.advance(0.6);
    EXPECT_EQ(scene->thumb(6)->position().x, 1200);
}

// The level just played is 6. From 6 the value rises to 7; from 1 it rises by one to 2 and does
// not jump to 7; from 8 it stays, and nothing is stored or flushed.
INSTANTIATE_TEST_SUITE_P(OpenLevels, DinoTreatment6EndTest,
                         ::testing::Values(EndCase{6, 7, true}, EndCase{1, 2, true}, EndCase{8, 8, false}));

TEST_F(DinoTreatment6Test, ACancelledDragOfTheScannerSendsItHomeWithItsWindowClosed) {
    Dino_Treatment_6* scene = start();
    ASSERT_TRUE(waitForTool(1));
    pickAt(kOnScanner);
    moveTip(1, {300, 600});
    h.touchCancel(fingerFor(1, {300, 600}));
    h.step();
    EXPECT_FALSE(scene->toolInHand());
    h.advance(0.3);
    EXPECT_EQ(scene->useSprite(1)->position(), home(1));
    EXPECT_FALSE(scene->lens().window()->isVisible());
    h.advance(0.3);
    // A fresh pick must work, which shows that the cancelled drag left neither the hand nor the
    // scanner blocked.
    pickAt(kOnScanner);
    EXPECT_TRUE(scene->toolInHand());
}

}  // namespace
