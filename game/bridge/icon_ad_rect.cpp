/*
 * Converts a centred, y-up design rectangle into top-left screen pixels, with one scale per axis.
 */
#include "bridge/icon_ad_rect.h"

namespace bridge {

namespace {
constexpr float kDesignWidth = 1024.0f;
constexpr float kDesignHeight = 768.0f;
}  // namespace

ScreenRect iconAdScreenRect(float x, float y, float w, float h, eng::Size screen) {
    const float sx = screen.width / kDesignWidth;
    const float sy = screen.height / kDesignHeight;
    ScreenRect r;
    r.left = static_cast<int>((x - w / 2) * sx);
    // Flips y: centre 700 and height 100 on a 768-pixel-high screen give 768 - 750 = 18.
    r.top = static_cast<int>((kDesignHeight - (y + h / 2)) * sy);
    r.width = static_cast<int>(w * sx);
    r.height = static_cast<int>(h * sy);
    return r;
}

}  // namespace bridge
