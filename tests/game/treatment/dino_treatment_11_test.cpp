/*
 * Drives dinosaur 11's treatment with simulated touches and a stepped clock, and checks what the
 * scene shows between two advances. A test starts the scene, plays the steps before its own with
 * playUpTo, waits for the tool it is about and then handles that tool itself with pick, moveTip
 * and release. The targets' tags carry the progress from one tool to the next, so the steps have
 * to be played in order. Several times are checked from both sides, shortly before and shortly
 * after a change.
 */
#include <cmath>

#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/parking.h"
#include "dino_treatment_11_fixture.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "eng/render_texture.h"
#include "scratch_off_probe.h"
#include "treatment/target_tags.h"

namespace {

using namespace treatment_test;
using play_test::kContinue;

class DinoTreatment11Test : public Dino11Fixture {
  protected:
    // Where a thumb waits before its entry, 500 to the right of its home. Tests compare with it
    // exactly to prove that a gate has not let the tool through yet.
    eng::Vec2 parked(int tool) const { return {home(tool).x + 500, home(tool).y}; }
    // Standing at home is not enough: a thumb with an action still running could be there for one
    // frame and move on, so the helper asks for rest as well.
    bool thumbHome(int tool) const {
        return scene_->thumb(tool)->position() == home(tool) &&
               scene_->thumb(tool)->numberOfRunningActions() == 0;
    }
    eng::Sprite* container() const { return scene_->thumb(1); }
    // The arrow stands over `at`, somewhere in its little jump.
    static ::testing::AssertionResult arrowOver(eng::Vec2 at) {
        // The jump goes upwards from the target, so x must match within 0.01 while y may lie up to
        // 10 above: for a target at y 300 the arrow may be anywhere between 299.99 and 310.01.
        const eng::Vec2 p = Hand_D11->arrow()->position();
        if (Hand_D11->arrow()->isVisible() && std::fabs(p.x - at.x) < 0.01f && p.y > at.y - 0.01f &&
            p.y < at.y + 10.01f)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the arrow is at (" << p.x << ", " << p.y << ")";
    }
    // The hair canvas's alpha at a design point.
    int hairAlpha(eng::Vec2 at) const { return canvasAlpha(scene_->hair(), at); }
    // The namespace has to be spelled out, because inside the class the bare name finds this
    // member, which takes no argument, and hides the free function.
    int countedBoxes() const { return treatment_test::countedBoxes(scene_->hair()); }
};

// The parameter says whether an ad is due at the gate after the container's step.
class EighthItem : public DinoTreatment11Test, public ::testing::WithParamInterface<bool> {};

// After the finger lifts, the checks fall at about 0.7, 1.0, 2.6, 3.5, 4.4 and 4.5 s. Changing one
// advance shifts the checks after it.
TEST_P(EighthItem, EmptiesTheContainerIntoTheBinAndTheTweezersComeThroughTheGate) {
    const bool adDue = GetParam();
    Dino_Treatment_11* scene = start();
    ASSERT_TRUE(waitForTool(1));
    // The tray stands at its place but out of sight while the container is in use.
    EXPECT_FALSE(scene->tray()->isVisible());
    EXPECT_EQ(scene->tray()->position(), d11::kFrame.trayEntry);
    EXPECT_EQ(scene->useSprite(1)->parent(), container());
    if (adDue) {
        // Both counters are raised while the first tool is in use, so the ad falls to the gate
        // this test watches.
        Firebase_NativeADTimeCount = 60;
        NativeADTimeCount = 60;
    }
    collectUpTo(Dino_Treatment_11::kLitter - 1);
    for (int k = 1; k < Dino_Treatment_11::kLitter; ++k) {
        EXPECT_EQ(scene->litter(k)->parent(), container()) << k;
        EXPECT_EQ(scene->litter(k)->tag(), Tag_Done) << k;
    }
    // The container's front stays over what it holds.
    EXPECT_GT(scene->useSprite(1)->localZOrder(), scene->litter(1)->localZOrder());
    moveTip(1, litterPoint(Dino_Treatment_11::kLitter));
    // Taken before the finger lifts, to show below that the release does not send the container
    // home while the last item is in flight.
    const eng::Vec2 full = container()->position();
    release();

    // The last item flies in for as long as its catch sound, then the bin comes in under the
    // container and takes the items one by one, each behind its front.
    h.advance(0.7);
    EXPECT_EQ(container()->position(), full);
    EXPECT_EQ(scene->dustbin().bin()->position(), d11::kDustbin.park);
    h.advance(0.3);
    EXPECT_EQ(scene->dustbin().bin()->position(), d11::kDustbin.home);
    EXPECT_EQ(container()->position(), d11::kOverTheBin);
    EXPECT_EQ(scene->hitDotSprite()->scaleX(), 1);
    h.advance(1.6);
    for (int k = 1; k <= Dino_Treatment_11::kLitter; ++k) {
        EXPECT_EQ(scene->litter(k)->parent(), scene->dustbin().bin()) << k;
        EXPECT_EQ(scene->litter(k)->localZOrder(), k);
    }
    EXPECT_GT(scene->dustbin().front()->localZOrder(), Dino_Treatment_11::kLitter);

    // The bin leaves 2.7 s after the step's end, the container 0.5 s after it, to the left; the
    // gate opens as the bin has gone.
    h.advance(0.9);
    EXPECT_LT(scene->dustbin().bin()->position().x, d11::kDustbin.home.x);
    h.advance(0.9);
    EXPECT_EQ(container()->position(), (eng::Vec2{d11::kOverTheBin.x - 500, d11::kOverTheBin.y}));
    EXPECT_EQ(scene->thumb(2)->position(), parked(2));
    EXPECT_FALSE(scene->tray()->isVisible());
    h.advance(0.1);
    EXPECT_EQ(scene->dustbin().bin()->position(), d11::kDustbin.park);
    // With an ad, 5 s pass without the tweezers stirring, which shows that the tap on Continue
    // lets them in and not the clock. From there on both cases share the checks.
    if (adDue) {
        h.advance(5.0);
        EXPECT_EQ(scene->thumb(2)->position(), parked(2));
        h.tap(kContinue);
        h.advance(0.1);
    }
    // The tweezers come at once from the gate, onto a tray shown where it stood.
    EXPECT_TRUE(scene->tray()->isVisible());
    EXPECT_NE(scene->thumb(2)->position(), parked(2));
    EXPECT_TRUE(h.advanceUntil([&] { return thumbHome(2); }, 0.5));
    EXPECT_EQ(scene->tray()->position(), d11::kFrame.trayEntry);
}

INSTANTIATE_TEST_SUITE_P(DinoTreatment11, EighthItem, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? std::string("AdShown") : std::string("NoAd");
});

// A touch on the waiting container could be taken for a pick, so the test touches it, drags on and
// looks for a tap sound, a tool in hand or a shift.
TEST_F(DinoTreatment11Test, ATapOnTheWaitingContainerPicksNothingAndTheTweezersStayTheirOwn) {
    Dino_Treatment_11* scene = start();
    ASSERT_TRUE(waitForTool(1));
    collectUpTo(Dino_Treatment_11::kLitter);
    release();
    h.advance(1.5);
    ASSERT_EQ(container()->position(), d11::kOverTheBin);
    const int taps = playedCount("tapbutton.mp3");
    pickAt(d11::kOverTheBin);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps);
    h.touchMove({600, 400});
    h.step();
    release({600, 400});
    EXPECT_EQ(container()->position(), d11::kOverTheBin);
    h.advance(2.5);
    EXPECT_EQ(container()->position(), (eng::Vec2{d11::kOverTheBin.x - 500, d11::kOverTheBin.y}));

    playStep(2);
    ASSERT_TRUE(waitForToolIdle(2));
    EXPECT_EQ(scene->currentTool(), 2);
    EXPECT_TRUE(scene->thumb(2)->isVisible());
    EXPECT_EQ(scene->thumb(2)->position(), (eng::Vec2{1200, home(2).y}));
    EXPECT_EQ(container()->position(), (eng::Vec2{d11::kOverTheBin.x - 500, d11::kOverTheBin.y}));
    EXPECT_TRUE(waitForTool(3, 3));
}

TEST_F(DinoTreatment11Test, AFingerLiftedWhileAnItemFliesInLeavesTheContainerInTheDrag) {
    Dino_Treatment_11* scene = start();
    ASSERT_TRUE(waitForTool(1));
    pick(1);
    EXPECT_EQ(scene->hitDotSprite()->scaleX(), d11::kContainerTipScale);
    moveTip(1, litterPoint(1));
    const eng::Vec2 held = container()->position();
    // The item has been hit but is not in yet, so this release must not send the container home.
    release(fingerFor(1, litterPoint(1)));
    h.advance(0.3);
    EXPECT_EQ(container()->position(), held);

    // Once the item is in, the container follows the next finger without a pick.
    h.advance(0.6);
    // The tool still counts as in hand although no finger is down, which is why the next touch
    // needs no pick and makes no tap sound.
    EXPECT_TRUE(scene->toolInHand());
    const int taps = playedCount("tapbutton.mp3");
    pickAt({500, 600});
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps);
    moveTip(1, {500, 400});
    EXPECT_EQ(scene->hitDotSprite()->position(), (eng::Vec2{500, 400}));
    release();
    h.advance(0.25);
    EXPECT_EQ(container()->position(), home(1));
    EXPECT_TRUE(container()->isVisible());
}

TEST_F(DinoTreatment11Test, TheHintsOfTheContainerPointAtTheFirstItemLeft) {
    Dino_Treatment_11* scene = start();
    ASSERT_TRUE(waitForTool(1));
    pick(1);
    EXPECT_TRUE(arrowOver(litterPoint(1)));
    // Item 2 lies under item 6's place: the lower number goes in first, the other later.
    moveTip(1, litterPoint(6));
    // One hit takes one item, the lowest number still to do among those under the tip.
    EXPECT_EQ(scene->litter(2)->tag(), Tag_Done);
    EXPECT_EQ(scene->litter(6)->tag(), Tag_Todo);
    h.advance(0.8);
    EXPECT_TRUE(arrowOver(litterPoint(1)));
    moveTip(1, litterPoint(6));
    EXPECT_EQ(scene->litter(6)->tag(), Tag_Done);
    release();
}

TEST_F(DinoTreatment11Test, TheTrimmerEndsAtTwentyFourBoxesAndClearsTheRestOfTheHair) {
    Dino_Treatment_11* scene = start();
    playUpTo(2);
    ASSERT_TRUE(waitForTool(3));
    // A point the strokes below keep clear of. Its hair must outlast them and go at the threshold,
    // so it proves the clearing of the rest.
    const eng::Vec2 untouched{440, 220};
    ASSERT_GT(hairAlpha(untouched), 0);
    pick(3);
    EXPECT_EQ(scene->hitDotSprite()->rotation(), d11::kTrimmerTurn);
    EXPECT_EQ(scene->hitDotSprite()->scaleX(), d11::kTrimmerStretch);
    EXPECT_TRUE(loopStarted("DT_Trimmer.mp3"));
    EXPECT_GT(Hand_D11->hand()->numberOfRunningActions(), 0u);  // back and forth over the hair
    EXPECT_FALSE(Hand_D11->arrow()->isVisible());

    // A stroke erases where the finger passes, 70 left of it and 60 above.
    h.touchMove({560, 300});
    h.step();
    h.touchMove({600, 300});
    h.step();
    // With the finger going from x 560 to 600 at y 300, the tip runs from 490 to 530 at y 360;
    // this point is halfway along that path.
    EXPECT_EQ(hairAlpha({510, 360}), 0);
    EXPECT_EQ(scene->hairParticle()->position(), scene->useSprite(3)->position() + d11::kHairParticleShift);
    release();
    EXPECT_FALSE(scene->hairParticle()->isActive());
    EXPECT_TRUE(scene->useSprite(3)->isVisible());  // on its way home
    h.advance(0.6);

    pick(3);
    // If a second visit to a box counted too, the threshold would be reached about halfway through
    // this loop.
    for (int k = 1; k < d11::kTrimThreshold; ++k) {
        moveTip(3, scene->hair().box(k)->position());
        moveTip(3, scene->hair().box(k)->position());  // a box counts once
    }
    EXPECT_EQ(countedBoxes(), d11::kTrimThreshold - 1);
    EXPECT_TRUE(scene->toolInHand());
    EXPECT_GT(hairAlpha(untouched), 0);
    moveTip(3, scene->hair().box(d11::kTrimThreshold)->position());
    EXPECT_FALSE(scene->toolInHand());
    // The highest-numbered box is still to do, so the step ends by the count of boxes and not by
    // their being used up.
    EXPECT_EQ(scene->hair().box(Dino_Treatment_11::kTrimBoxes)->tag(), Tag_Todo);
    EXPECT_EQ(hairAlpha(untouched), 0);
    EXPECT_EQ(scene->hair().liveStamps(), 0u);
    EXPECT_TRUE(lastStopped("DT_Trimmer.mp3"));
    EXPECT_FALSE(scene->hairParticle()->isVisible());
    release();

    // Once the trimmer is home, the tray waits 1 s before it goes and the spray 2 s before its gate.
    h.advance(1.1);
    EXPECT_EQ(scene->tray()->position(), d11::kFrame.trayEntry);
    h.advance(1.0);
    EXPECT_EQ(scene->tray()->position(), d11::kFrame.trayRest);
    EXPECT_EQ(scene->thumb(4)->position(), parked(4));
    EXPECT_TRUE(waitForTool(4, 1.5));
    // The tip stays turned for the rest of the treatment.
    pick(4);
    EXPECT_EQ(scene->hitDotSprite()->rotation(), d11::kTrimmerTurn);
    release();
}

TEST_F(DinoTreatment11Test, TheSprayArrowStaysOnAStainsPlaceWhileTheStainWanders) {
    Dino_Treatment_11* scene = start();
    playUpTo(3);
    ASSERT_TRUE(waitForTool(4));
    // The stain has already left its table point; otherwise the arrow check below could not tell
    // the fixed place from the wandering one.
    EXPECT_NE(scene->stain(1)->position(), stainPoint(1));
    pick(4);
    EXPECT_TRUE(loopStarted("Spray.mp3"));
    EXPECT_TRUE(scene->sprayParticle()->isVisible());
    EXPECT_TRUE(arrowOver(stainPoint(1)));
    // The position is read again for each move, since the stain wanders on in between. Ten hits of
    // 5 bring the opacity from 255 to 205, and the bar gains 0.39 a hit, 3.9 in all.
    for (int i = 0; i < 10; ++i) moveTip(4, scene->stain(1)->position());
    EXPECT_EQ(scene->stain(1)->opacity(), 205);
    EXPECT_NEAR(scene->barTimer()->percentage(), 3.9f, 1e-3);
    EXPECT_TRUE(h.log().contains("log", "Tool4_Dirt[1]=205"));
    // Fifty hits of 5 make 250 and would leave 5, yet the stain has to read 0 by now.
    for (int i = 0; i < 40; ++i) moveTip(4, scene->stain(1)->position());
    EXPECT_EQ(scene->stain(1)->opacity(), 0);
    // A clean stain goes on wandering, out of sight.
    const eng::Vec2 cleanAt = scene->stain(1)->position();
    h.advance(1.0);
    EXPECT_NE(scene->stain(1)->position(), cleanAt);
    release();
    EXPECT_TRUE(lastStopped("Spray.mp3"));
    EXPECT_FALSE(scene->sprayParticle()->isVisible());

    h.advance(0.3);
    pick(4);
    EXPECT_TRUE(arrowOver(stainPoint(2)));
    sweep(4, [&] { return firstStain(); });
    // No release has been sent: cleaning the last stain itself takes the tool out of the hand,
    // hides the spray and resets the tip.
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->barTimer()->percentage(), 100);
    EXPECT_EQ(scene->hitDotSprite()->scaleX(), 1);
    EXPECT_FALSE(scene->sprayParticle()->isVisible());
    EXPECT_TRUE(waitForTool(5, 3));
    EXPECT_EQ(scene->barTimer()->percentage(), 0);
}

TEST_F(DinoTreatment11Test, TheFirstShowerFadesTheMudForGoodAndTheSecondPassTreatsOnlyItsOwnSpots) {
    Dino_Treatment_11* scene = start();
    playUpTo(5);
    const WashPass& a = scene->passA();
    const WashPass& b = scene->passB();
    ASSERT_TRUE(waitForTool(6));
    pick(6);
    moveTip(6, *firstFoam(a, Tag_Done));
    EXPECT_EQ(scene->mudOverlay()->opacity(), 250);
    // Each rinse takes 5 off the mud; the last one clears it.
    for (int i = 2; i < Dino_Treatment_11::kSpots; ++i) moveTip(6, *firstFoam(a, Tag_Done));
    // Eighteen rinses so far, 255 - 18 x 5 = 165, with one spot to go. The nineteenth does not
    // take 5 but clears the mud.
    EXPECT_EQ(scene->mudOverlay()->opacity(), 165);
    EXPECT_TRUE(scene->toolInHand());
    moveTip(6, *firstFoam(a, Tag_Done));
    EXPECT_FALSE(scene->toolInHand());
    // The bar grows by 5.26 a rinse, and 19 x 5.26 = 99.94, so it stops just short of 100.
    EXPECT_NEAR(scene->barTimer()->percentage(), 99.94f, 1e-3);
    EXPECT_EQ(scene->mudOverlay()->opacity(), 0);
    for (int i = 1; i <= Dino_Treatment_11::kSpots; ++i) {
        EXPECT_EQ(a.foam(i)->scaleX(), 0) << i;
        EXPECT_TRUE(a.drop(i)->isVisible()) << i;
        EXPECT_FALSE(b.foam(i)->isVisible()) << i;
    }
    for (int n = 7; n <= 9; ++n) playStep(n);
    for (int i = 1; i <= Dino_Treatment_11::kSpots; ++i) {
        EXPECT_EQ(a.drop(i)->tag(), Tag_Done) << i;
        EXPECT_EQ(b.foam(i)->tag(), Tag_Done) << i;
        // Tagged once in step 5 and again in step 6. Step 9 works on the second pass and must
        // leave these tags as they are.
        EXPECT_EQ(a.foam(i)->tag(), Tag_Done_Twice) << i;
    }
    playStep(10);
    EXPECT_EQ(scene->mudOverlay()->opacity(), 0);
    ASSERT_TRUE(waitForTool(11));
    // The second towel wipes the second pass's drops only.
    pick(11);
    moveTip(11, b.drop(1)->position());
    EXPECT_EQ(b.drop(1)->tag(), Tag_Done);
    EXPECT_FALSE(b.drop(1)->isVisible());
    release();
}

TEST_F(DinoTreatment11Test, TheShampooGoesHomeWhenLetGoAndTipsOnceOverTheHead) {
    Dino_Treatment_11* scene = start();
    playUpTo(7);
    ASSERT_TRUE(waitForTool(8));
    pick(8);
    EXPECT_TRUE(arrowOver(d11::kShampooHint));
    moveTip(8, {400, 300});
    release(fingerFor(8, {400, 300}));
    h.advance(0.25);
    EXPECT_EQ(scene->useSprite(8)->position(), home(8));
    EXPECT_FALSE(scene->useSprite(8)->isVisible());
    EXPECT_TRUE(scene->thumb(8)->isVisible());

    h.advance(0.4);
    pick(8);
    moveTip(8, zoneCentre(d11::kShampooZone));
    // Entering the zone is the hit: the tool leaves the hand with the finger still down, so the
    // release that follows does not send the bottle home.
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->useSprite(8)->tag(), Tag_Done);
    release();
    h.advance(0.5);
    EXPECT_EQ(scene->useSprite(8)->position(), d11::kShampooPoint);
    EXPECT_EQ(scene->useSprite(8)->rotation(), -90);
    EXPECT_TRUE(scene->shampooParticle()->isActive());
    h.advance(1.5);
    EXPECT_EQ(playedCount("DT_drop.mp3"), 4);
    pickAt(home(8));  // the bottle on its way home takes no pick
    EXPECT_FALSE(scene->toolInHand());
    release();
    EXPECT_TRUE(waitForTool(9, 4));
    EXPECT_EQ(scene->useSprite(8)->rotation(), 0);
}

TEST_F(DinoTreatment11Test, TheThirdToyPassesTheGateToTheFoodAndTheFoodEndsTheTreatment) {
    Open_Level_No = 11;
    Dino_Treatment_11* scene = start();
    playUpTo(11);
    ASSERT_TRUE(waitForTool(12));
    EXPECT_TRUE(thumbHome(13));
    EXPECT_TRUE(thumbHome(14));
    // A toy on a foreign place is not put there; the toys go in any order.
    pick(14);
    moveTip(14, overSlot(13));
    release(fingerFor(14, overSlot(13)));
    EXPECT_FALSE(scene->useSprite(13)->isVisible());
    h.advance(0.6);
    EXPECT_EQ(scene->thumb(14)->position(), home(14));
    // Raised this late so that the ad falls to the gate after the toys and not to an earlier one.
    Firebase_NativeADTimeCount = 60;
    NativeADTimeCount = 60;
    // Toy 14 goes first although it was refused a moment ago, and 13 completes the set, so the
    // gate depends on the toys placed and not on the highest number.
    for (int toy : {14, 12, 13}) placeToy(toy);
    EXPECT_EQ(Open_Level_No, 11);
    h.advance(2.0);
    EXPECT_EQ(scene->thumb(15)->position(), parked(15));
    h.advance(3.0);
    EXPECT_EQ(scene->thumb(15)->position(), parked(15));
    h.tap(kContinue);
    ASSERT_TRUE(waitForTool(15, 1.5));
    EXPECT_TRUE(scene->tray()->isVisible());

    pick(15);
    EXPECT_TRUE(arrowOver(d11::kMouthPoint));
    moveTip(15, zoneCentre(d11::kMouthZone));
    EXPECT_EQ(scene->useSprite(15)->position(), d11::kMouthPoint);
    EXPECT_EQ(playedCount("DT_Eat.mp3"), 1);
    release();
    h.advance(1.1);
    EXPECT_EQ(scene->useSprite(15)->scaleX(), 0);
    EXPECT_EQ(scene->useSprite(15)->tag(), Tag_Done);
    EXPECT_TRUE(scene->eatingParticle()->isActive());
    EXPECT_EQ(Open_Level_No, 11);
    h.advance(0.6);
    EXPECT_EQ(Open_Level_No, 12);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 12);
    EXPECT_EQ(playedCount("ZR_Full_Screen.mp3"), 0);
    // This makes 3.8 s since the food went in, just past the popup's opening at 1.6 + 2 = 3.6 s.
    // Its sound has played by now, and its full size is checked 0.5 s later.
    h.advance(2.1);
    EXPECT_EQ(playedCount("ZR_Full_Screen.mp3"), 1);
    h.advance(0.5);
    EXPECT_EQ(D11_Coin->levelCompletePopup()->scaleX(), 1);
    EXPECT_EQ(scene->tray()->position(), d11::kFrame.trayRest);
}

TEST_F(DinoTreatment11Test, ACancelledShowerGoesHomeWithItsLoopStoppedAndIsPickedAgain) {
    Dino_Treatment_11* scene = start();
    playUpTo(5);
    ASSERT_TRUE(waitForTool(6));
    pick(6);
    EXPECT_TRUE(loopStarted("DT_Shower.mp3"));
    moveTip(6, *firstFoam(scene->passA(), Tag_Done));
    // A cancel comes in place of a release. The loop has to stop here too, or it would go on
    // sounding with no tool in hand.
    h.touchCancel(fingerFor(6, {300, 300}));
    h.step();
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_TRUE(lastStopped("DT_Shower.mp3"));
    h.advance(0.6);
    EXPECT_EQ(scene->useSprite(6)->position(), home(6));
    pick(6);
    EXPECT_TRUE(scene->toolInHand());
    release();
}

}  // namespace
