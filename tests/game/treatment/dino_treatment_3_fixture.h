#pragma once

#include "scene_fixture.h"
#include "treatment/dino_treatment_3.h"
#include "treatment/dino_treatment_3_tables.h"

namespace treatment_test {

// Dinosaur 3's treatment, with its popups standing in.
class Dino3Fixture : public SceneFixture<Dino_Treatment_3> {
  protected:
    Dino3Fixture() : SceneFixture(3, d3::kTools) {}

    void SetUp() override {
        SceneFixture::SetUp();
        stub("Dino_3_Germs_Kill", eng::testing::StubOptions::popping(1.0));
        stub("Dino_3_Dust_popup", eng::testing::StubOptions::popping(1.0));
    }

    // Inside the one-shot zones.
    static constexpr eng::Vec2 kInGermZone{591, 320};
    static constexpr eng::Vec2 kInDustZone{497, 233};
    static constexpr eng::Vec2 kInMouth{163, 455};

    void rubAll(int tool, std::span<const eng::Vec2> spots, int movesEach) {
        pick(tool);
        for (eng::Vec2 spot : spots) rub(tool, spot, movesEach);
        release();
    }
    // One drag per target, each after the tool's last sequence is over.
    void touchEach(int tool, std::span<const eng::Vec2> points) {
        for (eng::Vec2 p : points) {
            ASSERT_TRUE(waitForToolIdle(tool));
            use(tool, p);
        }
    }

    // Plays step n by touches, from the entry of its tool to its last hit.
    void playStep(int n) {
        ASSERT_TRUE(waitForTool(n)) << "tool " << n;
        switch (n) {
            case 1:
                return use(1, kInGermZone);
            case 2:
                return rubAll(2, std::span(d3::kWoundPoints).subspan(1), 50);
            case 3:
                return rubAll(3, std::span(d3::kDirtPoints).subspan(1), 50);
            case 4:
                return touchEach(4, std::span(d3::kBloodMarkPoints).subspan(1));
            case 5:
                return touchEach(5, std::span(d3::kWoundPoints).subspan(1));
            case 6:
                return touchEach(6, std::span(d3::kInjectionPoints).subspan(1));
            case 7:
                return rubAll(7, std::span(&d3::kTowelPoint, 1), 125);
            case 8:
                return use(8, kInDustZone);
            default:
                return use(9, kInMouth);
        }
    }
    // The popups stand in and pop themselves; the next tool waits for them.
    void playUpTo(int lastStep) {
        for (int n = 1; n <= lastStep; ++n) playStep(n);
    }
};

}  // namespace treatment_test
