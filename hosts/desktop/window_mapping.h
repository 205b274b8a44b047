#pragma once

#include "eng/math.h"

namespace desktop {

// The window shows the view's framebuffer stretched over its whole client area, each axis on its
// own (exact fit), so a point in the window maps to the view by two independent scales.
struct WindowMapping {
    eng::Size view;    // the view's frame size in pixels
    eng::Size window;  // the window's client size in the units mouse events use

    // Window coordinates (y down) to view pixels (y down); points outside the client area are
    // clamped to its edge, so a drag that leaves the window keeps reporting a place on screen.
    eng::Vec2 toView(eng::Vec2 windowPoint) const;
};

}  // namespace desktop
