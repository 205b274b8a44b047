#pragma once

#include <array>
#include <optional>

#include "eng/math.h"
#include "treatment/frame_settings.h"

// Three toys that the child drops on their places: each toy is a thumb dragged itself, and its
// place is the use sprite of the same tool, hidden on its slot point until the toy is put there.
// Toys are the tools `first` to `first` + 2.
struct ToyTargets {
    int first;
    std::array<eng::Vec2, 3> slots;
    // Z-orders of the three toy thumbs.
    std::array<int, 3> thumbZ;

    bool isToy(int tool) const { return tool >= first && tool < first + 3; }
    eng::Vec2 slot(int tool) const { return slots[static_cast<std::size_t>(tool - first)]; }
};

// A toy as a tool: dragged by its thumb 110 above the finger, its use sprite the place it goes to.
constexpr ToolSpec toyTool(const char* thumbFile, const char* slotFile, eng::Vec2 home) {
    return {.home = home,
            .lift = 110,
            .tip = {},
            .thumbAtPick = ThumbAtPick::Keep,
            .release = ToolReturn::ByScene,
            .rest = {},
            .trayShown = true,
            .barTool = false,
            .hint = {},
            .dragged = DraggedSprite::Thumb,
            .thumbFile = thumbFile,
            .useFile = slotFile};
}
