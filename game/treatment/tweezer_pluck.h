#pragma once

#include <span>

#include "eng/math.h"

// Where the tweezers lay their bits down instead of letting them fall away: each bit is carried
// over `carryTo`, let go 40 above its own spot (one per bit, in the order the bits are tested) and
// settles there at z `z`.
struct PluckTray {
    eng::Vec2 carryTo;
    std::span<const eng::Vec2> spots;
    int z;
};

// The tweezers' pictures while they hold a plucked bit and when they have let it go, and the tray
// they lay their bits on, if any.
struct PluckSpec {
    const char* holding;
    const char* open;
    const PluckTray* tray = nullptr;
};
