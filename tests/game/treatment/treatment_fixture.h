#pragma once

#include <cmath>
#include <string>

#include "../common/overlay_points.h"
#include "../common/play_fixture.h"
#include "app/globals.h"
#include "common/coin_panal.h"
#include "eng/scene.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_1.h"
#include "treatment/dino_treatment_1_tables.h"

namespace treatment_test {

using play_test::kLevelButton;

// Points that went through the view's pixels agree to a hundredth of a design unit.
inline ::testing::AssertionResult near(eng::Vec2 a, eng::Vec2 b) {
    if (std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}
using play_test::kContinue;

// Dinosaur 1's treatment running on a 4:3 device, with the screens it opens standing in as
// stubs (the popups pop themselves after a second). The native-ad interval is out of reach unless
// a test brings it near.
class TreatmentFixture : public play_test::PlayFixture {
  protected:
    void SetUp() override {
        stubOverlayScreens();
        stub("Dino_1_Germs_Kill", eng::testing::StubOptions::popping(1.0));
        stub("Dino_1_Xray_Puzzle", eng::testing::StubOptions::popping(1.0));
        keepAdIntervalsAway();
    }

    Dino_Treatment_1* start() {
        which_level = 1;
        sub_which_level = 3;
        useDevice();
        scene_ = runLayerScene<Dino_Treatment_1>(Dino_Treatment_1::createScene());
        return scene_;
    }

    static eng::Vec2 home(int tool) { return d1::kTools[static_cast<std::size_t>(tool)].home; }
    // Where the finger goes so that the tool's tip lands on `tip`.
    static eng::Vec2 fingerFor(int tool, eng::Vec2 tip) {
        const ToolSpec& t = d1::kTools[static_cast<std::size_t>(tool)];
        return {tip.x - t.tip.x, tip.y - t.tip.y - t.lift};
    }

    // Steps until the tool's thumb rests on its home.
    bool waitForTool(int tool, double maxSeconds = 30) {
        return h.advanceUntil(
            [&] {
                eng::Sprite* thumb = scene_->thumb(tool);
                return thumb->position() == home(tool) && thumb->numberOfRunningActions() == 0;
            },
            maxSeconds);
    }

    void pick(int tool) {
        h.touchDown(home(tool));
        h.step();
    }
    void moveTip(int tool, eng::Vec2 tip) {
        h.touchMove(fingerFor(tool, tip));
        h.step();
    }
    void release(eng::Vec2 at = {0, 0}) {
        h.touchUp(at);
        h.step();
    }
    // Picks the tool, brings its tip onto `tip` and lifts the finger.
    void use(int tool, eng::Vec2 tip) {
        pick(tool);
        moveTip(tool, tip);
        release(fingerFor(tool, tip));
    }
    // Rubs one move event at a time around `spot`, `moves` times, the tool being in hand.
    void rub(int tool, eng::Vec2 spot, int moves) {
        for (int i = 0; i < moves; ++i) moveTip(tool, {spot.x + float(i % 2), spot.y});
    }
    void cleanAllDirt() {
        ASSERT_TRUE(waitForTool(1));
        pick(1);
        for (int i = 1; i <= 4; ++i) rub(1, d1::kTargetRows[static_cast<std::size_t>(i)].dirt, 50);
        release();
    }
    void treatWounds(int tool) {
        for (int i = 1; i <= 4; ++i) {
            ASSERT_TRUE(
                h.advanceUntil([&] { return !scene_->useSprite(tool)->numberOfRunningActions(); }, 5));
            h.advance(0.6);
            use(tool, d1::kTargetRows[static_cast<std::size_t>(i)].wound);
        }
    }

    // Where each one-shot tool is brought: inside its zone or onto its marker.
    static eng::Vec2 zonePoint(int tool) {
        switch (tool) {
            case 5:
                return {555, 225};
            case 6:
                return {666.71f, 517};
            case 7:
            case 8:
                return {740, 499};
            default:
                return d1::kLensPoint;
        }
    }

    // Plays step n by touches, from the entry of its tool to its last hit.
    void playStep(int n) {
        ASSERT_TRUE(waitForTool(n)) << "tool " << n;
        h.advance(0.6);
        if (n == 1) return cleanAllDirt();
        if (n == 2 || n == 3) return treatWounds(n);
        if (n == 4) {
            for (int i = 1; i <= 4; ++i) {
                ASSERT_TRUE(
                    h.advanceUntil([&] { return !scene_->useSprite(4)->numberOfRunningActions(); }, 5));
                h.advance(0.6);
                use(4, d1::kTargetRows[static_cast<std::size_t>(i)].injection);
            }
            return;
        }
        use(n, zonePoint(n));
    }

    int pushes() { return static_cast<int>(h.scenes().opened("push").size()); }

    Dino_Treatment_1* scene_ = nullptr;
};

}  // namespace treatment_test
