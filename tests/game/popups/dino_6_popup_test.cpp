/*
 * Plays the bone surgery by touches alone, once from the first injection to the closing popup and
 * then in shorter runs that pin down the rules of single steps. SetUp opens the popup and hands it
 * to the surgery::Hand `s`, which does the touching, while the tests read the result from the
 * popup's sprites, tags and bar and from the played sounds. The steps have to be called in tool
 * order, since finishing one step brings the next tool in.
 */
#include "popups/dino_6_popup.h"

#include <algorithm>
#include <string>

#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "popup_fixture.h"
#include "popups/dino_6_popup_tables.h"
#include "surgery_hand.h"
#include "treatment/target_tags.h"

namespace {

using namespace popup_test;
using surgery::kBowlZoneMiddle;
using surgery::near;

// The bone surgery pushed over a stand-in treatment scene and played by touches alone.
class Dino6PopupTest : public PopupFixture {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests use `popup` without
    // checking it again.
    void SetUp() override {
        PopupFixture::SetUp();
        popup = open<Dino_6_Popup>(6);
        ASSERT_NE(popup, nullptr);
        s.popup = popup;
    }

    // Gives the id of every start of `file`, in the order of the events. A test can then look for
    // that very id among the stopped ones, which a plain count of plays would not allow.
    std::vector<uint32_t> startedIds(const std::string& file) const {
        std::vector<uint32_t> ids;
        for (const eng::AudioEvent& e : audio->events())
            if (e.op == eng::AudioEvent::Op::Play && e.file == file) ids.push_back(e.id);
        return ids;
    }

    Dino_6_Popup* popup = nullptr;
    surgery::Hand s{h};
};

TEST_F(Dino6PopupTest, ElevenToolsByTouchesAndThePopupClosesTwoSecondsAfterTheFiftiethSprayMove) {
    EXPECT_EQ(D6_Popup_Coin->parent(), popup);
    EXPECT_EQ(popup->frameSprite()->textureName(), "DT_6_Popup.png");
    EXPECT_TRUE(h.log().contains("log", "A--12"));

    ASSERT_NO_FATAL_FAILURE(s.injectBothSpots());
    EXPECT_FALSE(popup->injectionSpot(2)->isVisible());
    ASSERT_NO_FATAL_FAILURE(s.cleanPatch());
    EXPECT_FLOAT_EQ(popup->barTimer()->percentage(), 100);
    EXPECT_EQ(playedCount("DT_snd_liquidsuck.mp3"), 1);

    ASSERT_NO_FATAL_FAILURE(s.followLine(3));
    EXPECT_FLOAT_EQ(popup->drawnLine()->percentage(), 100);
    EXPECT_FLOAT_EQ(popup->guideLine()->percentage(), 0);
    ASSERT_NO_FATAL_FAILURE(s.followLine(4));
    EXPECT_FLOAT_EQ(popup->cutLine()->percentage(), 100);
    // Pen and cutter follow the same dots one after the other, so by now each dot has been passed
    // twice.
    for (int k = 1; k <= d6p::kLineDots; ++k) EXPECT_EQ(popup->lineDots().dot(k)->tag(), Tag_Done_Twice);

    ASSERT_NO_FATAL_FAILURE(s.wakeHeart());
    EXPECT_EQ(popup->cutLine()->opacity(), 0);
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(popup->bone(k)->isVisible());

    ASSERT_NO_FATAL_FAILURE(s.pluckBones());
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(popup->bone(k)->tag(), d6p::kBroken);
        EXPECT_EQ(popup->bone(k)->textureName(), "DT_bone_broke.png");
    }
    ASSERT_NO_FATAL_FAILURE(s.swapBones());
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(popup->bone(k)->tag(), d6p::kNewBone);
        EXPECT_EQ(popup->bone(k)->textureName(), "DT_bone_normal.png");
        EXPECT_EQ(popup->bone(k)->position(), d6p::kBoneSpots[static_cast<std::size_t>(k)]);
    }
    ASSERT_NO_FATAL_FAILURE(s.setPins());
    EXPECT_FALSE(popup->pin(6)->isVisible());
    EXPECT_EQ(popup->heart()->textureName(), "DT_Popup_Use_Tool_6_5_4.png");
    EXPECT_EQ(popup->cutLine()->opacity(), 255);

    ASSERT_NO_FATAL_FAILURE(s.stitch());
    EXPECT_FALSE(popup->heart()->isVisible());
    for (int k = 1; k <= 9; ++k) EXPECT_TRUE(popup->stitch(k)->isVisible()) << "stitch " << k;
    EXPECT_EQ(playedCount("DT_Stich_Sound.mp3"), 9);

    ASSERT_TRUE(s.waitForTool(11));
    h.advance(0.55);
    s.pick(11);
    EXPECT_EQ(popup->hitDotSprite()->scaleX(), 4);
    // The step takes fifty moves: 49 leave the spray in the hand and one more ends it, which pins
    // the exact count.
    s.rub(11, popup->scar()->position(), 49);
    EXPECT_TRUE(popup->toolInHand());
    s.rub(11, popup->scar()->position(), 1);
    EXPECT_FALSE(popup->toolInHand());
    // At 5 a move, fifty moves bring the scar from 0 to 250, and the stitches and the cut line
    // from 255 down to 5.
    EXPECT_EQ(popup->scar()->opacity(), 250);
    EXPECT_EQ(popup->stitch(1)->opacity(), 5);
    EXPECT_EQ(popup->cutLine()->opacity(), 5);
    EXPECT_FLOAT_EQ(popup->barTimer()->percentage(), 100);
    s.release();
    // Still open at 1.9 s and gone at 2.1 s, which brackets the two seconds without depending on
    // one exact frame.
    h.advance(1.9);
    EXPECT_FALSE(popped());
    h.advance(0.2);
    EXPECT_TRUE(popped());
}

TEST_F(Dino6PopupTest, TheHeartTakesTwoTapsASecondApartAndOnlyThenBringsThePlucker) {
    ASSERT_NO_FATAL_FAILURE(s.injectBothSpots());
    ASSERT_NO_FATAL_FAILURE(s.cleanPatch());
    ASSERT_NO_FATAL_FAILURE(s.followLine(3));
    ASSERT_NO_FATAL_FAILURE(s.followLine(4));
    ASSERT_TRUE(s.waitForTool(5));
    s.tapHeart();  // not placed yet
    EXPECT_EQ(playedCount("DT_Heart_Click.mp3"), 0);
    ASSERT_NO_FATAL_FAILURE(s.placeHeart());

    s.tapHeart();
    EXPECT_EQ(popup->heart()->textureName(), "DT_Popup_Use_Tool_6_5_1.png");
    h.advance(0.8);
    s.tapHeart();  // within a second of the first: nothing
    // The refused tap must leave the count at 1 and the tag at waiting, so it cannot stand in for
    // the second tap.
    EXPECT_EQ(playedCount("DT_Heart_Click.mp3"), 1);
    EXPECT_EQ(popup->heart()->tag(), d6p::kHeartWaiting);
    // Long after one tap the plucker's thumb still waits 500 to the right of its home, so time
    // alone does not bring it in.
    h.advance(2.0);
    EXPECT_EQ(popup->thumb(6)->position(), (eng::Vec2{popup->home(6).x + 500, popup->home(6).y}));

    s.tapHeart();
    EXPECT_EQ(playedCount("DT_Heart_Click.mp3"), 2);
    EXPECT_EQ(popup->heart()->tag(), d6p::kHeartTapped);
    EXPECT_TRUE(s.waitForTool(6, 1.6));
    // More than a second has passed since the last tap, so the third is refused because the heart
    // is done and not because it came too soon.
    h.advance(1.1);
    s.tapHeart();  // tapped out
    EXPECT_EQ(playedCount("DT_Heart_Click.mp3"), 2);
    EXPECT_TRUE(popup->heart()->textureName() == "DT_Popup_Use_Tool_6_5_2.png" ||
                popup->heart()->textureName() == "DT_Popup_Use_Tool_6_5_3.png");
}

TEST_F(Dino6PopupTest, TheCleanCottonIsNotPickedAgainAndThePenThenIs) {
    ASSERT_NO_FATAL_FAILURE(s.injectBothSpots());
    ASSERT_NO_FATAL_FAILURE(s.cleanPatch());
    const int taps = playedCount("tapbutton.mp3");
    h.advance(0.3);  // the cotton has flown home and its thumb stands on the pen's home
    EXPECT_TRUE(near(popup->thumb(2)->position(), {886.6f, 81.92f}));
    EXPECT_TRUE(popup->thumb(2)->isVisible());
    h.tap(popup->thumb(2)->position());
    EXPECT_FALSE(popup->toolInHand());
    h.advance(0.6);  // on its way out
    h.tap(popup->thumb(2)->position());
    EXPECT_FALSE(popup->toolInHand());
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps);
    ASSERT_NO_FATAL_FAILURE(s.followLine(3));
    EXPECT_EQ(popup->currentTool(), 3);
    EXPECT_TRUE(s.waitForTool(4));
}

TEST_F(Dino6PopupTest, TheSprayLoopStopsAtTheFiftiethMoveAndAFingerLeftOnItsThumbStartsNoOther) {
    ASSERT_NO_FATAL_FAILURE(s.playToSpray());
    s.pick(11);
    s.rub(11, popup->scar()->position(), 50);
    ASSERT_FALSE(popup->toolInHand());
    h.advance(0.3);  // the spray's thumb is back in view
    h.touchDown(popup->thumb(11)->position());
    h.step();
    // Keeps the finger moving on the thumb until the popup closes. The limit of 300 steps makes a
    // popup that stays open fail at the next assertion instead of hanging the test.
    for (int i = 0; i < 300 && !popped(); ++i) {
        h.touchMove(popup->thumb(11)->position());
        h.step();
    }
    ASSERT_TRUE(popped());
    const std::vector<uint32_t> loops = startedIds("Spray.mp3");
    // One start in the whole run means that the finger resting on the thumb began no second loop;
    // that start's id must then be among the stopped ones.
    ASSERT_EQ(loops.size(), 1u);
    const std::vector<uint32_t> stops = stoppedIds();
    EXPECT_NE(std::find(stops.begin(), stops.end(), loops[0]), stops.end());
}

TEST_F(Dino6PopupTest, TheSyringeInjectsOneSpotPerTouchAndTheCottonRubsOnlyOnceDipped) {
    ASSERT_TRUE(s.waitForTool(1));
    h.advance(0.55);
    s.pick(1);
    s.moveTip(1, popup->injectionSpot(1)->position());
    // The same touch passes over both spots, yet just the first is marked; the second needs a
    // touch of its own.
    s.moveTip(1, popup->injectionSpot(2)->position());
    s.release();
    EXPECT_EQ(popup->injectionSpot(1)->tag(), Tag_Done);
    EXPECT_EQ(popup->injectionSpot(2)->tag(), Tag_Todo);
    h.advance(1.8);
    ASSERT_NO_FATAL_FAILURE(s.stroke(1, popup->injectionSpot(2)->position()));
    h.advance(1.8);

    ASSERT_TRUE(s.waitForTool(2));
    h.advance(0.55);
    s.pick(2);
    s.rub(2, popup->dettolPatch()->position(), 10);  // dry
    EXPECT_EQ(popup->dettolPatch()->opacity(), 0);
    s.release();
    EXPECT_TRUE(near(popup->thumb(2)->position(), {886.6f, 81.92f}));
    h.advance(0.55);
    s.pick(2);
    s.moveTip(2, kBowlZoneMiddle);
    // Lifting after the dip keeps the cotton wet, as the rub after the next pick counts. It is the
    // lift from a rub, further down, that loses the dip.
    s.release();
    h.advance(0.5);
    s.pick(2);
    s.rub(2, popup->dettolPatch()->position(), 10);
    EXPECT_EQ(playedCount("DT_cotton_rub.mp3"), 1);  // once per clip of the rub sound
    h.advance(0.7);
    s.rub(2, popup->dettolPatch()->position(), 20);
    EXPECT_EQ(playedCount("DT_cotton_rub.mp3"), 2);
    // Ten moves and twenty more make thirty: the patch gains 2 a move, 30 x 2 = 60, and the bar
    // 0.8 a move, 30 x 0.8 = 24.
    EXPECT_EQ(popup->dettolPatch()->opacity(), 60);
    EXPECT_FLOAT_EQ(popup->barTimer()->percentage(), 24);
    s.release();  // the wet cotton loses its dip, the patch keeps what it has
    EXPECT_FALSE(popup->cottonDipped());
    EXPECT_TRUE(near(popup->thumb(2)->position(), {886.6f, 81.92f}));
    h.advance(0.55);
    s.pick(2);
    s.rub(2, popup->dettolPatch()->position(), 10);
    EXPECT_EQ(popup->dettolPatch()->opacity(), 60);
    EXPECT_TRUE(Hand_Popup_D6->arrow()->isVisible());  // back at the bowl
    EXPECT_EQ(Hand_Popup_D6->arrow()->position().x, 885.83f);
}

TEST_F(Dino6PopupTest, OnlyTheNextDotOfTheLineCountsAndTheCutterStaysRightOf707) {
    ASSERT_NO_FATAL_FAILURE(s.injectBothSpots());
    ASSERT_NO_FATAL_FAILURE(s.cleanPatch());
    ASSERT_TRUE(s.waitForTool(3));
    h.advance(0.55);
    s.pick(3);
    for (int k = 1; k <= 3; ++k) s.moveTip(3, popup->lineDots().dot(k)->position());
    // Jumps over dot 4: dot 5 stays to do and the count stays at 3.
    s.moveTip(3, popup->lineDots().dot(5)->position());
    EXPECT_EQ(popup->lineDots().dot(5)->tag(), Tag_Todo);
    EXPECT_EQ(popup->doneCount(), 3);
    h.step();
    EXPECT_FALSE(Hand_Popup_D6->arrow()->isVisible());
    s.release();
    h.advance(0.55);
    s.pick(3);
    h.step();
    EXPECT_TRUE(Hand_Popup_D6->arrow()->isVisible());
    EXPECT_EQ(Hand_Popup_D6->arrow()->position().x, popup->lineDots().dot(4)->position().x);
    // The height may lie anywhere from the dot's y to y + 10, which leaves the arrow room to swing
    // up and down while its x is exact.
    EXPECT_NEAR(Hand_Popup_D6->arrow()->position().y, popup->lineDots().dot(4)->position().y + 5, 5);
    for (int k = 4; k <= d6p::kLineDots; ++k) s.moveTip(3, popup->lineDots().dot(k)->position());
    s.release();  // lifted right after the last dot: the next pick's first move ends the step
    h.advance(0.55);
    s.pick(3);
    h.step();
    EXPECT_FALSE(Hand_Popup_D6->arrow()->isVisible());
    s.moveTip(3, {548, 100});
    EXPECT_FALSE(popup->toolInHand());
    s.release();

    ASSERT_TRUE(s.waitForTool(4));
    h.advance(0.55);
    s.pick(4);
    h.touchMove({300, 400});
    h.step();
    // The tool stops at x 707 although the finger is at 300, while its y still follows, 200 above
    // the finger. The hit dot is not held back: 300 + 27 and 400 - 25.
    EXPECT_EQ(popup->useSprite(4)->position(), (eng::Vec2{707, 600}));
    EXPECT_EQ(popup->hitDotSprite()->position(), (eng::Vec2{327, 375}));
}

TEST_F(Dino6PopupTest, APlucksTakesARightEndFirstAndTheLeftEndsOnlyOnceAllRightEndsAreDone) {
    ASSERT_NO_FATAL_FAILURE(s.injectBothSpots());
    ASSERT_NO_FATAL_FAILURE(s.cleanPatch());
    ASSERT_NO_FATAL_FAILURE(s.followLine(3));
    ASSERT_NO_FATAL_FAILURE(s.followLine(4));
    ASSERT_NO_FATAL_FAILURE(s.wakeHeart());
    ASSERT_TRUE(s.waitForTool(6));
    ASSERT_NO_FATAL_FAILURE(s.stroke(6, s.leftEnd(1)));
    EXPECT_EQ(popup->bone(1)->tag(), Tag_Todo);
    ASSERT_NO_FATAL_FAILURE(s.stroke(6, s.rightEnd(1)));
    EXPECT_EQ(popup->bone(1)->tag(), d6p::kRightPlucked);
    h.advance(1.5);
    // Bone 1 has lost its right end, but bones 2 and 3 have not, so its left end is still refused.
    ASSERT_NO_FATAL_FAILURE(s.stroke(6, s.leftEnd(1)));
    EXPECT_EQ(popup->bone(1)->tag(), d6p::kRightPlucked);
    for (int k = 2; k <= 3; ++k) {
        h.advance(1.5);
        ASSERT_NO_FATAL_FAILURE(s.stroke(6, s.rightEnd(k)));
    }
    // The third right end makes all three bones ready, those plucked earlier included.
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(popup->bone(k)->tag(), d6p::kReadyForLeft);
    ASSERT_NO_FATAL_FAILURE(s.stroke(6, s.leftEnd(2)));
    EXPECT_EQ(popup->bone(2)->tag(), d6p::kBroken);
}

}  // namespace
