/*
 * Checks dinosaur 10's treatment step by step with the repair popup stubbed. A test plays the
 * earlier steps through playUpTo, waits for the tool it is about, and then drives that tool by
 * hand to look at tags, opacities, sounds and times. The waits matter, because a thumb takes no
 * pick before it has arrived or while its last sequence runs. Tags carry the progress: a target
 * marked done by one tool can be what the next tool looks for.
 */
#include <algorithm>

#include "common/hand_indication.h"
#include "common/parking.h"
#include "dino_treatment_10_fixture.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "treatment/target_tags.h"
#include "treatment/watch_layer.h"

namespace {

using namespace treatment_test;

class DinoTreatment10Test : public Dino10Fixture {
  protected:
    // Compares whole lines, so a line that merely contains the text does not count.
    bool logged(const std::string& line) {
        const std::vector<std::string> lines = h.log().lines("log");
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(DinoTreatment10Test, ThumbsComeFromTheLeftAloneAndSilentlyAndLeaveToTheLeft) {
    Dino_Treatment_10* scene = start();
    EXPECT_EQ(scene->tray(), nullptr);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(scene->thumb(n)->position(), (eng::Vec2{home(n).x - 500, home(n).y})) << "thumb " << n;
    // At 0.9 s the first thumb has not left its start; it must be home within a second after that.
    h.advance(0.9);
    EXPECT_EQ(scene->thumb(1)->position().x, home(1).x - 500);
    ASSERT_TRUE(waitForTool(1, 1.0));
    EXPECT_EQ(playedCount("Entry_SFX.mp3"), 0);

    use(1, d10::kPluckSpot);
    EXPECT_EQ(scene->pluckBit()->tag(), Tag_Done);
    ASSERT_TRUE(waitForToolIdle(1));
    EXPECT_EQ(scene->useSprite(1)->textureName(), "DT_10_Use_Tool_10_1.png");
    EXPECT_LT(scene->pluckBit()->position().y, -500);
    EXPECT_TRUE(waitForTool(2, 4.0));
    // The exit is to x -500 itself, unlike the start, which was 500 left of the thumb's home.
    EXPECT_EQ(scene->thumb(1)->position(), (eng::Vec2{-500, home(1).y}));
    EXPECT_EQ(playedCount("Entry_SFX.mp3"), 0);
}

TEST_F(DinoTreatment10Test, TheSprayRubsOnlyTheFirstSpotItMeetsAndLogsItAsToolOne) {
    Dino_Treatment_10* scene = start();
    playUpTo(2);
    ASSERT_TRUE(waitForTool(3));
    pick(3);
    EXPECT_TRUE(loopStarted("Spray.mp3"));
    // Spots 3 and 4 lie under one widened tip: only spot 3 is rubbed.
    h.touchMove(fingerFor(3, {780, 400}));
    h.step();
    EXPECT_EQ(scene->hitDotSprite()->scaleX(), 3);
    // One move takes 5 off the opacity, 255 to 250, and spot 4 keeps its full 255.
    EXPECT_EQ(scene->sprayDirt(3)->opacity(), 250);
    EXPECT_EQ(scene->sprayDirt(4)->opacity(), 255);
    EXPECT_TRUE(logged("Tool1_Dirt[3]=250"));
    release();
    EXPECT_TRUE(lastStopped("Spray.mp3"));
    EXPECT_FALSE(scene->sprayParticle()->isVisible());
}

TEST_F(DinoTreatment10Test, TheDropperTakesOnlyCollectedPatchesAndItsArrowStandsOverTheSpraySpot) {
    Dino_Treatment_10* scene = start();
    // Step 4 leaves the patches at Tag_Done, which is the state the dropper looks for; it moves
    // them on to Tag_Done_Twice, so a patch is not taken a second time.
    playUpTo(4);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(scene->bloodPatch(i)->tag(), Tag_Done) << "patch " << i;
    ASSERT_TRUE(waitForTool(5));
    pick(5);
    EXPECT_EQ(Hand_D10->arrow()->position().x, d10::kPlaces[1].spray.x);
    moveTip(5, place(1, &d10::PlaceRow::blood));
    // The finger is still down here: reaching the patch is enough to take the tool out of the hand
    // and start its sequence.
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->bloodPatch(1)->tag(), Tag_Done_Twice);
    EXPECT_EQ(scene->useSprite(5)->position(), d10::kPlaces[1].dropper);
    h.advance(2.5);
    EXPECT_EQ(playedCount("DT_drop.mp3"), 5);
    EXPECT_EQ(scene->bloodPatch(1)->opacity(), 0);
}

TEST_F(DinoTreatment10Test, EachNeedlePassStitchesItsWoundThreeTimesAndItsThumbTakesNoTapMidPass) {
    Dino_Treatment_10* scene = start();
    playUpTo(5);
    ASSERT_TRUE(waitForTool(6));
    use(6, place(2, &d10::PlaceRow::wound));
    EXPECT_EQ(scene->wound(2)->tag(), Tag_Done);
    // The pass is under way at 0.6 s and over by 1.6 s, so the tap below falls in the middle of
    // it.
    h.advance(0.6);
    const int taps = playedCount("tapbutton.mp3");
    h.tap(home(6));
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps);
    h.advance(1.0);
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(scene->stitch(2, k)->isVisible()) << "stitch " << k;
    // Wound 2 was sewn first, so the stitches of the others must still be hidden; this shows that
    // stitches belong to their own wound.
    for (int w : {1, 3, 4})
        for (int k = 1; k <= 3; ++k) EXPECT_FALSE(scene->stitch(w, k)->isVisible());
    EXPECT_EQ(playedCount("DT_Stich_Sound.mp3"), 3);
}

TEST_F(DinoTreatment10Test, TheWatchOpensAfterTheLastBandageAndClosesEightAndAHalfSecondsLater) {
    Dino_Treatment_10* scene = start();
    playUpTo(6);
    ASSERT_TRUE(waitForTool(7));
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(waitForToolIdle(7));
        use(7, place(i, &d10::PlaceRow::wound));
    }
    // Three of the four places are bandaged, so the tool is still needed and its thumb stays.
    EXPECT_TRUE(scene->thumb(7)->isVisible());
    ASSERT_TRUE(waitForToolIdle(7));
    use(7, place(4, &d10::PlaceRow::wound));
    h.step();
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(scene->bandage(i)->tag(), Tag_Done);
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(scene->stitch(1, k)->isVisible());
    WatchLayer* watch = scene->watch();
    // The watch is still at scale 0 after 0.9 s and full size by 1.6 s.
    h.advance(0.9);
    EXPECT_EQ(watch->scaleX(), 0);
    h.advance(0.7);
    EXPECT_FLOAT_EQ(watch->scaleX(), 1);
    EXPECT_TRUE(loopStarted("DT_Clock.mp3"));
    // 0.9 + 0.7 + 6.8 = 8.4 s: the wound has already faded behind the bandage, while the watch is
    // still open and ticking.
    h.advance(6.8);  // 8.4 s
    EXPECT_EQ(scene->wound(1)->opacity(), 0);
    EXPECT_FLOAT_EQ(watch->scaleX(), 1);
    EXPECT_FALSE(lastStopped("DT_Clock.mp3"));
    // At 8.8 s the watch has shut, its loop has stopped and the bandage is gone, which puts the
    // close between 8.4 and 8.8 s.
    h.advance(0.4);
    EXPECT_EQ(watch->scaleX(), 0);
    EXPECT_TRUE(lastStopped("DT_Clock.mp3"));
    EXPECT_EQ(scene->bandage(1)->opacity(), 0);
    EXPECT_TRUE(waitForTool(8, 2.0));
}

TEST_F(DinoTreatment10Test, TheFirstTapArmsTheXrayToolAndOnlyATouchOnTheToolPicksIt) {
    Dino_Treatment_10* scene = start();
    playUpTo(7);
    ASSERT_TRUE(waitForTool(8, 20));
    eng::Sprite* thumb = scene->thumb(8);
    eng::Sprite* tool = scene->useSprite(8);
    pickAt(d10::kXray.standBy);  // not armed yet: nothing there
    release();
    EXPECT_FALSE(scene->toolInHand());

    const int taps = playedCount("tapbutton.mp3");
    h.tap(home(8));
    EXPECT_EQ(thumb->tag(), Tag_Armed);
    EXPECT_EQ(thumb->textureName(), "DT_Thumb_Tool_10_8_1.png");
    EXPECT_EQ(tool->position(), d10::kXray.standBy);
    // Two taps on the thumb raise the sound count by one, so the second tap does nothing: arming
    // happens once, and the thumb does not put the tool in the hand.
    h.tap(home(8));
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps + 1);
    EXPECT_TRUE(thumb->isVisible());
    EXPECT_FALSE(scene->toolInHand());

    pickAt(d10::kXray.standBy);
    EXPECT_TRUE(scene->toolInHand());
    EXPECT_EQ(scene->currentTool(), 8);
    EXPECT_EQ(tool->position(), d10::kXray.standBy);
    EXPECT_EQ(Hand_D10->arrow()->position().x, 680.88f);
    // Low on the screen the tool stays at y 647; higher it hangs 400 above the finger.
    h.touchMove({300, 100});
    h.step();
    // The tool keeps 55 to the right of the finger, 300 + 55 = 355. Its height would be 100 + 400
    // = 500, which is raised to the floor of 647; at finger height 300 the sum is 700 and stands.
    EXPECT_EQ(tool->position(), (eng::Vec2{355, 647}));
    h.touchMove({300, 300});
    h.step();
    EXPECT_EQ(tool->position(), (eng::Vec2{355, 700}));
    // Let go within view, the tool stays where it is and does not go back to its thumb.
    release({300, 300});
    h.advance(0.5);
    EXPECT_EQ(tool->position(), (eng::Vec2{355, 700}));
    EXPECT_FALSE(scene->xray().frame()->isVisible());
}

TEST_F(DinoTreatment10Test, AnXrayToolLetGoWhollyOutOfViewComesBackToWhereItWasPicked) {
    Dino_Treatment_10* scene = start();
    playUpTo(7);
    ASSERT_TRUE(waitForTool(8, 20));
    h.tap(home(8));
    eng::Sprite* tool = scene->useSprite(8);
    pickAt(d10::kXray.standBy);
    h.touchMove({1200, 300});  // far to the right, past the view
    h.step();
    // Makes sure the box really lies outside the 1024 by 768 view; if part of it still showed, the
    // return below would prove nothing.
    ASSERT_FALSE(tool->boundingBox().intersectsRect({0, 0, 1024, 768}));
    release({1200, 300});
    h.advance(0.3);
    EXPECT_EQ(tool->position(), d10::kXray.standBy);
    pickAt(d10::kXray.standBy);
    EXPECT_TRUE(scene->toolInHand());
}

TEST_F(DinoTreatment10Test, TheZoneIsTakenOnceThePopupComesAtOnePointEightAndTheLevelEnds) {
    Dino_Treatment_10* scene = start();
    playUpTo(7);
    takeTheXrayZone();
    // Entering the zone ends the drag by itself, before the finger is lifted, and moves the tool
    // to the zone's hold place.
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_TRUE(scene->xray().frame()->isVisible());
    EXPECT_EQ(scene->useSprite(8)->tag(), Tag_Done);
    EXPECT_EQ(scene->useSprite(8)->position(), d10::kXrayZones[0].hold);
    release(kXrayFinger);
    // Brackets the push: none after 1.7 s, one after 1.85 s.
    h.advance(1.7);
    EXPECT_EQ(pushes(), 0);
    h.advance(0.15);
    EXPECT_EQ(h.scenes().opened("push"), std::vector<std::string>{"Dino_10_Xray_Puzzle"});
    ASSERT_TRUE(waitForPop());
    EXPECT_EQ(playedCount("DT_wrong_item.mp3"), 2);

    h.advance(0.65);
    EXPECT_FALSE(scene->xray().frame()->isVisible());
    EXPECT_EQ(scene->useSprite(8)->scaleX(), 0);
    EXPECT_EQ(scene->thumb(8)->scaleX(), 0);
    // Dragged over the zone again, the tool opens nothing more.
    pickAt(d10::kXrayZones[0].hold);
    h.touchMove(kXrayFinger);
    h.step();
    release(kXrayFinger);
    // 0.65 + 1.0 = 1.65 s after the pop, plus the touch steps, is just past the end at 1.6 s.
    h.advance(1.0);  // the end at 1.6 s
    EXPECT_EQ(Open_Level_No, 2);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 2);
    // The next level is unlocked and stored before the level-complete popup appears, so the
    // progress does not wait for it.
    EXPECT_EQ(D10_Coin->levelCompletePopup()->scaleX(), 0);
    h.advance(2.0);
    EXPECT_EQ(D10_Coin->levelCompletePopup()->scaleX(), 1);
    // Still the one push from before, so the second visit to the zone opened nothing.
    EXPECT_EQ(pushes(), 1);
}

}  // namespace
