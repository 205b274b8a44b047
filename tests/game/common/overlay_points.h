#pragma once

#include "eng/math.h"

namespace play_test {

// Where a player taps the overlay: its top bar, the level-complete popup's continue and the
// native-ad popup's next.
inline constexpr eng::Vec2 kLevelButton{50, 710};
inline constexpr eng::Vec2 kMoreButton{150, 710};
inline constexpr eng::Vec2 kNextButton{250, 710};
inline constexpr eng::Vec2 kContinue{762, 174};
inline constexpr eng::Vec2 kPopupNext{512, 194};

}  // namespace play_test
