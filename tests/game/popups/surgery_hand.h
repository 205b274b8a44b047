#pragma once

#include <gtest/gtest.h>

#include <string>

#include "eng/math.h"
#include "eng/progress_timer.h"
#include "eng/scene.h"
#include "eng/sprite.h"
#include "eng/testing/harness.h"
#include "popups/dino_6_popup.h"
#include "popups/dino_6_popup_tables.h"
#include "tray_touches.h"
#include "treatment/target_tags.h"

// A player's hand in the bone surgery: each step played by touches, in design coordinates.
namespace surgery {

constexpr eng::Vec2 kAboveBowl{917.3f, 380.93f};
constexpr eng::Vec2 kBowlZoneMiddle{856.7f, 317.32f};

using tray_touch::near;

struct Hand {
    eng::testing::Harness& h;
    Dino_6_Popup* popup = nullptr;

    const PopupTool& tool(int n) const { return d6p::kTools[static_cast<std::size_t>(n)]; }
    bool waitForTool(int n, double seconds = 4.0) {
        return tray_touch::waitForThumbHome(h, popup, n, seconds);
    }
    // A finger down on thumb n, wherever it stands now.
    void pick(int n) {
        h.touchDown(popup->thumb(n)->position());
        h.step();
    }
    // Moves the finger so that tool n's working tip lands on `at`.
    void moveTip(int n, eng::Vec2 at) {
        h.touchMove(tray_touch::fingerForTip(tool(n), at));
        h.step();
    }
    void release() {
        h.touchUp({100, 700});
        h.step();
    }
    // A pick of tool n after the pick guard, one move of its tip onto `at`, and the finger lifted.
    void stroke(int n, eng::Vec2 at) {
        h.advance(0.55);
        pick(n);
        ASSERT_TRUE(popup->toolInHand()) << "tool " << n;
        moveTip(n, at);
        release();
    }
    // `moves` moves of tool n's tip to and fro around `at`.
    void rub(int n, eng::Vec2 at, int moves) {
        for (int i = 0; i < moves; ++i) moveTip(n, {at.x + (i % 2 ? 4.0f : -4.0f), at.y});
    }
    void tapHeart() { h.tap(popup->heart()->position()); }
    eng::Vec2 rightEnd(int k) const {
        const eng::Rect box = popup->bone(k)->boundingBox();
        return {box.midX() + 55, box.midY() + 25};
    }
    eng::Vec2 leftEnd(int k) const {
        const eng::Rect box = popup->bone(k)->boundingBox();
        return {box.minX() + 45, box.minY() + 25};
    }

    void injectBothSpots() {
        ASSERT_TRUE(waitForTool(1));
        for (int k = 1; k <= 2; ++k) {
            ASSERT_NO_FATAL_FAILURE(stroke(1, popup->injectionSpot(k)->position()));
            EXPECT_EQ(popup->injectionSpot(k)->tag(), Tag_Done);
            h.advance(1.8);
        }
    }
    void dipCotton() {
        ASSERT_TRUE(waitForTool(2));
        ASSERT_NO_FATAL_FAILURE(stroke(2, kBowlZoneMiddle));
        ASSERT_TRUE(popup->cottonDipped());
        h.advance(0.5);
        ASSERT_TRUE(near(popup->thumb(2)->position(), kAboveBowl));
    }
    void cleanPatch() {
        ASSERT_NO_FATAL_FAILURE(dipCotton());
        pick(2);
        ASSERT_TRUE(popup->toolInHand());
        rub(2, popup->dettolPatch()->position(), 125);
        ASSERT_EQ(popup->dettolPatch()->opacity(), 255);
        release();
    }
    void followLine(int n) {
        ASSERT_TRUE(waitForTool(n));
        h.advance(0.55);
        pick(n);
        for (int k = 1; k <= d6p::kLineDots; ++k) moveTip(n, popup->lineDots().dot(k)->position());
        moveTip(n, {548, 150});  // the move after the last dot ends the step
        EXPECT_FALSE(popup->toolInHand());
        release();
    }
    void placeHeart() {
        ASSERT_TRUE(waitForTool(5));
        ASSERT_NO_FATAL_FAILURE(stroke(5, {400, 350}));
        ASSERT_EQ(popup->heart()->tag(), d6p::kHeartWaiting);
    }
    void wakeHeart() {
        ASSERT_NO_FATAL_FAILURE(placeHeart());
        tapHeart();
        h.advance(1.1);
        tapHeart();
        ASSERT_EQ(popup->heart()->tag(), d6p::kHeartTapped);
    }
    void pluckBones() {
        ASSERT_TRUE(waitForTool(6));
        for (bool left : {false, true}) {
            if (left) h.advance(2.0);
            for (int k = 1; k <= 3; ++k) {
                ASSERT_NO_FATAL_FAILURE(stroke(6, left ? leftEnd(k) : rightEnd(k)));
                h.advance(1.5);
            }
        }
    }
    void swapBones() {
        for (int n : {7, 8}) {
            ASSERT_TRUE(waitForTool(n));
            for (int k = 1; k <= 3; ++k) {
                ASSERT_NO_FATAL_FAILURE(stroke(n, d6p::kBoneSpots[static_cast<std::size_t>(k)]));
                h.advance(1.1);
            }
        }
    }
    void setPins() {
        ASSERT_TRUE(waitForTool(9));
        for (int k = 1; k <= 6; ++k)
            ASSERT_NO_FATAL_FAILURE(stroke(9, d6p::kPinSpots[static_cast<std::size_t>(k)]));
        h.step();
    }
    void stitch() {
        h.advance(0.5);
        tapHeart();
        ASSERT_TRUE(waitForTool(10));
        ASSERT_NO_FATAL_FAILURE(stroke(10, popup->cutLine()->position()));
        h.advance(3.9);
    }
    // Everything before the spray, by touches.
    void playToSpray() {
        ASSERT_NO_FATAL_FAILURE(injectBothSpots());
        ASSERT_NO_FATAL_FAILURE(cleanPatch());
        ASSERT_NO_FATAL_FAILURE(followLine(3));
        ASSERT_NO_FATAL_FAILURE(followLine(4));
        ASSERT_NO_FATAL_FAILURE(wakeHeart());
        ASSERT_NO_FATAL_FAILURE(pluckBones());
        ASSERT_NO_FATAL_FAILURE(swapBones());
        ASSERT_NO_FATAL_FAILURE(setPins());
        ASSERT_NO_FATAL_FAILURE(stitch());
        ASSERT_TRUE(waitForTool(11));
        h.advance(0.55);
    }
    void spray() {
        pick(11);
        rub(11, popup->scar()->position(), d6p::kSprayMoves);
    }
    // The whole surgery, from the syringe's entry to the last spray move.
    void playAll() {
        ASSERT_NO_FATAL_FAILURE(playToSpray());
        spray();
        release();
    }
};

// Waits for the surgery popup that a treatment pushes and plays it to its end; it then closes
// itself 2 s later.
inline void performTheSurgery(eng::testing::Harness& h) {
    if (!h.advanceUntil([&] { return h.runningSceneName() == "Dino_6_Popup"; }, 10)) {
        ADD_FAILURE() << "no surgery popup came up";
        return;
    }
    h.step();
    Hand hand{h, static_cast<Dino_6_Popup*>(h.runningScene()->children().front())};
    hand.playAll();
}

}  // namespace surgery
