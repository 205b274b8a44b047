/*
 * Plays the stitching popup of dinosaurs 8 and 12, in which a needle is drawn over the dots of
 * four cuts in turn. The helpers turn a wanted tip height into a finger position, so tests can
 * speak of cuts and dots. One test runs the whole popup to its close for both looks, and the rest
 * probe single rules on the first cut. Those rules are the strict order of dots, the needle that
 * stays held after the finger lifts, and the draw sound that is not restarted while its clip
 * lasts.
 */
#include "popups/cut_stitch.h"

#include <string>

#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "eng/progress_timer.h"
#include "popup_fixture.h"
#include "treatment/target_tags.h"

namespace {

using namespace popup_test;

class CutStitchTest : public PopupFixture {
  protected:
    // Only 12 selects the other class, and every other number opens the popup of dinosaur 8.
    CutStitchPopup* openFor(int dinosaur) {
        if (dinosaur == 12) return open<Dino_12_cut_stich>(12);
        return open<Dino_8_cut_stich>(8);
    }

    // Cuts 1 and 3 are stitched with the tip 120 above the needle's foot, cuts 2 and 4 with the foot.
    static float fingerYFor(int cut, float tipY) { return cut % 2 == 1 ? tipY - 120 : tipY; }
    // Cuts are numbered from 1 and dots within a cut from 0.
    static eng::Vec2 dotPoint(CutStitchPopup* popup, int cut, int k) {
        return popup->dot(cut, k)->position();
    }

    // Touches 20 above the needle's foot and leaves the finger down, so that tipTo can go on with
    // the same touch.
    void grab(CutStitchPopup* popup) {
        const eng::Vec2 foot = popup->needle()->position();
        h.touchDown({foot.x, foot.y + 20});
        h.step();
    }
    // Keeps the finger at the needle's own x and converts the height. To bring the tip to 400, the
    // finger goes to 280 in cuts 1 and 3 and to 400 in cuts 2 and 4.
    void tipTo(CutStitchPopup* popup, int cut, float tipY) {
        h.touchMove({popup->needle()->position().x, fingerYFor(cut, tipY)});
        h.step();
    }
    // Grabs the needle at its home, draws it over every dot of the cut in turn and one move
    // further, then lifts the finger.
    void stitchCut(CutStitchPopup* popup, int cut) {
        // The needle may still be travelling to its next home, and grab reads its position only
        // once, so it must have come to rest. A failed ASSERT leaves only this helper, and the
        // calling test carries on.
        ASSERT_TRUE(h.advanceUntil([&] { return popup->needle()->numberOfRunningActions() == 0; }, 1));
        grab(popup);
        ASSERT_TRUE(popup->needleHeld()) << "cut " << cut;
        for (int k = 0; k < CutStitchPopup::dotCount(cut); ++k) tipTo(popup, cut, dotPoint(popup, cut, k).y);
        // Stitching the last dot does not yet finish the cut. It takes one more move, which may
        // stay at the same height.
        tipTo(popup, cut, dotPoint(popup, cut, CutStitchPopup::dotCount(cut) - 1).y);
        h.touchUp(popup->needle()->position());
        h.step();
    }

    // The effect started last from "DT_Draw.mp3" has been stopped.
    bool drawStopped() const {
        // Ends up as the id of the last matching play. Zero means that none was found, and the
        // answer is then false.
        uint32_t id = 0;
        for (const eng::AudioEvent& e : audio->events())
            if (e.op == eng::AudioEvent::Op::Play && e.file == "DT_Draw.mp3") id = e.id;
        for (uint32_t s : stoppedIds())
            if (id != 0 && s == id) return true;
        return false;
    }
};

struct LookCase {
    int dinosaur;
    const char* frame;
    const char* skin;
    // Holds the address of the global, not its value, because the table is built before the popup
    // is opened. The test dereferences it only afterwards.
    Hand_Indication** hand;
};

class CutStitchLook : public CutStitchTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(CutStitchLook, FourCutsLeadToTheClosingFramesAndThePopupClosesSoonAfter) {
    const LookCase& c = GetParam();
    CutStitchPopup* popup = openFor(c.dinosaur);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ((*c.hand)->parent(), popup);
    EXPECT_EQ(popup->frameSprite()->textureName(), c.frame);
    EXPECT_EQ(popup->frameSprite()->position(), eng::Vec2(495.11f, 354.3f));
    EXPECT_EQ(popup->backgroundSprite()->textureName(), "DT_Bg_2.png");
    EXPECT_EQ(popup->skinBar(1)->sprite()->textureName(), c.skin);
    EXPECT_FALSE(popup->cutArrow(1)->isFlippedY());
    EXPECT_TRUE(popup->cutArrow(2)->isFlippedY());
    EXPECT_EQ(popup->skinBar(2)->midpoint(), eng::Vec2(0, 1));
    h.advance(0.5);
    EXPECT_EQ((*c.hand)->hand()->opacity(), 255);  // the hand slides along the first cut

    // Final percentage of each cut's skin bar. Index 0 is a filler, so the cut number can be used
    // directly.
    const float ends[] = {0, 55, 99, 99, 55};
    for (int cut = 1; cut <= CutStitchPopup::kCuts; ++cut) {
        ASSERT_EQ(popup->currentCut(), cut);
        stitchCut(popup, cut);
        EXPECT_FLOAT_EQ(popup->skinBar(cut)->percentage(), ends[cut]) << "cut " << cut;
        EXPECT_FALSE(popup->cutArrow(cut)->isVisible()) << "cut " << cut;
        EXPECT_FALSE(popup->needleHeld());
        for (int k = 0; k < CutStitchPopup::dotCount(cut); ++k)
            EXPECT_EQ(popup->dot(cut, k)->tag(), Tag_Done);
        // After every cut but the last, the needle must reach the next home within 0.3 s and
        // change its picture: cut 2 gets DT_8_Cut_Niddle.png, cut 3 DT_8_Cut_Niddle_1.png and cut
        // 4 the first one again.
        if (cut < CutStitchPopup::kCuts) {
            h.advance(0.3);
            EXPECT_EQ(popup->needle()->position(), CutStitchPopup::needleHome(cut + 1));
            EXPECT_EQ(popup->needle()->textureName(),
                      cut % 2 == 1 ? "DT_8_Cut_Niddle.png" : "DT_8_Cut_Niddle_1.png");
        }
    }
    // The counter runs one past the last cut, which marks the stitching as done and leads into the
    // closing frames.
    EXPECT_EQ(popup->currentCut(), 5);
    EXPECT_TRUE(h.log().contains("log", "counter 9"));

    // Measured from the last cut, the pictures are sampled at 0.25, 0.75 and 1.25 s. By 1.65 s the
    // animation and all skin bars are hidden with the popup still open, and by 1.85 s it has
    // popped.
    h.advance(0.25);
    EXPECT_EQ(popup->cutAnimation()->textureName(), "DT_8_Cut_Anim_2.png");
    h.advance(0.5);
    EXPECT_EQ(popup->cutAnimation()->textureName(), "DT_8_Cut_Anim_3.png");
    h.advance(0.5);
    EXPECT_EQ(popup->cutAnimation()->textureName(), "DT_8_Cut_Anim_4.png");
    EXPECT_TRUE(popup->skinBar(4)->isVisible());
    h.advance(0.4);
    EXPECT_FALSE(popup->cutAnimation()->isVisible());
    for (int cut = 1; cut <= CutStitchPopup::kCuts; ++cut) EXPECT_FALSE(popup->skinBar(cut)->isVisible());
    EXPECT_FALSE(popped());
    h.advance(0.2);
    EXPECT_TRUE(popped());
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_1");
}

INSTANTIATE_TEST_SUITE_P(
    CutStitch, CutStitchLook,
    ::testing::Values(LookCase{8, "DT_8_Cut_Popup_1.png", "DT_8_Skine_cut.png", &Hand_D8_Cut},
                      LookCase{12, "DT_12_Cut_Popup_1.png", "DT_12_skine_cut.png", &Hand_D12_Cut}),
    [](const auto& info) { return "Dinosaur" + std::to_string(info.param.dinosaur); });

TEST_F(CutStitchTest, OnlyTheNextDotCountsSoAStrokeThatSkipsOneStitchesNothingUntilItComesBack) {
    CutStitchPopup* popup = openFor(8);
    grab(popup);
    const auto dotY = [&](int k) { return dotPoint(popup, 1, k).y; };
    // Dot 0 is the one expected, so landing on 2 and 4 must leave the bar at 0, the dot tags
    // unchanged and the sound unplayed.
    tipTo(popup, 1, dotY(2));  // past dot 0
    tipTo(popup, 1, dotY(4));
    EXPECT_EQ(popup->skinBar(1)->percentage(), 0);
    EXPECT_EQ(popup->dot(1, 0)->tag(), Tag_Todo);
    EXPECT_EQ(playedCount("DT_Draw.mp3"), 0);

    // Coming back to dot 0 starts the cut, and dots 0 and 1 together bring the bar to 22. The jump
    // to dot 4 adds nothing, while dot 2 takes the bar to 33. The sound started once for all three
    // dots.
    tipTo(popup, 1, dotY(0));
    tipTo(popup, 1, dotY(1));
    EXPECT_FLOAT_EQ(popup->skinBar(1)->percentage(), 22);
    tipTo(popup, 1, dotY(4));  // past dots 2 and 3
    EXPECT_FLOAT_EQ(popup->skinBar(1)->percentage(), 22);
    EXPECT_EQ(popup->dot(1, 4)->tag(), Tag_Todo);
    tipTo(popup, 1, dotY(2));
    EXPECT_FLOAT_EQ(popup->skinBar(1)->percentage(), 33);
    EXPECT_EQ(playedCount("DT_Draw.mp3"), 1);
    EXPECT_EQ(popup->currentCut(), 1);
}

TEST_F(CutStitchTest, TheGrabbedNeedleStaysInHandAndALiftedFingerFinishesTheCutWithItsNextDrag) {
    CutStitchPopup* popup = openFor(8);
    // Neither a tap nor a drag that begins away from the needle may pick it up or move it from its
    // home.
    h.tap({900, 700});  // far from the needle
    EXPECT_FALSE(popup->needleHeld());
    h.touchDown({900, 700});
    h.touchMove({900, 300});
    h.step();
    EXPECT_EQ(popup->needle()->position(), CutStitchPopup::needleHome(1));

    grab(popup);
    EXPECT_EQ(playedCount("tapbutton.mp3"), 1);
    EXPECT_EQ(popup->hitDotSprite()->position(), eng::Vec2(495.88f, 349.18f));  // grabbing tests nothing
    h.touchUp(popup->needle()->position());
    h.step();
    EXPECT_TRUE(popup->needleHeld());

    // A new touch anywhere drags the needle: only its height follows the finger.
    for (int k = 0; k < CutStitchPopup::dotCount(1); ++k) {
        h.touchDown({900, 700});
        h.touchMove({200, fingerYFor(1, dotPoint(popup, 1, k).y)});
        h.touchUp({200, 0});
        h.step();
    }
    // The finger moved at x = 200, yet the needle kept its home x. Lifting at height 0 after each
    // dot did not undo what was stitched.
    EXPECT_EQ(popup->needle()->position().x, CutStitchPopup::needleHome(1).x);
    EXPECT_FLOAT_EQ(popup->skinBar(1)->percentage(), 55);
    EXPECT_EQ(popup->currentCut(), 1);  // the last dot is stitched, the cut not yet finished
    // Any further move finishes the cut, even one far from the needle and the dots, and the needle
    // is then released.
    h.touchDown({100, 100});
    h.touchMove({100, 120});
    h.step();
    EXPECT_EQ(popup->currentCut(), 2);
    EXPECT_FALSE(popup->needleHeld());
}

// Cancelling differs from losing the needle: the running sound is cut off, but the needle stays in
// hand and a new touch can go on stitching.
TEST_F(CutStitchTest, ACancelledTouchStopsTheDrawSoundAndTheNeedleStaysHeld) {
    CutStitchPopup* popup = openFor(12);
    grab(popup);
    tipTo(popup, 1, dotPoint(popup, 1, 0).y);
    ASSERT_EQ(playedCount("DT_Draw.mp3"), 1);
    h.touchCancel(popup->needle()->position());
    h.step();
    EXPECT_TRUE(drawStopped());
    EXPECT_TRUE(popup->needleHeld());

    // The sound stays silent for the rest of its clip while the stitching goes on.
    h.touchDown({900, 700});
    tipTo(popup, 1, dotPoint(popup, 1, 1).y);
    // Dot 1 is stitched and the bar reaches 22, but the play count stays at 1 because the stopped
    // clip's time has not yet run out.
    EXPECT_FLOAT_EQ(popup->skinBar(1)->percentage(), 22);
    EXPECT_EQ(playedCount("DT_Draw.mp3"), 1);
    // After 4 s that time is over, so the next dot starts the sound again and the count becomes 2.
    h.advance(4.0);
    tipTo(popup, 1, dotPoint(popup, 1, 2).y);
    EXPECT_EQ(playedCount("DT_Draw.mp3"), 2);
}

}  // namespace
