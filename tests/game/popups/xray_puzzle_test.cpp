/*
 * Plays the X-ray bone puzzles by touch on the harness clock and checks the popup after set
 * delays. Piece and target places are read from the popup at the moment of the drag. A drag needs
 * full-grown pieces, so the tests first let about two seconds pass. The last test adds the
 * native-ad gate, which locks the pieces until Continue is tapped.
 */
#include "popups/xray_puzzle.h"
#include "common/coin_panal.h"
#include "popup_fixture.h"

namespace {

using namespace popup_test;

class XrayPuzzleTest : public PopupFixture {
  protected:
    // Drags piece k so that its centre lands `offset` from target j, and lifts the finger.
    void drop(XrayPuzzlePopup* popup, int k, int j, eng::Vec2 offset = {0, 0}) {
        h.touchDown(popup->piece(k)->position());
        h.step();
        const eng::Vec2 t = popup->target(j)->position();
        // The held piece hangs kLift above the finger, so the finger stops that far below the
        // wanted centre.
        h.touchMove({t.x + offset.x, t.y + offset.y - XrayPuzzlePopup::kLift});
        h.step();
        // The offset is left out here, yet a drop 21 off still misses: the place reached by the
        // move decides, not the point of release.
        h.touchUp({t.x, t.y - XrayPuzzlePopup::kLift});
        h.step();
    }
};

TEST_F(XrayPuzzleTest, FourPiecesMendTheBoneAndThePopupClosesThreeAndAHalfSecondsLater) {
    Dino_4_Xray_Puzzle* popup = open<Dino_4_Xray_Puzzle>(4);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->frameSprite()->textureName(), "DT_4_Xray_popup.png");
    h.advance(0.7);
    EXPECT_EQ(popup->piece(1)->scaleX(), 0);
    h.advance(1.5);
    for (int k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(popup->piece(k)->scaleX(), 1) << "piece " << k;

    for (int k = 1; k <= 4; ++k) {
        drop(popup, k, k);
        EXPECT_EQ(popup->placedCount(), k);
        EXPECT_TRUE(popup->target(k)->isVisible());
        EXPECT_EQ(popup->target(k)->opacity(), 254);
        EXPECT_EQ(popup->piece(k)->opacity(), 0);
        EXPECT_EQ(popup->piece(k)->scaleX(), 0);
    }
    EXPECT_EQ(playedCount("Puzzle_Put.mp3"), 4);
    h.advance(0.95);
    EXPECT_EQ(popup->bone()->textureName(), "DT_4_Broke_Bone.png");
    h.advance(0.1);
    EXPECT_EQ(popup->bone()->textureName(), "DT_4_Fix_Bone.png");
    EXPECT_FALSE(popup->target(1)->isVisible());
    // 0.95 + 0.1 + 2.4 = 3.45 s after the last piece the popup is still up; the next 0.1 s crosses
    // the 3.5.
    h.advance(2.4);
    EXPECT_FALSE(popped());
    h.advance(0.1);
    EXPECT_TRUE(popped());
}

TEST_F(XrayPuzzleTest, APieceLandsWithinTwentyOfItsOwnPlaceOnly) {
    Dino_4_Xray_Puzzle* popup = open<Dino_4_Xray_Puzzle>(4);
    h.advance(2.2);
    drop(popup, 1, 2);  // another piece's place: no
    EXPECT_EQ(popup->placedCount(), 0);
    EXPECT_EQ(popup->piece(1)->localZOrder(), 100);
    h.advance(0.35);
    EXPECT_EQ(popup->piece(1)->position(), (eng::Vec2{713.12f, 505.86f}));
    EXPECT_EQ(popup->piece(1)->localZOrder(), 1);

    drop(popup, 1, 1, {21, 0});
    EXPECT_EQ(popup->placedCount(), 0);
    h.advance(0.35);
    // The limit holds per axis: 19.9 on both is about 28.1 in a straight line, and the piece still
    // lands.
    drop(popup, 1, 1, {19.9f, 19.9f});
    EXPECT_EQ(popup->placedCount(), 1);
}

TEST_F(XrayPuzzleTest, TheFirstPuzzleWaitsForTheAdGateBetweenPieces) {
    Dino_1_Xray_Puzzle* popup = open<Dino_1_Xray_Puzzle>(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(D1_Xray->parent(), popup);
    h.advance(2.0);
    // With both counters at 60 the gate is due, so the next placed piece brings up the native-ad
    // popup.
    Firebase_NativeADTimeCount = 60;
    NativeADTimeCount = 60;
    drop(popup, 1, 1);
    EXPECT_EQ(popup->placedCount(), 1);
    h.advance(1.0);
    drop(popup, 2, 2);  // locked while the native-ad popup is up
    EXPECT_EQ(popup->placedCount(), 1);
    h.advance(1.0);  // Continue has grown in
    h.tap(kContinue);
    h.advance(0.5);
    drop(popup, 2, 2);
    EXPECT_EQ(popup->placedCount(), 2);
    drop(popup, 3, 3);  // not due again: the gate lets the game go on at once
    EXPECT_EQ(popup->placedCount(), 3);
    h.advance(3.6);
    EXPECT_TRUE(popped());
}

}  // namespace
