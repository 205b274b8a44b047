#pragma once

#include <cmath>

#include "eng/math.h"
#include "eng/sprite.h"
#include "eng/testing/harness.h"
#include "popups/popup_cycle_settings.h"
#include "popups/popup_tool_cycle.h"

// A finger on the tools of a tray popup, in design coordinates.
namespace tray_touch {

inline bool near(eng::Vec2 a, eng::Vec2 b) {
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

// Where the finger goes so that the dragged tool's working tip lands on `at`.
inline eng::Vec2 fingerForTip(const PopupTool& tool, eng::Vec2 at) {
    return at - tool.tip - tool.dragOffset;
}

// Steps until thumb n has arrived at its home.
inline bool waitForThumbHome(eng::testing::Harness& h, const PopupToolCycle* popup, int n, double seconds) {
    return h.advanceUntil([&] { return near(popup->thumb(n)->position(), popup->home(n)); }, seconds);
}

}  // namespace tray_touch
