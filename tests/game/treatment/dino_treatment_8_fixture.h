#pragma once

#include "scene_fixture.h"
#include "treatment/dino_treatment_8.h"
#include "treatment/dino_treatment_8_tables.h"

namespace treatment_test {

// Dinosaur 8's treatment, with its popups standing in.
class Dino8Fixture : public SceneFixture<Dino_Treatment_8> {
  protected:
    Dino8Fixture() : SceneFixture(8, d8::kTools) {}

    void SetUp() override {
        SceneFixture::SetUp();
        stub("Dino_3_Germs_Kill", eng::testing::StubOptions::popping(1.0));
        stub("Dino_8_cut_stich", eng::testing::StubOptions::popping(1.0));
        stub("Dino_3_Dust_popup", eng::testing::StubOptions::popping(1.0));
    }

    // Inside the one-shot zones.
    static constexpr eng::Vec2 kInGermsZone{640, 305};
    static constexpr eng::Vec2 kInDustZone{600, 320};

    static eng::Vec2 pieceHome(int k) { return d8::kPieceRows[static_cast<std::size_t>(k)].home; }
    static eng::Vec2 woundSpot(int a) { return d8::kWoundRows[static_cast<std::size_t>(a)].wound; }
    static eng::Vec2 pluckSpot(int a) { return d8::kWoundRows[static_cast<std::size_t>(a)].pluck; }
    static eng::Vec2 skinSpot(int b) { return d8::kSkinRows[static_cast<std::size_t>(b)].spot; }

    bool waitForShadow(double maxSeconds = 3) {
        return h.advanceUntil([&] { return scene_->shadow()->numberOfRunningActions() == 0; }, maxSeconds);
    }
    // Takes piece k from where it lies and drops it `at` (the bin's opening by default).
    void dragPiece(int k, eng::Vec2 at = d8::kBinMouth) {
        pickAt(scene_->binPiece(k)->position());
        moveTip(1, at);
        release(fingerFor(1, at));
    }
    void binAll() {
        for (int k = 1; k <= Dino_Treatment_8::kPieces; ++k) {
            ASSERT_TRUE(waitForShadow()) << "piece " << k;
            dragPiece(k);
        }
    }
    // One drag per target, each after the tool's last sequence is over.
    template <class Points>
    void touchEach(int tool, int count, Points point) {
        for (int i = 1; i <= count; ++i) {
            ASSERT_TRUE(waitForToolIdle(tool, 20)) << "tool " << tool << " target " << i;
            use(tool, point(i));
        }
    }

    // Plays step n by touches, from the entry of its tool to its last hit.
    void playStep(int n) {
        if (n == 1) return binAll();
        ASSERT_TRUE(waitForTool(n)) << "tool " << n;
        switch (n) {
            case 2:
                return touchEach(2, Dino_Treatment_8::kWounds, pluckSpot);
            case 3:
                return use(3, kInGermsZone);
            case 4:
                return touchEach(4, Dino_Treatment_8::kSkinSpots, skinSpot);
            case 5:
                pick(5);
                for (int b = 1; b <= Dino_Treatment_8::kSkinSpots; ++b) rub(5, skinSpot(b), 50);
                return release();
            case 6:
                return touchEach(6, Dino_Treatment_8::kWounds, woundSpot);
            case 7:
                return touchEach(7, Dino_Treatment_8::kWounds, woundSpot);
            default:
                return use(8, kInDustZone);
        }
    }
    void playUpTo(int lastStep) {
        for (int n = 1; n <= lastStep; ++n) playStep(n);
    }
};

}  // namespace treatment_test
