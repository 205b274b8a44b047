/*
 * Plays the jigsaw sub-level through simulated touches and checks how pieces are picked, placed,
 * returned and finally replaced by the dinosaur. A test starts the scene, waits for the panel and
 * its pieces, then drags pieces from their slots to targets found through matching tags. The
 * shared globals matter: random_no holds the drawn order, the native-ad counters decide whether a
 * placement opens a gate that locks the pieces, and sub_which_level moves on when Next is pressed.
 * Many checks depend on elapsed time, so the waits follow the scene's own schedule.
 */
#include "excavation/jigsaw_puzzle.h"

#include <gtest/gtest.h>

#include "common/hand_indication.h"
#include "eng/skeleton.h"
#include "excavation/snap_test.h"
#include "excavation_fixture.h"

namespace {

using excavation_test::ExcavationFixture;

class JigsawTest : public ExcavationFixture {
  protected:
    Jigsaw_puzzle* begin(int dinosaur = 1) {
        game = start<Jigsaw_puzzle>(dinosaur, 2);
        // The panel enters at 1.5 s, the last piece has grown in by 4.1 s.
        h.advance(4.5);
        return game;
    }

    // Where the finger goes for the held piece to sit on a point.
    static eng::Vec2 fingerFor(eng::Vec2 piece) { return piece - Jigsaw_puzzle::kHeldAboveFinger; }

    // Picks the piece of panel slot k and moves it onto the point in one step, then lifts.
    void dragPiece(int slot, eng::Vec2 onto) {
        // A frame runs after each touch event, so the scene sees the pick, the move and the lift
        // one by one.
        h.touchDown(game->slotPoint(slot));
        h.step();
        h.touchMove(fingerFor(onto));
        h.step();
        h.touchUp(fingerFor(onto));
        h.step();
    }

    // The target that takes the piece of panel slot k.
    eng::Sprite* ownTarget(int slot) const { return game->target(game->piece(slot)->tag()); }

    Jigsaw_puzzle* game = nullptr;
};

TEST_F(JigsawTest, PiecesCarryTheDrawnPartsAndGrowInOneAfterAnother) {
    game = start<Jigsaw_puzzle>(1, 2);
    for (int k = 1; k <= 6; ++k) {
        // A slot number is not a part number. If random_no[2] is 5, the piece in slot 2 carries
        // tag 5 and belongs on target 5, while targets are tagged with their own index.
        EXPECT_EQ(game->piece(k)->tag(), random_no[k]);
        EXPECT_EQ(texture(game->piece(k)), eng::format("JP_Thumb_Item_1_%d.png", random_no[k]));
        EXPECT_EQ(game->target(k)->tag(), k);
        EXPECT_EQ(game->piece(k)->scale(), 0);
    }
    // At 2.65 s the first piece is fully grown and the third is not. The further 1.5 s passes the
    // 4.1 s at which the last one is done.
    h.advance(1.5 + 0.5 + 0.3 + 0.35);
    EXPECT_FLOAT_EQ(game->piece(1)->scale(), 1);
    EXPECT_LT(game->piece(3)->scale(), 1);
    h.advance(1.5);
    EXPECT_EQ(playedCount("Panel Entry.mp3"), 6);
    EXPECT_EQ(game->panel()->position(), eng::Vec2(930.25f, 382.8f));
}

TEST_F(JigsawTest, APlacedPieceMarksItsTargetAndVanishes) {
    begin();
    eng::Sprite* target = ownTarget(2);
    dragPiece(2, target->position());
    EXPECT_EQ(target->opacity(), kPlacedOpacity);
    EXPECT_EQ(texture(target), eng::format("JP_Use_Item_1_%d.png", target->tag()));
    EXPECT_EQ(game->piece(2)->opacity(), 0);
    EXPECT_EQ(game->piece(2)->scale(), 0);
    EXPECT_EQ(playedCount("Puzzle_Put.mp3"), 1);
    EXPECT_EQ(game->foundCount(), 1);

    // The vanished piece is not picked again where it was dropped.
    const int taps = playedCount("tapbutton.mp3");
    h.advance(1);
    // Touches the point where the finger let go. The count of tap sounds stands for picks, so an
    // unchanged count means nothing was picked.
    h.tap(fingerFor(target->position()));
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps);
}

TEST_F(JigsawTest, APieceGoesBackToItsSlotFromAWrongTargetOrAnywhereElse) {
    begin();
    // Gives a target from 1 to 6 that is never the piece's own: tag 2 gives 3, and tag 6 wraps
    // round to 1.
    const int wrong = game->piece(1)->tag() % 6 + 1;
    for (eng::Vec2 drop : {game->target(wrong)->position(), eng::Vec2(600, 650)}) {
        dragPiece(1, drop);
        // The returning piece stays above the others at 100 and drops back to 1 once it is in its
        // slot.
        EXPECT_EQ(game->piece(1)->localZOrder(), 100);
        h.advance(0.4);
        EXPECT_EQ(game->piece(1)->position(), game->slotPoint(1));
        EXPECT_EQ(game->piece(1)->localZOrder(), 1);
        EXPECT_EQ(game->target(wrong)->opacity(), 255);
    }
    EXPECT_EQ(playedCount("Puzzle_Put.mp3"), 0);
    EXPECT_EQ(game->foundCount(), 0);
}

TEST_F(JigsawTest, ACancelledDragEndsLikeARelease) {
    begin();
    h.touchDown(game->slotPoint(4));
    h.step();
    h.touchMove({600, 650});
    h.step();
    h.touchCancel({600, 650});
    h.step();
    h.advance(0.4);
    EXPECT_EQ(game->piece(4)->position(), game->slotPoint(4));
    // Placing another piece afterwards shows that the cancelled drag left nothing held.
    dragPiece(5, ownTarget(5)->position());
    EXPECT_EQ(game->foundCount(), 1);
}

TEST_F(JigsawTest, NoPieceCanBePickedWhileThePlacementsGateIsOpen) {
    begin();
    // With an interval of 1 s and the clock at 0, the wait of 1.1 s makes the ad due, so the next
    // placement opens the gate.
    NativeADTimeCount = 0;
    Firebase_NativeADTimeCount = 1;
    h.advance(1.1);
    dragPiece(1, ownTarget(1)->position());
    EXPECT_TRUE(game->locked());
    // Continue grows in 2.2 s after the placement.
    h.advance(2.5);
    const int taps = playedCount("tapbutton.mp3");
    h.tap(game->slotPoint(2));
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps);

    // The interval goes out of reach before Continue, so that placing the second piece does not
    // bring up another popup.
    Firebase_NativeADTimeCount = 100000;
    h.tap(excavation_test::kContinue);
    EXPECT_FALSE(game->locked());
    dragPiece(2, ownTarget(2)->position());
    EXPECT_EQ(game->foundCount(), 2);
}

TEST_F(JigsawTest, TheHandHintLeadsFromTheTopSlotToItsOwnTargetUntilTheFirstPick) {
    // The hand starts 2 s after the panel and reaches the target in 1 s, where it fades.
    game = start<Jigsaw_puzzle>(1, 2);
    h.advance(1.5 + 2 + 1 + 0.1);
    // The hand is at the target but its actions have not ended, so the stop checked below comes
    // from the pick and not from the hint running out.
    EXPECT_GT(Hand_Jigsaw->hand()->numberOfRunningActions(), 0);
    EXPECT_EQ(Hand_Jigsaw->hand()->position(), ownTarget(1)->position());
    h.tap(game->slotPoint(3));
    EXPECT_EQ(Hand_Jigsaw->hand()->numberOfRunningActions(), 0);
}

// The scale and rotation in which a dinosaur's finished picture is expected: number 10, for
// example, is shown at 0.65 and turned by -15 degrees.
struct JigsawEnd {
    int dinosaur;
    float scale;
    float rotation;
};

class JigsawPlayTest : public JigsawTest, public ::testing::WithParamInterface<JigsawEnd> {};

TEST_P(JigsawPlayTest, SixPiecesShowTheDinosaurAndBringTheNextButton) {
    const JigsawEnd end = GetParam();
    begin(end.dinosaur);
    // Leaves slot 1 for last. Five placed pieces must not end the puzzle, however long the wait.
    for (int k = 6; k >= 2; --k) dragPiece(k, ownTarget(k)->position());
    h.advance(3);
    EXPECT_FALSE(game->dinosaur()->isVisible());
    dragPiece(1, ownTarget(1)->position());

    // The pieces give way to the dinosaur about 1 s after the last placement, so the checks stand
    // on both sides of that moment, at 0.95 s and 1.05 s.
    h.advance(0.95);
    EXPECT_TRUE(game->shadow()->isVisible());
    h.advance(0.1);
    EXPECT_FALSE(game->shadow()->isVisible());
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(game->target(n)->isVisible());
    EXPECT_TRUE(game->dinosaur()->isVisible());
    EXPECT_FLOAT_EQ(game->dinosaur()->scale(), end.scale);
    EXPECT_FLOAT_EQ(game->dinosaur()->rotation(), end.rotation);
    EXPECT_EQ(playedCount("Dino_SFX_1.mp3"), 1);
    EXPECT_EQ(playedCount("KT_cheer.mp3"), 0);

    h.advance(3.1);
    EXPECT_EQ(playedCount("KT_cheer.mp3"), 1);
    // The cheer comes before the button: the button counts as shown when it stands exactly at its
    // final position, which it reaches within the next 1.5 s.
    EXPECT_FALSE(nextButtonShown(Jigsaw_Coin));
    h.advance(1.5);
    EXPECT_TRUE(nextButtonShown(Jigsaw_Coin));

    pressNext();
    EXPECT_EQ(sub_which_level, 3);
    EXPECT_EQ(h.runningSceneName(), "Loading_AD");
}

INSTANTIATE_TEST_SUITE_P(Dinosaurs, JigsawPlayTest,
                         ::testing::Values(JigsawEnd{1, 1, 0}, JigsawEnd{10, 0.65f, -15},
                                           JigsawEnd{12, 0.65f, 0}));

TEST_F(JigsawTest, TheIconAdMovesToTheBottomLeftOnlyWhenTheOverlayCouldShowIt) {
    // The host's answers are set before the scene is created, since the icon position is checked
    // after its first frame.
    host->answer(play_test::kQuorvex, "isIconLoaded", play_test::kText, std::string("YES"));
    host->answer(play_test::kQuorvex, "bannerHeight", play_test::kText, std::string("90"));
    game = start<Jigsaw_puzzle>(1, 2);
    EXPECT_EQ(StoreiconadX, 110);
    EXPECT_EQ(StoreiconadY, 120);
    EXPECT_TRUE(game->overlay()->iconAdFrame()->isVisible());
    // The frame stands at y 110 while the stored y is 120, so the two values cannot be swapped for
    // each other.
    EXPECT_EQ(game->overlay()->iconAdFrame()->position(), eng::Vec2(110, 110));
    h.reset();

    host->answer(play_test::kQuorvex, "isIconLoaded", play_test::kText, std::string("NO"));
    game = start<Jigsaw_puzzle>(1, 2);
    // A stored x of -1 stands for no icon ad.
    EXPECT_EQ(StoreiconadX, -1);
    EXPECT_FALSE(game->overlay()->iconAdFrame()->isVisible());
}

}  // namespace
