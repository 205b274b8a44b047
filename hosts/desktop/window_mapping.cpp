/*
 * Scales a window point to view pixels, axis by axis: with a window 1600 wide over a view 800
 * wide, x 400 becomes 200. An empty extent gives 0 instead of a division by zero.
 */
#include "window_mapping.h"

#include <algorithm>

namespace desktop {

namespace {

float mapAxis(float at, float windowExtent, float viewExtent) {
    if (windowExtent <= 0 || viewExtent <= 0) return 0;
    const float clamped = std::clamp(at, 0.0f, windowExtent);
    return clamped * viewExtent / windowExtent;
}

}  // namespace

eng::Vec2 WindowMapping::toView(eng::Vec2 windowPoint) const {
    return {mapAxis(windowPoint.x, window.width, view.width),
            mapAxis(windowPoint.y, window.height, view.height)};
}

}  // namespace desktop
