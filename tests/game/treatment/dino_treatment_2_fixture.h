#pragma once

#include "../common/overlay_points.h"
#include "scene_fixture.h"
#include "treatment/dino_treatment_2.h"
#include "treatment/dino_treatment_2_tables.h"

namespace treatment_test {

// Dinosaur 2's treatment on a 4:3 device; the dust popup stands in as a stub that pops itself
// after a second unless a test registers the real one. The ad intervals are out of reach.
class Dino2Fixture : public SceneFixture<Dino_Treatment_2> {
  protected:
    Dino2Fixture() : SceneFixture(2, d2::kTools) {}

    void SetUp() override {
        SceneFixture::SetUp();
        stub("Dino_2_Dust_popup", eng::testing::StubOptions::popping(1.0));
    }

    static eng::Vec2 row(int k, eng::Vec2 d2::TargetRow::*point) {
        return d2::kTargetRows[static_cast<std::size_t>(k)].*point;
    }

    // Drags piece k from its start into the bin's opening, then waits out the bin's busy time.
    void binPiece(int k) {
        pickAt(row(k, &d2::TargetRow::piece));
        moveTip(1, d2::kFrame.hitDotPark);
        release(fingerFor(1, d2::kFrame.hitDotPark));
        h.advance(1.6);
    }
    void rubSpot(int k, int moves) { rub(3, row(k, &d2::TargetRow::rub), moves); }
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
};

}  // namespace treatment_test
