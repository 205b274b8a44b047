#pragma once

#include "scene_fixture.h"
#include "treatment/dino_treatment_6.h"
#include "treatment/dino_treatment_6_tables.h"

namespace treatment_test {

// Dinosaur 6's check-up, with its bone-surgery popup standing in.
class Dino6Fixture : public SceneFixture<Dino_Treatment_6> {
  protected:
    Dino6Fixture() : SceneFixture(6, d6::kTools) {}

    void SetUp() override {
        SceneFixture::SetUp();
        stub("Dino_6_Popup", eng::testing::StubOptions::popping(1.0));
    }

    // On the scanner's thumb, inside the view and clear of the overlay's buttons.
    static constexpr eng::Vec2 kOnScanner{300, 560};
    // Inside the one-shot zones.
    static constexpr eng::Vec2 kInReadingZone{708, 485};
    static constexpr eng::Vec2 kInCuffZone{542, 314};
    static constexpr eng::Vec2 kInSurgeryZone{640, 525};

    static eng::Vec2 electrodePoint(int k) { return d6::kElectrodePoints[static_cast<std::size_t>(k)]; }
    // Where the monitor's button stands on the screen.
    eng::Vec2 monitorButton() const {
        return scene_->monitor()->convertToWorldSpace(scene_->monitorButton()->position());
    }

    void scan() {
        pickAt(kOnScanner);
        moveTip(1, d6::kScanPoint);
        release(fingerFor(1, d6::kScanPoint));
    }
    // One pick of thumb 2 per electrode, in the given order.
    void placeElectrodes(std::initializer_list<int> order) {
        for (int k : order) {
            use(2, electrodePoint(k));
            h.advance(0.6);
        }
    }
    void clipLeads(int count) {
        for (int i = 0; i < count; ++i) {
            use(3, electrodePoint(1));
            h.advance(0.6);
        }
    }

    // Plays step n by touches, from the entry of its tool to its last hit; step 3 ends with the
    // tap on the monitor's button.
    void playStep(int n) {
        ASSERT_TRUE(waitForTool(n)) << "tool " << n;
        switch (n) {
            case 1:
                return scan();
            case 2:
                return placeElectrodes({1, 2, 3});
            case 3:
                clipLeads(3);
                return h.tap(monitorButton());
            case 4:
                return use(4, kInReadingZone);
            case 5:
                return use(5, kInCuffZone);
            default:
                return use(6, kInSurgeryZone);
        }
    }
    void playUpTo(int lastStep) {
        for (int n = 1; n <= lastStep; ++n) playStep(n);
    }
};

}  // namespace treatment_test
