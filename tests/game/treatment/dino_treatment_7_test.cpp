/*
 * Plays dinosaur 7's treatment on simulated time and checks positions, opacities, tags and sound
 * counts at chosen moments. The tests for later tools reach them by replaying the earlier steps
 * with playStep or playUpTo, so a change in an early step can break several tests. A step hands
 * over through waitForTool, which has to succeed before the next tool is picked. Many waits stop
 * just before and then just after an expected event; they add up, so altering one shifts the
 * checks that follow it in the same test.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "dino_treatment_7_fixture.h"
#include "eng/label.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "eng/skeleton.h"
#include "treatment/target_tags.h"
#include "unlock_case.h"

namespace {

using namespace treatment_test;

// The progress frame's two rest positions share one height, so the bar travels only in x. They are
// compared exactly, so a move has to end on these very values.
constexpr eng::Vec2 kBarIn{77.542f, 393.288f};
constexpr eng::Vec2 kBarOut{-300, 393.288f};

class DinoTreatment7Test : public Dino7Fixture {
  protected:
    // The dustbin, the tray and the bar share this clip. Once several of them have moved, a test
    // compares with an earlier count instead of a fixed total.
    int entrySounds() const { return playedCount("Entry_SFX.mp3"); }
};

TEST_F(DinoTreatment7Test, TheDustbinIsInPlaceBeforeTheFirstToolArrives) {
    Dino_Treatment_7* scene = start();
    EXPECT_EQ(entrySounds(), 1);
    // At 0.95 s the first thumb is still parked 500 to the right of its home; by 1.05 s the bin
    // has to stand exactly in place.
    h.advance(0.95);
    EXPECT_EQ(scene->thumb(1)->position(), (eng::Vec2{home(1).x + 500, home(1).y}));
    h.advance(0.1);
    EXPECT_EQ(scene->dustbin().bin()->position(), d7::kDustbin.home);
    EXPECT_FALSE(scene->binnedSwab()->isVisible());
    ASSERT_TRUE(waitForTool(1, 2.0));
    EXPECT_EQ(entrySounds(), 2);  // and the tray's
}

TEST_F(DinoTreatment7Test, TheSwabRubsTheNoseAcrossDragsThenSinksIntoTheDustbinWhichLeavesHalfASecondLater) {
    Dino_Treatment_7* scene = start();
    ASSERT_TRUE(waitForTool(1));
    pick(1);
    EXPECT_TRUE(scene->thumb(1)->isVisible());  // the swab leaves its thumb on the tray
    rub(1, d7::kNosePoint, 20);
    release();
    // Each rub takes 5 from the opacity and adds 2 to the bar: after 20 of the 50 rubs that is 255
    // - 100 = 155 and 40 percent. Letting go keeps both.
    EXPECT_EQ(scene->noseDirt()->opacity(), 155);
    EXPECT_FLOAT_EQ(scene->barTimer()->percentage(), 40);
    EXPECT_EQ(playedCount("DT_cotton_rub.mp3"), 1);  // once per clip, however fast the rubs
    // Lets the bar finish its entry, so that the absence of running actions after the second pick
    // shows that the pick did not start it again.
    h.advance(1.2);
    EXPECT_EQ(scene->progressFrame()->position(), kBarIn);

    pick(1);
    EXPECT_EQ(scene->progressFrame()->numberOfRunningActions(), 0u);  // the bar is in already
    h.advance(0.6);
    // With the 20 rubs of the first drag this makes 49, so the swab must still be in hand and the
    // single rub below is the one that ends the step.
    rub(1, d7::kNosePoint, 29);
    EXPECT_TRUE(scene->toolInHand());
    // Taken just before the last rub, so the differences of 1, 2 and 3 below stand for the bar
    // leaving, the bar sent out again and the dustbin leaving.
    const int entriesBefore = entrySounds();
    rub(1, d7::kNosePoint, 1);
    EXPECT_FALSE(scene->toolInHand());
    // Fifty rubs at 5 each would leave an opacity of 5, so the last hit has to clear the
    // remainder.
    EXPECT_EQ(scene->noseDirt()->opacity(), 0);
    EXPECT_EQ(scene->useSprite(1)->textureName(), "DT_Use_Tool_7_1_2.png");
    EXPECT_EQ(scene->barTimer()->percentage(), 0);
    EXPECT_EQ(entrySounds(), entriesBefore + 1);  // the bar leaves
    EXPECT_TRUE(lastStopped("DT_cotton_rub.mp3"));

    // A tap on the swab's thumb during the flight takes nothing.
    h.advance(0.1);
    // The swab's thumb stays visible even when the swab is picked, so its visibility alone would
    // not reveal a pick; the tap clip's count does.
    const int taps = playedCount("tapbutton.mp3");
    h.tap(home(1));
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps);
    EXPECT_TRUE(scene->thumb(1)->isVisible());

    // Together with the 0.1 s above this passes the end of the flight, where the flying sprite
    // hides and the binned swab takes its place.
    h.advance(0.22);
    EXPECT_TRUE(near(scene->useSprite(1)->position(), d7::kOverTheBin));
    EXPECT_FALSE(scene->useSprite(1)->isVisible());
    EXPECT_TRUE(scene->binnedSwab()->isVisible());
    EXPECT_EQ(entrySounds(), entriesBefore + 2);  // the bar is sent out once more
    h.advance(0.3);
    EXPECT_TRUE(near(scene->binnedSwab()->position(), {d7::kBinnedSwabAt.x, d7::kBinnedSwabAt.y - 200}));
    EXPECT_EQ(scene->dustbin().bin()->position(), d7::kDustbin.home);
    // The bin has only to differ from its home here, because its exit has just begun; the exact
    // end position is checked a second later.
    h.advance(0.25);  // 0.55 s after the swab dropped in
    EXPECT_NE(scene->dustbin().bin()->position(), d7::kDustbin.home);
    EXPECT_EQ(entrySounds(), entriesBefore + 3);
    h.advance(1.0);
    EXPECT_EQ(scene->dustbin().bin()->position(), (eng::Vec2{-290, 91.14f}));
    EXPECT_EQ(scene->progressFrame()->position(), kBarOut);
    EXPECT_EQ(scene->thumb(1)->position().x, 1200);
    EXPECT_EQ(scene->tray()->position(), (eng::Vec2{1200, 92}));
    // Tool 2 comes 2 s after the swab dropped in.
    EXPECT_TRUE(waitForTool(2, 1.2));
}

TEST_F(DinoTreatment7Test, TheReadingCountsOneToAHundredOnTheDisplayOneTickATenthOfASecond) {
    Dino_Treatment_7* scene = start();
    playStep(1);
    ASSERT_TRUE(waitForTool(2));
    pick(2);
    EXPECT_FALSE(scene->thumb(2)->isVisible());
    // One touch in the mouth zone is enough. The tool then snaps to its reading point, whichever
    // point of the zone was reached, and the drag ends.
    moveTip(2, inside(d7::kMouthZone));
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->useSprite(2)->position(), d7::kReadingPoint);
    EXPECT_EQ(scene->useSprite(2)->tag(), Tag_Done);
    moveTip(2, {600, 600});  // the drag is over: the tool stays at the mouth
    release();
    EXPECT_EQ(scene->useSprite(2)->position(), d7::kReadingPoint);
    h.advance(0.5);
    EXPECT_EQ(playedCount("DT_wrong_item.mp3"), 2);

    // 0.4 s of pulse and 1 s later the display shows and counts.
    h.advance(0.8);
    // 0.5 s and 0.8 s make 1.3 s, just short of the 1.4 s at which the display appears, so no tick
    // may have sounded.
    EXPECT_FALSE(scene->reading().display()->isVisible());
    EXPECT_EQ(playedCount("snd_ClockTick.mp3"), 0);
    std::vector<std::string> readings;
    // Samples the label while time runs and records a value only when it differs from the last
    // one, so a number shown for several frames counts once. The initial "0" is skipped. The
    // display is hidden before the count as well as after it, so the stop condition also needs at
    // least one reading. A hundred ticks of 0.1 s take 10 s, which leaves a margin within the 12 s
    // limit.
    ASSERT_TRUE(h.advanceUntil(
        [&] {
            const std::string& now = scene->reading().label()->string();
            if (now != "0" && (readings.empty() || readings.back() != now)) readings.push_back(now);
            return !scene->reading().display()->isVisible() && !readings.empty();
        },
        12));
    EXPECT_FALSE(scene->reading().backdrop()->isVisible());
    // Comparing the whole sequence catches a skipped or repeated number, which a check of the
    // final 100 would miss.
    std::vector<std::string> expected;
    for (int i = 1; i <= 100; ++i) expected.push_back(std::to_string(i));
    EXPECT_EQ(readings, expected);
    EXPECT_EQ(playedCount("snd_ClockTick.mp3"), 100);

    // Checked again once the next tool is ready: the count must not run past 100, and no late tick
    // may sound.
    ASSERT_TRUE(waitForTool(3, 4.0));
    EXPECT_EQ(scene->reading().label()->string(), "100");
    EXPECT_EQ(playedCount("snd_ClockTick.mp3"), 100);
    EXPECT_TRUE(scene->thumb(2)->isVisible());
    EXPECT_EQ(scene->useSprite(2)->scaleX(), 0);
}

TEST_F(DinoTreatment7Test, TheSprayLoopsWhileHeldAndItsWidenedTipCleansThePatchInFiftyMoves) {
    Dino_Treatment_7* scene = start();
    playUpTo(2);
    ASSERT_TRUE(waitForTool(3));
    pick(3);
    // The hit dot is stretched while the spray is held, which widens its reach, and must be back
    // at 1 after the last hit so that the stretch does not carry over to the next tool.
    EXPECT_EQ(scene->hitDotSprite()->scaleX(), d7::kSprayStretch);
    EXPECT_TRUE(scene->sprayParticle()->isVisible());
    EXPECT_TRUE(scene->sprayParticle()->isActive());
    EXPECT_TRUE(loopStarted("Spray.mp3"));
    rub(3, d7::kSprayPoint, 20);
    release();
    EXPECT_EQ(scene->sprayDirt()->opacity(), 155);
    EXPECT_FLOAT_EQ(scene->barTimer()->percentage(), 40);
    EXPECT_TRUE(lastStopped("Spray.mp3"));
    EXPECT_FALSE(scene->sprayParticle()->isVisible());
    EXPECT_FALSE(scene->sprayParticle()->isActive());

    h.advance(0.6);
    pick(3);
    // The release stopped the loop, so the second pick has to start it afresh.
    EXPECT_EQ(playedCount("Spray.mp3"), 2);
    EXPECT_TRUE(scene->sprayParticle()->isVisible());
    // The 20 hits made before the release still count: 20 + 30 reaches the fifty that finish the
    // patch.
    rub(3, d7::kSprayPoint, 30);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->sprayDirt()->opacity(), 0);
    EXPECT_EQ(scene->hitDotSprite()->scaleX(), 1);
    EXPECT_TRUE(lastStopped("Spray.mp3"));
    // The steam's patch is the next tool's target, so the spray must leave it at full opacity.
    EXPECT_EQ(scene->steamDirt()->opacity(), 255);
    ASSERT_TRUE(waitForTool(4, 4.0));
    EXPECT_FALSE(scene->sprayParticle()->isVisible());
    EXPECT_EQ(scene->progressFrame()->position(), kBarOut);
}

TEST_F(DinoTreatment7Test, OneTouchSteamsThePatchAndTheMachineRestsTiltedUntilItsSoundEnds) {
    Dino_Treatment_7* scene = start();
    playUpTo(3);
    ASSERT_TRUE(waitForTool(4));
    pick(4);
    // The steam runs from the pick onwards, before the patch has been touched.
    EXPECT_TRUE(scene->steamParticle()->isActive());
    moveTip(4, d7::kSteamPoint);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->steamDirt()->tag(), Tag_Done);
    EXPECT_EQ(playedCount("DT_Put_Sound.mp3"), 1);
    release();
    h.advance(0.35);
    EXPECT_TRUE(near(scene->useSprite(4)->position(), d7::kSteamAt));
    EXPECT_EQ(scene->useSprite(4)->rotation(), d7::kSteamTilt);
    EXPECT_EQ(playedCount("DT_steam machine.mp3"), 1);
    h.advance(0.7);
    EXPECT_EQ(scene->steamDirt()->opacity(), 0);
    // 0.1 + 1.97 + 0.2 s after the touch the thumb is back and the steam stops.
    h.advance(1.1);
    // 0.35 + 0.7 + 1.1 = 2.15 s, just short of the 2.27 s named above; the next 0.15 s brings the
    // total to 2.3 s and passes it.
    EXPECT_FALSE(scene->thumb(4)->isVisible());
    EXPECT_TRUE(scene->steamParticle()->isActive());
    h.advance(0.15);
    EXPECT_TRUE(scene->thumb(4)->isVisible());
    EXPECT_FALSE(scene->steamParticle()->isActive());
    EXPECT_TRUE(lastStopped("DT_steam machine.mp3"));
    EXPECT_TRUE(waitForTool(5, 4.0));
}

TEST_F(DinoTreatment7Test, SoapShowerAndTowelWashTheTwentyFiveSpotsWhileTheGrimeFades) {
    Dino_Treatment_7* scene = start();
    playUpTo(4);
    ASSERT_TRUE(waitForTool(5));
    pick(5);
    EXPECT_TRUE(near(Hand_D7->arrow()->position(), spot(1)));
    EXPECT_TRUE(scene->soapParticle()->isActive());
    for (int k = 1; k <= 10; ++k) moveTip(5, inSpotBox(k));
    moveTip(5, inSpotBox(3));  // soaped already: nothing
    // Ten spots at 5 each take 255 down to 205, and 10 of 25 spots is 40 percent. Had the second
    // touch on spot 3 counted, these would be 200 and 44.
    EXPECT_EQ(scene->washDirt()->opacity(), 205);
    EXPECT_FLOAT_EQ(scene->barTimer()->percentage(), 40);
    release();
    // Let go, the soap's bubbles stop where they are and fade there.
    EXPECT_FALSE(scene->soapParticle()->isActive());
    EXPECT_TRUE(scene->soapParticle()->isVisible());
    // Spots 10 and 11 mark the edge of the progress: the last one soaped shows its foam, and the
    // next is still to do.
    EXPECT_TRUE(scene->wash().foam(10)->isVisible());
    EXPECT_EQ(scene->wash().foam(11)->tag(), Tag_Todo);
    h.advance(1.0);
    pick(5);
    EXPECT_EQ(scene->progressFrame()->numberOfRunningActions(), 0u);
    for (int k = 11; k <= d7::kWashSpots; ++k) moveTip(5, inSpotBox(k));
    EXPECT_FALSE(scene->toolInHand());
    // The soap alone removes 25 * 5 = 125, so 130 of the grime is left for the shower.
    EXPECT_EQ(scene->washDirt()->opacity(), 130);
    // Here the bar stays full at the last hit, whereas the swab's is emptied at once.
    EXPECT_EQ(scene->barTimer()->percentage(), 100);
    EXPECT_LE(playedCount("L3_snd_Soap_Rub.mp3"), 2);  // once per clip
    // The finger is still down although the tool has already left the hand; lifting it lets the
    // next pick begin with a new touch.
    release();

    ASSERT_TRUE(waitForTool(6, 3.0));
    pick(6);
    EXPECT_TRUE(loopStarted("DT_Shower.mp3"));
    for (int k = 1; k <= 5; ++k) moveTip(6, spot(k));
    // A cancelled touch ends the drag like a release.
    h.touchCancel(fingerFor(6, spot(5)));
    h.step();
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_TRUE(lastStopped("DT_Shower.mp3"));
    // What was rinsed before the cancel stays rinsed, so the second drag can resume at spot 6.
    EXPECT_TRUE(scene->wash().drop(5)->isVisible());
    EXPECT_EQ(scene->wash().foam(5)->scaleX(), 0);
    h.advance(0.6);
    pick(6);
    ASSERT_TRUE(scene->toolInHand());
    // Stops one spot short of the end: 130 - 24 * 5 = 10. The last spot then clears all 10 instead
    // of taking 5.
    for (int k = 6; k < d7::kWashSpots; ++k) moveTip(6, spot(k));
    EXPECT_EQ(scene->washDirt()->opacity(), 10);
    moveTip(6, spot(d7::kWashSpots));
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->washDirt()->opacity(), 0);
    EXPECT_EQ(scene->hitDotSprite()->scaleX(), 1);
    EXPECT_EQ(scene->hitDotSprite()->scaleY(), 1);
    EXPECT_TRUE(lastStopped("DT_Shower.mp3"));
    EXPECT_FALSE(scene->showerParticle()->isActive());
    release();

    ASSERT_TRUE(waitForTool(7, 3.0));
    EXPECT_EQ(scene->progressFrame()->position(), kBarOut);
    pick(7);
    EXPECT_TRUE(near(Hand_D7->arrow()->position(), spot(1)));
    // Aims at where the drop is at that moment rather than at the table's spot, so the touch still
    // lands if the drop has moved.
    for (int k = 1; k <= d7::kWashSpots; ++k) moveTip(7, scene->wash().drop(k)->position());
    EXPECT_FALSE(scene->toolInHand());
    // Hiding a wiped drop is not enough: its actions must have stopped as well.
    for (int k = 1; k <= d7::kWashSpots; ++k) {
        EXPECT_FALSE(scene->wash().drop(k)->isVisible()) << k;
        EXPECT_EQ(scene->wash().drop(k)->numberOfRunningActions(), 0u) << k;
    }
    EXPECT_EQ(scene->progressFrame()->position(), kBarOut);  // the towel has no bar
    EXPECT_TRUE(waitForTool(8, 3.0));
}

TEST_F(DinoTreatment7Test, TheHeartBeatsFromTheStethoscopeDisplaysArrivalUntilThreeSecondsLater) {
    Dino_Treatment_7* scene = start();
    playUpTo(7);
    ASSERT_TRUE(waitForTool(8));
    pick(8);
    moveTip(8, inside(d7::kChestZone));
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->useSprite(8)->position(), d7::kChestPoint);
    EXPECT_EQ(playedCount("DT_Put_Sound.mp3"), 2);  // the steam machine's and this one
    release();
    // 0.45 s and then 0.1 s straddle the display's arrival, which is also the moment the heartbeat
    // loop starts.
    h.advance(0.45);
    EXPECT_FALSE(loopStarted("DT_heart_beat.mp3"));
    h.advance(0.1);
    EXPECT_EQ(scene->stethoscopeDisplay()->position(), d7::kStethoscopeShown);
    EXPECT_TRUE(loopStarted("DT_heart_beat.mp3"));
    std::vector<std::string> frames;
    // Fifteen samples 0.18 s apart cover 2.7 s. With the 0.05 s already gone since the arrival
    // this ends at about 2.75 s, before the sound stops at 3 s. Frame 1 has to come first, while
    // frame 8 may turn up in any sample.
    for (int i = 0; i < 15; ++i) {
        frames.push_back(scene->stethoscopeDisplay()->textureName());
        h.advance(0.18);
    }
    EXPECT_FALSE(lastStopped("DT_heart_beat.mp3"));
    EXPECT_EQ(frames.front(), "DT_7_stethoscope_1.png");
    EXPECT_NE(std::find(frames.begin(), frames.end(), "DT_7_stethoscope_8.png"), frames.end());
    h.advance(0.4);  // 3.15 s after the display arrived
    EXPECT_TRUE(lastStopped("DT_heart_beat.mp3"));
    EXPECT_EQ(scene->useSprite(8)->position(), d7::kChestPoint);  // until the display has gone
    h.advance(0.5);
    EXPECT_EQ(scene->stethoscopeDisplay()->position(), d7::kStethoscopeParked);
    // The order of the exit is sound, display, tool: the stethoscope gives way to its thumb after
    // the display is parked.
    h.advance(0.25);
    EXPECT_FALSE(scene->useSprite(8)->isVisible());
    EXPECT_TRUE(scene->thumb(8)->isVisible());
    EXPECT_TRUE(waitForTool(9, 2.0));
}

class Dino7LevelEnd : public Dino7Fixture, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Dino7LevelEnd, TheFoodEndsTheSceneTwoAndAHalfSecondsAfterItReachesTheMouth) {
    const UnlockCase& c = GetParam();
    // Set before the scene starts, so that the value read at the end shows whether this run raised
    // it.
    Open_Level_No = c.openBefore;
    Dino_Treatment_7* scene = start();
    playUpTo(8);
    ASSERT_TRUE(waitForTool(9));
    pick(9);
    EXPECT_TRUE(scene->thumb(9)->isVisible());  // the food leaves its thumb on the tray
    moveTip(9, inside(d7::kMouthZone));
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->useSprite(9)->position(), d7::kMouthPoint);
    EXPECT_EQ(playedCount("DT_Eat.mp3"), 1);
    release();
    h.advance(1.2);
    EXPECT_EQ(scene->useSprite(9)->scaleX(), 0);
    // The food is eaten: its thumb takes no pick, and the end still comes.
    const int taps = playedCount("tapbutton.mp3");
    h.tap(home(9));
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps);
    h.advance(1.1);  // 2.35 s after the hit
    // At 2.35 s nothing of the end may have happened yet. The next 0.2 s crosses the 2.5 s mark,
    // where the unlock, the happy animation and the level-up sound come together.
    EXPECT_EQ(Open_Level_No, c.openBefore);
    EXPECT_EQ(playedCount("tournamentLevelUp.mp3"), 0);
    EXPECT_TRUE(scene->dinosaur()->queuedAnimations(0).empty());
    h.advance(0.2);
    EXPECT_EQ(Open_Level_No, c.openAfter);
    expectUnlockStored(h, c);
    EXPECT_EQ(scene->dinosaur()->queuedAnimations(0), std::vector<std::string>{"3_trtment_view_happy2"});
    EXPECT_EQ(playedCount("tournamentLevelUp.mp3"), 1);
    // This clip is not part of the end itself; it follows within the next 0.6 s, ahead of the
    // popup reaching full size.
    EXPECT_EQ(playedCount("ZR_Full_Screen.mp3"), 0);
    h.advance(0.6);
    EXPECT_EQ(playedCount("ZR_Full_Screen.mp3"), 1);
    h.advance(1.0);
    EXPECT_EQ(D7_Coin->levelCompletePopup()->scaleX(), 1);
    EXPECT_EQ(playedCount("KT_cheer.mp3"), 0);
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_7");
}

// With 7 open, finishing raises the open level to 8; with 9 open it must stay 9 and not drop back
// to 8.
INSTANTIATE_TEST_SUITE_P(DinoTreatment7, Dino7LevelEnd,
                         ::testing::Values(UnlockCase{"HighestOpened", 7, 8}, UnlockCase{"Replay", 9, 9}),
                         unlockCaseName);

}  // namespace
