/*
 * Checks the second treatment step by step: touches go in through the fixture, time is moved on by
 * hand, and the sprites' tags, positions and visibility are read back. A later step is reached by
 * playing the ones before it, because a tool enters only when the previous step has ended. Many
 * checks come in pairs just before and just after a moment, which pins down how long a sequence
 * lasts. The last tests cover the dust popup, a popup that can't be made, and the level number
 * saved at the end.
 */
#include <cmath>

#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/parking.h"
#include "dino_treatment_2_fixture.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "eng/skeleton.h"
#include "treatment/target_tags.h"
#include "unlock_case.h"

namespace {

using namespace treatment_test;
using d2::TargetRow;
using play_test::kContinue;

// Each axis is compared on its own, so the tolerance is a square: with 10 allowed, an offset of
// (10, 10) still passes.
bool near(eng::Vec2 a, eng::Vec2 b, float within) {
    return std::fabs(a.x - b.x) <= within && std::fabs(a.y - b.y) <= within;
}

class DinoTreatment2Test : public Dino2Fixture {
  protected:
    void playUpTo(int lastStep) {
        for (int n = 1; n <= lastStep; ++n) playStep(n);
    }
    // The member pointer picks one column of the target table, so the tests take their points from
    // the same rows as the treatment's own targets.
    eng::Vec2 pieceStart(int k) const { return row(k, &TargetRow::piece); }
};

TEST_F(DinoTreatment2Test, APieceDroppedInTheBinFallsInAndOneDroppedShortSlidesBack) {
    Dino_Treatment_2* scene = start();
    eng::Sprite* piece = scene->binPiece(2);
    // The pieces can be taken before the bin has come in.
    pickAt(pieceStart(2));
    EXPECT_TRUE(scene->toolInHand());
    // The depth follows the piece's state: 10 in the hand, 3 once it has dropped in the bin, and 1
    // again when it has slid back.
    EXPECT_EQ(piece->localZOrder(), 10);
    moveTip(1, d2::kFrame.hitDotPark);
    EXPECT_FALSE(scene->toolInHand());  // the hit ends the drag
    EXPECT_EQ(piece->tag(), Tag_Done);
    EXPECT_EQ(playedCount("DT_Put_Sound.mp3"), 1);
    release();
    ASSERT_TRUE(h.advanceUntil([&] { return !piece->isVisible(); }, 2.0));
    EXPECT_EQ(piece->localZOrder(), 3);
    EXPECT_EQ(playedCount("DT_Dustbin_Catch.mp3"), 1);
    // The hand now shows the way from the first piece still lying on the dinosaur.
    EXPECT_TRUE(near(Hand_D2->hand()->position(), pieceStart(1), 10));
    pickAt(pieceStart(1));  // the bin is still busy
    EXPECT_FALSE(scene->toolInHand());
    release();

    // The wait lets the bin become free, so the refusal that follows comes from the piece's done
    // tag and not from a busy bin. Piece 3 is taken right afterwards, which shows that the bin was
    // ready.
    h.advance(0.6);
    pickAt(pieceStart(2));  // a binned piece is gone for good
    EXPECT_FALSE(scene->toolInHand());
    release();

    eng::Sprite* other = scene->binPiece(3);
    pickAt(pieceStart(3));
    moveTip(1, {600, 300});
    EXPECT_EQ(other->position(), (eng::Vec2{600, 300}));
    release();
    // A quarter of a second covers the slide back. The piece keeps its to-do tag, so a short drop
    // costs nothing and it can be taken again.
    h.advance(0.25);
    EXPECT_EQ(other->position(), pieceStart(3));
    EXPECT_EQ(other->localZOrder(), 1);
    EXPECT_EQ(other->tag(), Tag_Todo);
}

TEST_F(DinoTreatment2Test, TheBinLeavesAfterTheFifthPieceAndThePluckerComesOnAShownTray) {
    Dino_Treatment_2* scene = start();
    h.advance(1.6);
    EXPECT_FALSE(scene->tray()->isVisible());
    EXPECT_EQ(scene->useSprite(1)->position(), home(1));
    pickAt(home(1));  // the bin's thumb is only a picture
    EXPECT_FALSE(scene->toolInHand());
    release();

    // The first four pieces go in through the helper. The fifth is dropped by hand so that the
    // times below count from its hit.
    for (int k = 1; k < Dino_Treatment_2::kPieces; ++k) binPiece(k);
    pickAt(pieceStart(5));
    moveTip(1, d2::kFrame.hitDotPark);
    release();
    // The fall lasts as long as its catch sound: the step ends 0.96 s after the hit.
    h.advance(0.9);
    // The two checks lie on either side of that end: at 0.9 s the bin still has its full size, at
    // 1.0 s its scale is 0 and it is parked.
    EXPECT_EQ(scene->useSprite(1)->scaleX(), 1);
    h.advance(0.1);
    EXPECT_EQ(scene->useSprite(1)->scaleX(), 0);
    EXPECT_EQ(scene->useSprite(1)->position(), kParking);
    h.advance(1.6);  // a second later the bin leaves with the tray
    EXPECT_EQ(scene->thumb(1)->position(), (eng::Vec2{1200, home(1).y}));
    EXPECT_FALSE(scene->useSprite(1)->isVisible());
    EXPECT_EQ(scene->useSprite(1)->scaleX(), 0);
    EXPECT_TRUE(waitForTool(2, 3.0));
    EXPECT_TRUE(scene->tray()->isVisible());
}

TEST_F(DinoTreatment2Test, WhenTheNativeAdIsDueThePluckerEntersOnlyAfterContinue) {
    Dino_Treatment_2* scene = start();
    // Both counters are raised before step 1 is played, so the ad is already due when the step
    // hands over to the next tool.
    Firebase_NativeADTimeCount = 60;
    NativeADTimeCount = 60;
    playStep(1);
    EXPECT_FALSE(waitForTool(2, 4.0));
    // The plucker is still waiting 500 to the right of its home after four seconds. The tap on
    // continue is what lets the same wait succeed.
    EXPECT_EQ(scene->thumb(2)->position(), (eng::Vec2{home(2).x + 500, home(2).y}));
    h.tap(kContinue);
    EXPECT_TRUE(waitForTool(2, 4.0));
}

TEST_F(DinoTreatment2Test, EachDragPlucksOneSpotAndThePluckerComesBackByItself) {
    Dino_Treatment_2* scene = start();
    playStep(1);
    ASSERT_TRUE(waitForTool(2));
    pick(2);
    moveTip(2, row(1, &TargetRow::pluck));
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->pluckSpot(1)->tag(), Tag_Done);
    EXPECT_EQ(playedCount("Pluck.mp3"), 1);
    // The finger is still down, but the first pluck has ended the drag. Passing over spot 2 must
    // therefore leave it to do, or one drag could pluck several spots.
    moveTip(2, row(2, &TargetRow::pluck));
    EXPECT_EQ(scene->pluckSpot(2)->tag(), Tag_Todo);
    release();

    // The way back takes 1.1 s: at 0.6 s the plucker refuses a pick, and after a second 0.6 s, 1.2
    // s in all, it is home again.
    h.advance(0.6);
    pick(2);  // still carrying the first spot away
    EXPECT_FALSE(scene->toolInHand());
    release();
    h.advance(0.6);  // 1.1 s after the pluck
    EXPECT_EQ(scene->useSprite(2)->position(), home(2));
    EXPECT_FALSE(scene->useSprite(2)->isVisible());
    EXPECT_TRUE(scene->thumb(2)->isVisible());
    // The spot travels down with the plucker, so it ends more than 100 below the place where it
    // was plucked.
    EXPECT_LT(scene->pluckSpot(1)->position().y, row(1, &TargetRow::pluck).y - 100);

    for (int k = 2; k <= Dino_Treatment_2::kSpots; ++k) {
        ASSERT_TRUE(waitForToolIdle(2));
        use(2, row(k, &TargetRow::pluck));
    }
    h.advance(1.0);
    EXPECT_EQ(scene->thumb(2)->position(), home(2));  // the fourth pluck is still on its way
    // The step ends only when the last carry is over: at 1.0 s the thumb is still at home, at 1.7
    // s it has left to x 1200.
    h.advance(0.7);
    EXPECT_EQ(scene->thumb(2)->position(), (eng::Vec2{1200, home(2).y}));
    EXPECT_EQ(playedCount("Pluck.mp3"), 4);
    EXPECT_TRUE(waitForTool(3, 2.0));
}

TEST_F(DinoTreatment2Test, ACancelledTouchEndsLikeARelease) {
    Dino_Treatment_2* scene = start();
    pickAt(pieceStart(3));
    moveTip(1, {500, 500});
    h.touchCancel(fingerFor(1, {500, 500}));
    h.step();
    EXPECT_FALSE(scene->toolInHand());
    h.advance(0.6);
    EXPECT_EQ(scene->binPiece(3)->position(), pieceStart(3));

    // Step 1 can still be played in full because the cancelled piece went back with its to-do tag.
    playStep(1);
    playStep(2);
    ASSERT_TRUE(waitForTool(3));
    pick(3);
    rubSpot(1, 3);
    // The id is read straight after the rub, while the rub sound is still the newest audio event.
    // It lets the test tell that this very sound was stopped.
    const uint32_t rubSound = audio->events().back().id;
    // The cancel is sent at the corner, far from the cotton, and the drag still ends, so the place
    // of a cancelled touch does not matter.
    h.touchCancel({0, 0});
    h.step();
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_FALSE(scene->cottonParticle()->isActive());
    EXPECT_EQ(stoppedIds().back(), rubSound);
    h.advance(0.6);
    EXPECT_FALSE(scene->useSprite(3)->isVisible());
    EXPECT_TRUE(scene->thumb(3)->isVisible());
    pick(3);
    EXPECT_TRUE(scene->toolInHand());
}

TEST_F(DinoTreatment2Test, CreamBlobsGrowOverTheirSpotsAndFadeWithThemAfterTheStep) {
    Dino_Treatment_2* scene = start();
    playUpTo(3);
    ASSERT_TRUE(waitForTool(4));
    use(4, row(1, &TargetRow::cream));
    EXPECT_EQ(scene->creamSpot(1)->tag(), Tag_Done);
    EXPECT_TRUE(near(scene->useSprite(4)->position(), row(1, &TargetRow::tubeFrom), 3));
    // The stroke takes about a second: at 0.95 s the tube is within 5 of its end point, and at
    // 1.05 s the blob has its full size.
    h.advance(0.95);
    EXPECT_TRUE(near(scene->useSprite(4)->position(), row(1, &TargetRow::tubeTo), 5));
    h.advance(0.1);
    EXPECT_EQ(scene->creamBlob(1)->scaleX(), 1);
    for (int k = 2; k <= Dino_Treatment_2::kSpots; ++k) {
        ASSERT_TRUE(waitForToolIdle(4));
        use(4, row(k, &TargetRow::cream));
    }
    h.advance(1.25);  // the last stroke and its way home: the step ends
    // The blobs stay a while after the step. About 3.15 s after the last hit they are still
    // opaque, and 1.2 s later both they and their spots have faded to 0.
    h.advance(1.9);
    for (int k = 1; k <= Dino_Treatment_2::kSpots; ++k) EXPECT_EQ(scene->creamBlob(k)->opacity(), 255);
    h.advance(1.2);
    for (int k = 1; k <= Dino_Treatment_2::kSpots; ++k) {
        EXPECT_EQ(scene->creamSpot(k)->opacity(), 0) << k;
        EXPECT_EQ(scene->creamBlob(k)->opacity(), 0) << k;
    }
    EXPECT_TRUE(waitForTool(5, 2.0));
}

TEST_F(DinoTreatment2Test, TheDetectorIsDraggedByItsThumbAndOpensTheDustPopup) {
    Dino_Treatment_2* scene = start();
    playUpTo(5);
    ASSERT_TRUE(waitForTool(6));
    pick(6);
    // Unlike the plucker or the cream, this tool keeps its thumb in view and moves it with the
    // finger, while the use sprite stays at its fixed place, even after a drop outside the zone.
    EXPECT_TRUE(scene->thumb(6)->isVisible());
    EXPECT_EQ(scene->useSprite(6)->position(), d2::kDetectorUse);
    moveTip(6, {600, 500});
    EXPECT_EQ(scene->thumb(6)->position(), (eng::Vec2{600, 500}));
    release();
    h.advance(0.25);
    EXPECT_EQ(scene->thumb(6)->position(), home(6));
    EXPECT_EQ(scene->useSprite(6)->position(), d2::kDetectorUse);
    EXPECT_EQ(scene->useSprite(6)->tag(), Tag_Todo);

    h.advance(0.3);
    use(6, inside(d2::kDustZone));
    EXPECT_EQ(scene->thumb(6)->position(), d2::kDetectorRest);
    EXPECT_EQ(scene->useSprite(6)->tag(), Tag_Done);
    EXPECT_EQ(scene->useSprite(6)->textureName(), "DT_Use_Tool_2_6.png");
    h.advance(0.85);  // the beeps and the pulse, then the push
    EXPECT_EQ(playedCount("DT_wrong_item.mp3"), 2);
    EXPECT_EQ(h.scenes().opened("push"), std::vector<std::string>{"Dino_2_Dust_popup"});
    EXPECT_EQ(scene->thumb(6)->position(), d2::kDetectorRest);
    h.advance(1.2);  // popped, and 0.1 s later the detector goes home
    EXPECT_EQ(h.stackDepth(), 1);
    h.advance(0.25);
    EXPECT_EQ(scene->thumb(6)->position(), home(6));
    EXPECT_EQ(scene->useSprite(6)->position(), (eng::Vec2{d2::kDetectorUse.x - 400, d2::kDetectorUse.y}));
    pick(6);  // its step is done
    EXPECT_FALSE(scene->toolInHand());
}

TEST_F(DinoTreatment2Test, ADustPopupThatCannotBeMadeLeavesTheSceneAndTheTreatmentEnds) {
    // The factory returns null, so nothing is pushed and no pop will follow. The treatment must
    // reach its end without waiting for one.
    h.registry().override("Dino_2_Dust_popup", [] { return static_cast<eng::Scene*>(nullptr); });
    start();
    playUpTo(6);
    h.advance(3.0);
    EXPECT_TRUE(h.scenes().opened("push").empty());
    EXPECT_EQ(h.stackDepth(), 1);
    EXPECT_EQ(D2_Coin->levelCompletePopup()->scaleX(), 1);
}

class Dino2LevelEnd : public Dino2Fixture, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Dino2LevelEnd, TheDustCheckMakesTheDinosaurHappyAndOpensTheNextOnlyFromTheHighest) {
    const UnlockCase& c = GetParam();
    Open_Level_No = c.openBefore;
    Dino_Treatment_2* scene = start();
    for (int n = 1; n <= 6; ++n) playStep(n);
    // The stack is one deep before the push as well, so the depth alone could be met too early. A
    // recorded pop shows that the popup has come and gone.
    ASSERT_TRUE(h.advanceUntil([&] { return h.stackDepth() == 1 && !h.scenes().opened("pop").empty(); }, 5));
    EXPECT_EQ(Open_Level_No, c.openBefore);  // nothing before the popup has closed
    // The end comes in two stages after the pop: by 1.7 s the level number is settled and the
    // happy animation queued, and 1.2 s later the popup stands at full size.
    h.advance(1.7);
    EXPECT_EQ(Open_Level_No, c.openAfter);
    expectUnlockStored(h, c);
    EXPECT_EQ(scene->dinosaur()->queuedAnimations(0), std::vector<std::string>{"3_trtment_view_happy2"});
    EXPECT_EQ(scene->thumb(6)->scaleX(), 0);
    h.advance(1.2);
    EXPECT_EQ(D2_Coin->levelCompletePopup()->scaleX(), 1);
    EXPECT_EQ(playedCount("KT_cheer.mp3"), 1);
}

// The number grows by one while it is 2 or less: 1 becomes 2 and 2 becomes 3. In a replay with 3
// already open it stays at 3.
INSTANTIATE_TEST_SUITE_P(DinoTreatment2, Dino2LevelEnd,
                         ::testing::Values(UnlockCase{"FirstOpened", 1, 2}, UnlockCase{"HighestOpened", 2, 3},
                                           UnlockCase{"Replay", 3, 3}),
                         unlockCaseName);

}  // namespace
