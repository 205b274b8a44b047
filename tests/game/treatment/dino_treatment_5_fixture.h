#pragma once

#include "../common/overlay_points.h"
#include "eng/sprite.h"
#include "scene_fixture.h"
#include "treatment/dino_treatment_5.h"
#include "treatment/dino_treatment_5_tables.h"
#include "treatment/target_tags.h"
#include "wash_targets.h"

namespace treatment_test {

// Dinosaur 5's treatment on a 4:3 device; it opens no popup. The ad intervals are out of reach
// unless a test brings them near.
class Dino5Fixture : public SceneFixture<Dino_Treatment_5> {
  protected:
    Dino5Fixture() : SceneFixture(5, d5::kTools) {}

    static eng::Vec2 pieceHome(int k) { return d5::kTargetRows[static_cast<std::size_t>(k)].piece; }
    static eng::Vec2 pluckSpot(int k) { return d5::kTargetRows[static_cast<std::size_t>(k)].pluck; }
    static eng::Vec2 sprayPoint(int k) { return d5::kTargetRows[static_cast<std::size_t>(k)].spray; }
    // Where a toy is brought so that it meets its place with the finger inside the view.
    static eng::Vec2 overSlot(int tool) { return d5::kToys.slot(tool) + eng::Vec2{0, 100}; }
    eng::Sprite* piece(int k) const { return scene_->bins().piece(k); }

    // Takes piece k where it has drifted to, carries it a moment and drops it into the bin.
    void carryToBin(int k) {
        pickAt(piece(k)->position());
        moveTip(1, {600, 300});
        h.advance(0.6);
        moveTip(1, d5::kFrame.hitDotPark);
        release(fingerFor(1, d5::kFrame.hitDotPark));
    }
    void binPiece(int k) {
        carryToBin(k);
        h.advance(0.8);
    }

    void washStep(int tool) {
        const WashPass& pass = tool < 7 ? scene_->passA() : scene_->passB();
        pick(tool);
        switch ((tool - 4) % 3) {
            case 0:
                sweep(
                    tool, [&] { return firstFoam(pass, Tag_Todo); }, 200);
                break;
            case 1:
                sweep(
                    tool, [&] { return firstFoam(pass, Tag_Done); }, 200);
                break;
            default:
                sweep(
                    tool, [&] { return firstDrop(pass); }, 200);
                break;
        }
        release();
    }
    void placeToy(int tool) {
        pick(tool);
        moveTip(tool, overSlot(tool));
        release(fingerFor(tool, overSlot(tool)));
        h.advance(0.6);
    }

    // Plays step n by touches, from the entry of its tool to its last target.
    void playStep(int n) {
        if (n == 1) {
            h.advance(1.0);
            for (int k = 1; k <= Dino_Treatment_5::kPieces; ++k) binPiece(k);
            return;
        }
        ASSERT_TRUE(waitForTool(n)) << "tool " << n;
        switch (n) {
            case 2:
                for (int k = 1; k <= Dino_Treatment_5::kPluckBits; ++k) {
                    ASSERT_TRUE(waitForToolIdle(2));
                    use(2, pluckSpot(k));
                }
                return;
            case 3:
                pick(3);
                for (int k = 1; k <= Dino_Treatment_5::kSprayDirt; ++k) rub(3, sprayPoint(k), 50);
                release();
                return;
            case 10:
                for (int toy = 10; toy <= 12; ++toy) placeToy(toy);
                return;
            default:
                return washStep(n);
        }
    }
    void playUpTo(int lastStep) {
        for (int n = 1; n <= lastStep; ++n) playStep(n);
    }
};

}  // namespace treatment_test
