#pragma once

#include "../common/overlay_points.h"
#include "../common/play_fixture.h"
#include "app/globals.h"
#include "eng/scene.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_2.h"
#include "treatment/dino_treatment_2_tables.h"

namespace treatment_test {

// Dinosaur 2's treatment on a 4:3 device; the dust popup stands in as a stub that pops itself
// after a second unless a test registers the real one. The ad intervals are out of reach.
class Dino2Fixture : public play_test::PlayFixture {
  protected:
    void SetUp() override {
        stubOverlayScreens();
        stub("Dino_2_Dust_popup", eng::testing::StubOptions::popping(1.0));
        keepAdIntervalsAway();
    }

    Dino_Treatment_2* start() {
        which_level = 2;
        sub_which_level = 3;
        useDevice();
        scene_ = runLayerScene<Dino_Treatment_2>(Dino_Treatment_2::createScene());
        return scene_;
    }

    static const ToolSpec& toolSpec(int tool) { return d2::kTools[static_cast<std::size_t>(tool)]; }
    static eng::Vec2 home(int tool) { return toolSpec(tool).home; }
    static eng::Vec2 row(int k, eng::Vec2 d2::TargetRow::*point) {
        return d2::kTargetRows[static_cast<std::size_t>(k)].*point;
    }
    // Where the finger goes so that the tool's tip (or the dragged sprite itself, for a tip that
    // stays) lands on `at`.
    static eng::Vec2 fingerFor(int tool, eng::Vec2 at) {
        const eng::Vec2 tip = toolSpec(tool).tipStays ? eng::Vec2{} : toolSpec(tool).tip;
        return {at.x - tip.x, at.y - tip.y - toolSpec(tool).lift};
    }

    // Steps until the tool's thumb rests on its home, then past the half second a pick blocks.
    bool waitForTool(int tool, double maxSeconds = 30) {
        const bool arrived = h.advanceUntil(
            [&] {
                eng::Sprite* thumb = scene_->thumb(tool);
                return thumb->position() == home(tool) && thumb->numberOfRunningActions() == 0;
            },
            maxSeconds);
        h.advance(0.6);
        return arrived;
    }
    // Steps until the tool's own sequence is over, then past the pick guard.
    bool waitForToolIdle(int tool, double maxSeconds = 10) {
        const bool idle = h.advanceUntil(
            [&] { return scene_->useSprite(tool)->numberOfRunningActions() == 0; }, maxSeconds);
        h.advance(0.6);
        return idle;
    }

    void touchAt(eng::Vec2 at) {
        h.touchDown(at);
        h.step();
    }
    void pick(int tool) { touchAt(home(tool)); }
    void moveTo(int tool, eng::Vec2 at) {
        h.touchMove(fingerFor(tool, at));
        h.step();
    }
    void release(eng::Vec2 at = {0, 0}) {
        h.touchUp(at);
        h.step();
    }
    void use(int tool, eng::Vec2 at) {
        pick(tool);
        moveTo(tool, at);
        release(fingerFor(tool, at));
    }

    // Drags piece k from its start into the bin's opening, then waits out the bin's busy time.
    void binPiece(int k) {
        touchAt(row(k, &d2::TargetRow::piece));
        moveTo(1, d2::kFrame.hitDotPark);
        release(fingerFor(1, d2::kFrame.hitDotPark));
        h.advance(1.6);
    }
    void rubSpot(int k, int moves) {
        const eng::Vec2 at = row(k, &d2::TargetRow::rub);
        for (int i = 0; i < moves; ++i) moveTo(3, {at.x + float(i % 2), at.y});
    }
    // A point inside the zone.
    static eng::Vec2 inside(const eng::Rect& zone) {
        return {zone.origin.x + zone.size.width / 2, zone.origin.y + zone.size.height / 2};
    }

    // Plays step n by touches, from its entry to its last hit.
    void playStep(int n) {
        if (n == 1) {
            for (int k = 1; k <= Dino_Treatment_2::kPieces; ++k) binPiece(k);
            return;
        }
        ASSERT_TRUE(waitForTool(n)) << "tool " << n;
        switch (n) {
            case 2:
            case 4:
                for (int k = 1; k <= Dino_Treatment_2::kSpots; ++k) {
                    ASSERT_TRUE(waitForToolIdle(n));
                    use(n, row(k, n == 2 ? &d2::TargetRow::pluck : &d2::TargetRow::cream));
                }
                return;
            case 3:
                pick(3);
                for (int k = 1; k <= Dino_Treatment_2::kSpots; ++k) rubSpot(k, 50);
                release();
                return;
            case 5:
                return use(5, inside(d2::kFoodZone));
            default:
                return use(6, inside(d2::kDustZone));
        }
    }

    Dino_Treatment_2* scene_ = nullptr;
};

}  // namespace treatment_test
