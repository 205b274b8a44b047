#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>

#include "eng/math.h"
#include "popups/popup_cycle_settings.h"

class Hand_Indication;
namespace eng {
class Node;
class Sprite;
}  // namespace eng

// The screwdriver and the bolts it drives into a bone's holes. The screwdriver hangs 240 right of
// and 200 above the finger, held at the popup's bolt limit so that it never goes further left; its
// tip sits at (-380, -225) from it. A bolt is screwed when the tip meets its open hole: it shows,
// the screwdriver stands on that bolt's drive point for 1 s and flies home in 0.2 s, hidden, and
// the popup's return step follows (1.2 s after the bolt went in).
class BoltScrew {
  public:
    static constexpr int kMaxBolts = 6;
    static constexpr eng::Vec2 kGrip{240, 200};
    static constexpr eng::Vec2 kTip{-380, -225};

    // The screwdriver's row in a popup's tool table, resting at `home`.
    static constexpr PopupTool screwdriver(eng::Vec2 home) {
        return {.thumbFile = "DT_Popup_Thumb_Tool_10_2.png",
                .useFile = "DT_Popup_Use_Tool_10_2.png",
                .home = home,
                .pickOffset = kGrip,
                .dragOffset = kGrip,
                .tip = kTip,
                .heldAtBoltLimit = true};
    }

    // The cycle of the X-ray popups whose tools drive bolts: the tray comes to (866.051, 92) and
    // leaves to (1200, 92) unseen, no entry passes the ad gate, there is no bar, and the tip lies
    // below everything.
    static constexpr CycleSettings cycle(PopupLook look, std::span<const PopupTool> tools, PickGuard guard,
                                         int firstTool, float boltLimit) {
        return {
            .look = look,
            .tools = tools,
            .trayEntry = {866.051f, 92},
            .trayExit = {1200, 92},
            .trayShownOnEntry = false,
            .gateOnEntry = false,
            .pickGuard = guard,
            .hitDotZ = -1000,
            .progressBar = false,
            .firstTool = firstTool,
            .boltLimit = boltLimit,
        };
    }

    // One bolt per spot, in spot order, on `layer` at z 5, hidden; `drivePoints` pairs with them.
    void build(eng::Node* layer, std::span<const eng::Vec2> spots, std::span<const eng::Vec2> drivePoints);

    // The first open bolt (from 1) whose hole the tip meets, or 0.
    int met(const eng::Sprite* tip) const;
    // Screws the first open bolt the tip meets, if any, with `driver`, back to `home` afterwards,
    // counting it in `doneCount` (and the log); `returned` runs when the driver is home and hidden,
    // told whether its bolt was the last. Returns the bolt's number, 0 when none was met.
    int screwMet(const eng::Sprite* tip, eng::Sprite* driver, eng::Vec2 home, Hand_Indication* hints,
                 int& doneCount, std::function<void(bool last)> returned);

    // Where the first open bolt's hole is, if any is left.
    std::optional<eng::Vec2> firstOpen() const;
    int count() const { return static_cast<int>(spots_.size()); }
    eng::Sprite* bolt(int k) const { return bolts_[static_cast<std::size_t>(k)]; }

  private:
    std::span<const eng::Vec2> spots_;
    std::span<const eng::Vec2> drivePoints_;
    std::array<eng::Sprite*, kMaxBolts + 1> bolts_{};
};
