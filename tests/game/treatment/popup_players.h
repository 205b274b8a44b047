#pragma once

#include <gtest/gtest.h>

#include <string>

#include "eng/scene.h"
#include "eng/sprite.h"
#include "eng/testing/harness.h"
#include "popups/bolt_popup.h"
#include "popups/cut_stitch.h"
#include "popups/dust_popup.h"
#include "popups/germs_kill.h"
#include "popups/xray_puzzle.h"
#include "treatment/target_tags.h"

// A player's hand in the real clinic popups that the treatments push: each waits for its popup to
// come up and plays its game to the end by touches; the popup then closes itself.
namespace popup_player {

template <class P>
P* waitFor(eng::testing::Harness& h, const std::string& name) {
    if (!h.advanceUntil([&] { return h.runningSceneName() == name; }, 10)) return nullptr;
    h.step();
    return static_cast<P*>(h.runningScene()->children().front());
}

inline void tapTheGerms(eng::testing::Harness& h, const std::string& name = "Dino_3_Germs_Kill") {
    auto* popup = waitFor<GermsKillPopup>(h, name);
    ASSERT_NE(popup, nullptr);
    h.advance(2.0);
    for (int i = 1; i <= GermsKillPopup::kGerms; ++i) h.tap(popup->germ(i)->position());
    EXPECT_EQ(popup->killCount(), GermsKillPopup::kGerms);
}

inline void pluckTheDust(eng::testing::Harness& h) {
    auto* popup = waitFor<Dino_3_Dust_popup>(h, "Dino_3_Dust_popup");
    ASSERT_NE(popup, nullptr);
    h.advance(2.0);
    for (int n = 1; n <= 5; ++n) {
        ASSERT_TRUE(h.advanceUntil([&] { return !popup->tweezersBusy(); }, 10)) << "bit " << n;
        h.tap(popup->bit(n)->position());
    }
    EXPECT_EQ(popup->pluckedCount(), 5);
}

inline void mendTheBone(eng::testing::Harness& h, const std::string& name = "Dino_4_Xray_Puzzle",
                        int pieces = 4) {
    auto* popup = waitFor<XrayPuzzlePopup>(h, name);
    ASSERT_NE(popup, nullptr);
    h.advance(2.0);
    for (int k = 1; k <= pieces; ++k) {
        h.touchDown(popup->piece(k)->position());
        h.step();
        const eng::Vec2 t = popup->target(k)->position();
        h.touchMove({t.x, t.y - XrayPuzzlePopup::kLift});
        h.step();
        h.touchUp({t.x, t.y - XrayPuzzlePopup::kLift});
        h.step();
    }
    EXPECT_EQ(popup->placedCount(), pieces);
}

// Grabs the needle for each cut and draws its tip over every dot in turn, one move further to
// finish the cut.
inline void stitchTheCuts(eng::testing::Harness& h, const std::string& name) {
    auto* popup = waitFor<CutStitchPopup>(h, name);
    ASSERT_NE(popup, nullptr);
    for (int cut = 1; cut <= CutStitchPopup::kCuts; ++cut) {
        ASSERT_TRUE(h.advanceUntil([&] { return popup->needle()->numberOfRunningActions() == 0; }, 1));
        const eng::Vec2 foot = popup->needle()->position();
        h.touchDown({foot.x, foot.y + 20});
        const float lift = cut % 2 == 1 ? 120 : 0;
        for (int k = 0; k < CutStitchPopup::dotCount(cut); ++k) {
            h.touchMove({foot.x, popup->dot(cut, k)->position().y - lift});
            h.step();
        }
        h.touchMove({foot.x, foot.y});
        h.step();
        h.touchUp({foot.x, foot.y});
        h.step();
        ASSERT_EQ(popup->currentCut(), cut + 1);
    }
}

// Once the screwdriver has come in, drives a bolt into every hole, each once the last screw is
// over.
inline void screwTheBolts(eng::testing::Harness& h, const std::string& name) {
    auto* popup = waitFor<BoltPopup>(h, name);
    ASSERT_NE(popup, nullptr);
    eng::Sprite* thumb = popup->thumb(2);
    ASSERT_TRUE(h.advanceUntil(
        [&] { return thumb->position() == popup->home(2) && !thumb->numberOfRunningActions(); }, 5));
    for (int k = 1; k <= popup->boltCount(); ++k) {
        ASSERT_TRUE(h.advanceUntil([&] { return !popup->useSprite(2)->numberOfRunningActions(); }, 5));
        h.advance(0.6);
        const eng::Vec2 bolt = popup->bolt(k)->position();
        const eng::Vec2 finger{bolt.x - BoltScrew::kTip.x - BoltScrew::kGrip.x,
                               bolt.y - BoltScrew::kTip.y - BoltScrew::kGrip.y};
        h.touchDown(popup->home(2));
        h.step();
        h.touchMove(finger);
        h.step();
        h.touchUp(finger);
        h.step();
        ASSERT_EQ(popup->bolt(k)->tag(), Tag_Done) << name << " bolt " << k;
    }
}

}  // namespace popup_player
