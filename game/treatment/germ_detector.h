#pragma once

#include <vector>

#include "eng/math.h"

class Hand_Indication;
namespace eng {
class FiniteTimeAction;
class Node;
class Sprite;
}  // namespace eng

// The germ detector, carried by its use sprite, with its thumb waiting in the tray.
struct GermDetector {
    eng::Sprite* thumb;
    eng::Sprite* use;
    eng::Vec2 home;
    // Where the burst shows once the germ game is over.
    eng::Vec2 burstAt;
    // The use sprite shrinks to nothing as the burst shows.
    bool shrinksAtBurst = false;
};

// The germ detector has found the germs: the beep sounds twice on `beeper`. Returns the use
// sprite's sequence: the detector marked done, two pulses and the germ game `popup`; once the game
// has closed, the detector home and hidden, the burst and the thumb back, then half a second for
// the scene's own step end to follow.
std::vector<eng::FiniteTimeAction*> germsFound(Hand_Indication* hints, eng::Node* beeper,
                                               const GermDetector& detector, const char* popup);
