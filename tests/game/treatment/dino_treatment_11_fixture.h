#pragma once

#include <optional>

#include "../common/overlay_points.h"
#include "eng/sprite.h"
#include "scene_fixture.h"
#include "treatment/dino_treatment_11.h"
#include "treatment/dino_treatment_11_tables.h"
#include "treatment/target_tags.h"
#include "wash_targets.h"

namespace treatment_test {

// Dinosaur 11's treatment on a 4:3 device; it opens no popup. The ad intervals are out of reach
// unless a test brings them near.
class Dino11Fixture : public SceneFixture<Dino_Treatment_11> {
  protected:
    Dino11Fixture() : SceneFixture(11, d11::kTools) {}

    static eng::Vec2 litterPoint(int k) { return d11::kTargetRows[static_cast<std::size_t>(k)].litter; }
    static eng::Vec2 pluckSpot(int k) { return d11::kTargetRows[static_cast<std::size_t>(k)].pluck; }
    static eng::Vec2 stainPoint(int k) { return d11::kTargetRows[static_cast<std::size_t>(k)].stain; }
    // Where a toy is brought so that it meets its place with the finger inside the view.
    static eng::Vec2 overSlot(int tool) { return d11::kToys.slot(tool) + eng::Vec2{0, 100}; }
    static eng::Vec2 zoneCentre(const eng::Rect& zone) { return {zone.midX(), zone.midY()}; }

    // The container takes item k and, once the item is in, the drag goes on.
    void collect(int k) {
        moveTip(1, litterPoint(k));
        h.advance(0.8);
    }
    // Picks the container and collects items 1 to `last`, the finger still down.
    void collectUpTo(int last) {
        pick(1);
        for (int k = 1; k <= last; ++k) collect(k);
    }

    // The first stain still dirty, where it has wandered to.
    std::optional<eng::Vec2> firstStain() const {
        for (int k = 1; k <= Dino_Treatment_11::kStains; ++k)
            if (scene_->stain(k)->opacity() != 0) return scene_->stain(k)->position();
        return std::nullopt;
    }
    std::optional<eng::Vec2> firstTrimBox() const {
        for (int k = 1; k <= scene_->hair().boxCount(); ++k)
            if (scene_->hair().box(k)->tag() == Tag_Todo) return scene_->hair().box(k)->position();
        return std::nullopt;
    }
    void washStep(int tool) {
        const WashPass& pass = tool < 8 ? scene_->passA() : scene_->passB();
        pick(tool);
        switch ((tool - 5) % 4) {
            case 0:
                sweep(tool, [&] { return firstFoam(pass, Tag_Todo); });
                break;
            case 1:
                sweep(tool, [&] { return firstFoam(pass, Tag_Done); });
                break;
            default:
                sweep(tool, [&] { return firstDrop(pass); });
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

    // Plays step n (by its first tool) by touches, from the entry of its tool to its last target.
    void playStep(int n) {
        ASSERT_TRUE(waitForTool(n)) << "tool " << n;
        switch (n) {
            case 1:
                collectUpTo(Dino_Treatment_11::kLitter);
                release();
                return;
            case 2:
                for (int k = 1; k <= Dino_Treatment_11::kPluckBits; ++k) {
                    ASSERT_TRUE(waitForToolIdle(2));
                    use(2, pluckSpot(k));
                }
                return;
            case 3:
                pick(3);
                sweep(3, [&] { return firstTrimBox(); });
                release();
                return;
            case 4:
                pick(4);
                sweep(4, [&] { return firstStain(); });
                release();
                return;
            case 8:
                return use(8, zoneCentre(d11::kShampooZone));
            case 12:
                for (int toy = 12; toy <= 14; ++toy) placeToy(toy);
                return;
            case 15:
                return use(15, zoneCentre(d11::kMouthZone));
            default:
                return washStep(n);
        }
    }
    // The steps in turn, up to and including the one that `lastTool` starts.
    void playUpTo(int lastTool) {
        for (int n = 1; n <= lastTool; n = n == 12 ? 15 : n + 1) playStep(n);
    }
};

}  // namespace treatment_test
