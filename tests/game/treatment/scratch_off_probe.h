#pragma once

#include "eng/math.h"
#include "eng/render_texture.h"
#include "eng/sprite.h"
#include "treatment/scratch_off.h"
#include "treatment/target_tags.h"

namespace treatment_test {

// The alpha of a scratch-off's canvas at a design point.
inline int canvasAlpha(const ScratchOff& scratch, eng::Vec2 at) {
    const eng::Image& img = scratch.canvas()->image();
    return img.at(static_cast<int>(at.x), img.height() - 1 - static_cast<int>(at.y)).a;
}

// How many of its boxes the scratch-off has counted.
inline int countedBoxes(const ScratchOff& scratch) {
    int n = 0;
    for (int k = 1; k <= scratch.boxCount(); ++k) n += scratch.box(k)->tag() == Tag_Done;
    return n;
}

}  // namespace treatment_test
