#pragma once

#include "eng/math.h"

// Where the overlay's parts sit, in design coordinates.
namespace overlay {

inline constexpr eng::Vec2 kLevelButton{50, 710};
inline constexpr eng::Vec2 kMoreButton{150, 710};
inline constexpr eng::Vec2 kNextParked{989, 1300};
inline constexpr eng::Vec2 kNextShown{250, 710};
inline constexpr eng::Vec2 kIconFrame{934, 666};
inline constexpr eng::Vec2 kIconAd{934, 676};
inline constexpr float kIconAdSize = 100;
// A popup waits far off screen, at scale 0, until it opens.
inline constexpr eng::Vec2 kPopupParked{20000000, 20000000};
inline constexpr eng::Vec2 kNativePopupClosed{20000, 20000};
inline constexpr eng::Vec2 kScreenCentre{512, 384};
// Drawn above every node of the scene left at global z 0.
inline constexpr float kAboveScene = 10;

}  // namespace overlay
