#pragma once

#include "scene_fixture.h"
#include "treatment/dino_treatment_4.h"
#include "treatment/dino_treatment_4_tables.h"

namespace treatment_test {

// Dinosaur 4's treatment, with its X-ray popup standing in.
class Dino4Fixture : public SceneFixture<Dino_Treatment_4> {
  protected:
    Dino4Fixture() : SceneFixture(4, d4::kTools) {}

    void SetUp() override {
        SceneFixture::SetUp();
        stub("Dino_4_Xray_Puzzle", eng::testing::StubOptions::popping(1.0));
    }

    // Inside the one-shot zones.
    static constexpr eng::Vec2 kInDipZone{856, 317};
    static constexpr eng::Vec2 kInPlaceZone{593, 130};
    static constexpr eng::Vec2 kInMouth{782, 432};

    static std::span<const eng::Vec2> spots(
        const std::array<eng::Vec2, Dino_Treatment_4::kSpots + 1>& points) {
        return std::span(points).subspan(1);
    }
    void rubAll(int tool, std::span<const eng::Vec2> points) {
        for (eng::Vec2 spot : points) rub(tool, spot, 50);
    }
    // Passes the trimmer over the boxes, one box per move, until its step is done.
    void trim() {
        pick(2);
        for (int pass = 0; pass < 2 && scene_->toolInHand(); ++pass)
            for (eng::Vec2 box : d4::kHairBoxPoints) moveTip(2, box);
        release();
    }
    // Dips the dry cotton, then takes it again where it hangs over the bowl.
    void dipCotton() {
        pick(3);
        moveTip(3, kInDipZone);
        release();
        ASSERT_TRUE(waitForToolIdle(3));
        pickAt(d4::kDipPoint);
    }

    // Plays step n by touches, from the entry of its tool to its last hit.
    void playStep(int n) {
        ASSERT_TRUE(waitForTool(n)) << "tool " << n;
        switch (n) {
            case 1:
                pick(1);
                rubAll(1, spots(d4::kStep1Points));
                return release();
            case 2:
                return trim();
            case 3:
                dipCotton();
                rubAll(3, spots(d4::kStep34Points));
                return release();
            case 4:
                pick(4);
                rubAll(4, spots(d4::kStep34Points));
                return release();
            case 5:
                return use(5, d4::kMarkPoint);
            case 6:
                return use(6, kInPlaceZone);
            default:
                return use(n, kInMouth);
        }
    }
    // The X-ray popup stands in and pops itself; the next tool waits for it.
    void playUpTo(int lastStep) {
        for (int n = 1; n <= lastStep; ++n) playStep(n);
    }
};

}  // namespace treatment_test
