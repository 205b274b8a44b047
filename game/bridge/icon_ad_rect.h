#pragma once

#include "eng/math.h"

namespace bridge {

// A rectangle on the device screen, in pixels, measured from the top-left corner.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The screen rectangle of a design rectangle given by its centre and size, for a screen of the
// given pixel size showing the 1024x768 design space stretched to fit. Each value is truncated
// toward zero.
ScreenRect iconAdScreenRect(float x, float y, float w, float h, eng::Size screen);

}  // namespace bridge
