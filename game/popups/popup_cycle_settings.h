#pragma once

#include <optional>
#include <span>

#include "eng/math.h"
#include "popups/clinic_popup.h"

// What one tray popup tells the shared tool cycle: its look, its tools and the few ways its cycle
// differs from the others'. A popup's tables are constexpr data of these.

// The node whose running delay refuses a pick (a pick starts a 0.5 s delay on it).
enum class PickGuard { None, Background, Backdrop };

// Where a tool goes when the finger lets it go: home in 0.2 s, hidden, with its thumb shown again;
// back to its resting point in 0.2 s, still in view; its carried thumb back home in 0.2 s; or
// wherever the popup's own release extras send it.
enum class PopupToolReturn { HomeHideThumb, Rest, ThumbHome, ByScene };

struct PopupTool {
    // The tool's thumb on the tray; null: the popup has no tool of this number.
    const char* thumbFile = nullptr;
    // The picture in the finger; null: the thumb itself is carried.
    const char* useFile = nullptr;
    // Where the thumb waits while its step is on.
    eng::Vec2 home{};
    // Where the picture goes at the pick, from the touch point.
    eng::Vec2 pickOffset{};
    // The picture is shown where it was left at the pick, and the first move places it.
    bool placedOnFirstMove = false;
    // The picture from the touch point on every move, and the working tip from the picture.
    eng::Vec2 dragOffset{};
    eng::Vec2 tip{};
    // The popup's bolt limit holds this tool's x (the screwdriver and the cutter).
    bool heldAtBoltLimit = false;
    // The thumb hides when the tool is picked (else it stays in view on the tray); a carried thumb
    // never hides.
    bool hideThumbAtPick = true;
    PopupToolReturn release = PopupToolReturn::HomeHideThumb;
    eng::Vec2 rest{};
    // The hand hint's fixed end; none: it points where the arrow would.
    std::optional<eng::Vec2> hint{};
    // The thumb waits parked off screen instead of beside its home, and jumps home at its entry.
    bool thumbStartsParked = false;
};

struct CycleSettings {
    PopupLook look;
    std::span<const PopupTool> tools;  // entry 0 stays unused: tools count from 1
    eng::Vec2 trayEntry;
    eng::Vec2 trayExit;
    // The tray is made visible as each tool enters.
    bool trayShownOnEntry;
    // Every entry after the first tool's passes the overlay's ad gate.
    bool gateOnEntry;
    PickGuard pickGuard;
    int hitDotZ;
    bool progressBar;
    // The tool entered 1 s after the popup opens; 0 leaves the first entry to the popup.
    int firstTool;
    float boltLimit;
};
