/*
 * Supplies the touch points and scripted gestures with which tests play dinosaur 13's treatment.
 * playStep waits until the numbered tool has come in, then hands over to a gesture such as spray
 * or scan, and playUpTo chains the steps from 1 because the tools come one after another. Target
 * points are taken from the d13 tables or fixed inside the one-shot zones.
 */
#pragma once

#include "scene_fixture.h"
#include "treatment/dino_treatment_13.h"
#include "treatment/dino_treatment_13_tables.h"

namespace treatment_test {

// Dinosaur 13's treatment, with its popups standing in.
class Dino13Fixture : public SceneFixture<Dino_Treatment_13> {
  protected:
    Dino13Fixture() : SceneFixture(13, d13::kTools) {}

    void SetUp() override {
        SceneFixture::SetUp();
        stub("Dino_3_Dust_popup", eng::testing::StubOptions::popping(1.0));
        stub("Dino_4_Xray_Puzzle", eng::testing::StubOptions::popping(1.0));
    }

    // Inside the one-shot zones.
    static constexpr eng::Vec2 kInDustZone{529, 250};
    static constexpr eng::Vec2 kInFoodZone{200, 383};
    static constexpr eng::Vec2 kInScannerZone{420, 198};
    static constexpr eng::Vec2 kInEyeZone{250, 487};
    // On the part of the scanner's thumb that is on screen.
    static constexpr eng::Vec2 kOnScannerThumb{300, 690};

    static eng::Vec2 dirt(int k) { return d13::kSpotRows[static_cast<std::size_t>(k)].dirt; }
    static eng::Vec2 mark(int k) { return d13::kSpotRows[static_cast<std::size_t>(k)].mark; }

    void spray(int tool) {
        pick(tool);
        // Tool 1 rubs the dirt points and tool 3 the marks; fifty moves on each of five spots make
        // 250 rubs in a single drag.
        for (int k = 1; k <= Dino_Treatment_13::kSpots; ++k) rub(tool, tool == 1 ? dirt(k) : mark(k), 50);
        release();
    }
    void injectAll() {
        for (int k = 1; k <= Dino_Treatment_13::kSpots; ++k) {
            // The syringe must have finished its last injection before it is picked for the next
            // mark.
            ASSERT_TRUE(waitForToolIdle(2)) << "mark " << k;
            use(2, mark(k));
        }
    }
    void scan() {
        pickAt(kOnScannerThumb);
        moveTip(6, kInScannerZone);
        // fingerFor gives the finger position that belongs to this tip position, so the release
        // happens with the tip still in the zone.
        release(fingerFor(6, kInScannerZone));
    }

    // Plays step n by touches, from the entry of its tool to its last hit.
    void playStep(int n) {
        ASSERT_TRUE(waitForTool(n)) << "tool " << n;
        switch (n) {
            case 1:
            case 3:
                return spray(n);
            case 2:
                return injectAll();
            case 4:
                return use(4, kInDustZone);
            case 5:
                return use(5, kInFoodZone);
            case 6:
                return scan();
            case 7:
                return use(7, d13::kPatchMarkPoint);
            default:
                return use(8, kInEyeZone);
        }
    }
    void playUpTo(int lastStep) {
        for (int n = 1; n <= lastStep; ++n) playStep(n);
    }
};

}  // namespace treatment_test
