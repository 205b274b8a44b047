#pragma once

#include "eng/math.h"

namespace eng {
class FiniteTimeAction;
class Node;
}  // namespace eng

// Small recipes several treatment scenes share.

// Twice: grow to `scale` in 0.2 s and back to 1 in 0.2 s, both eased back-out (0.8 s).
eng::FiniteTimeAction* PulseTwice(float scale);

// The detector's double beep of 0.82 s, run on `guard`; it also keeps that node busy meanwhile.
void DoubleBeep(eng::Node* guard);

// An instant that pushes the popup registered under `popupClass` over the running scene. What
// follows it in a sequence runs once the popup has popped itself; when the popup cannot be made the
// sequence simply goes on.
eng::FiniteTimeAction* PopupPush(const char* popupClass);

// Five drops, one every 0.4 s, each placed at `start`, fading in while it falls by (-10, -15) with
// its own drip sound, then fading out. Runs on the drop sprite.
eng::FiniteTimeAction* EyeDropFall(eng::Vec2 start);

// A finished treatment of the highest opened dinosaur opens the next one, stored at once.
void OpenLevelUnlock();
