#pragma once

#include <span>

#include "scene_fixture.h"
#include "treatment/dino_treatment_10.h"
#include "treatment/dino_treatment_10_tables.h"
#include "treatment/xray_frame.h"

namespace treatment_test {

// Dinosaur 10's treatment, with its X-ray popup standing in.
class Dino10Fixture : public SceneFixture<Dino_Treatment_10> {
  protected:
    Dino10Fixture() : SceneFixture(10, d10::kTools) {}

    void SetUp() override {
        SceneFixture::SetUp();
        stub("Dino_10_Xray_Puzzle", eng::testing::StubOptions::popping(1.0));
    }

    // A point well inside the X-ray zone, and where the finger goes for the X-ray tool's tip to
    // reach it.
    static constexpr eng::Vec2 kInXrayZone{690, 390};
    static constexpr eng::Vec2 kXrayFinger{kInXrayZone.x - XrayFrame::kTip.x - XrayFrame::kGrip.x,
                                           kInXrayZone.y - XrayFrame::kTip.y - XrayFrame::kGrip.y};

    static eng::Vec2 place(int i, eng::Vec2 d10::PlaceRow::*point) {
        return d10::kPlaces[static_cast<std::size_t>(i)].*point;
    }
    // One drag per place, each once the tool's last sequence is over.
    void touchEachPlace(int tool, eng::Vec2 d10::PlaceRow::*point) {
        for (int i = 1; i <= Dino_Treatment_10::kSpots; ++i) {
            ASSERT_TRUE(waitForToolIdle(tool)) << "place " << i;
            use(tool, place(i, point));
        }
    }
    void rubEach(int tool, std::span<const eng::Vec2> spots, int movesEach) {
        pick(tool);
        for (eng::Vec2 spot : spots) rub(tool, spot, movesEach);
        release();
    }

    // Plays step n by touches, from the entry of its tool to its last hit.
    void playStep(int n) {
        ASSERT_TRUE(waitForTool(n)) << "tool " << n;
        switch (n) {
            case 1:
                return use(1, d10::kPluckSpot);
            case 2:
                return rubEach(2, std::span(d10::kTowelPoints).subspan(1), 50);
            case 3: {
                pick(3);
                for (int i = 1; i <= Dino_Treatment_10::kSpots; ++i)
                    rub(3, place(i, &d10::PlaceRow::spray), 50);
                return release();
            }
            case 4:
                return touchEachPlace(4, &d10::PlaceRow::blood);
            case 5:
                return touchEachPlace(5, &d10::PlaceRow::blood);
            case 6:
                return touchEachPlace(6, &d10::PlaceRow::wound);
            default:
                return touchEachPlace(7, &d10::PlaceRow::wound);
        }
    }
    void playUpTo(int lastStep) {
        for (int n = 1; n <= lastStep; ++n) playStep(n);
    }

    // Arms the X-ray tool on its thumb, picks it up and brings its tip into the zone.
    void takeTheXrayZone() {
        ASSERT_TRUE(waitForTool(8, 20));
        h.tap(home(8));
        pickAt(d10::kXray.standBy);
        h.touchMove(kXrayFinger);
        h.step();
    }
};

}  // namespace treatment_test
