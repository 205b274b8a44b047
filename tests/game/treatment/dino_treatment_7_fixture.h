#pragma once

#include "scene_fixture.h"
#include "treatment/dino_treatment_7.h"
#include "treatment/dino_treatment_7_tables.h"
#include "treatment_fixture.h"

namespace treatment_test {

// Dinosaur 7's treatment on a 4:3 device; it opens no popup. The ad intervals are out of reach.
class Dino7Fixture : public SceneFixture<Dino_Treatment_7> {
  protected:
    Dino7Fixture() : SceneFixture(7, d7::kTools) {}

    // A point inside the zone.
    static eng::Vec2 inside(const eng::Rect& zone) {
        return {zone.origin.x + zone.size.width / 2, zone.origin.y + zone.size.height / 2};
    }

    static eng::Vec2 spot(int k) { return d7::kSpotPoints[static_cast<std::size_t>(k)]; }
    // Where the soap's tip reaches spot k and no spot before it still to soap.
    static eng::Vec2 inSpotBox(int k) { return {spot(k).x + 10, spot(k).y + 10}; }

    // Plays step n by touches, from the entry of its tool to its last hit.
    void playStep(int n) {
        ASSERT_TRUE(waitForTool(n)) << "tool " << n;
        switch (n) {
            case 1:
                pick(1);
                rub(1, d7::kNosePoint, 50);
                return release();
            case 2:
                return use(2, inside(d7::kMouthZone));
            case 3:
                pick(3);
                rub(3, d7::kSprayPoint, 50);
                return release();
            case 4:
                return use(4, d7::kSteamPoint);
            case 5:
                pick(5);
                for (int k = 1; k <= d7::kWashSpots; ++k) moveTip(5, inSpotBox(k));
                return release();
            case 6:
                pick(6);
                for (int k = 1; k <= d7::kWashSpots; ++k) moveTip(6, spot(k));
                return release();
            case 7:
                pick(7);
                for (int k = 1; k <= d7::kWashSpots; ++k) moveTip(7, scene_->wash().drop(k)->position());
                return release();
            case 8:
                return use(8, inside(d7::kChestZone));
            default:
                return use(9, inside(d7::kMouthZone));
        }
    }
    void playUpTo(int lastStep) {
        for (int n = 1; n <= lastStep; ++n) playStep(n);
    }
};

}  // namespace treatment_test
