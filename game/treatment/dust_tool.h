#pragma once

#include <vector>

#include "eng/math.h"

class Hand_Indication;
namespace eng {
class FiniteTimeAction;
class Node;
class Sprite;
}  // namespace eng

// The dust tool, dragged by its thumb, and its use sprite standing aside while it is dragged.
struct DustTool {
    eng::Sprite* thumb;
    eng::Sprite* use;
    eng::Vec2 home;
    // Where the thumb stays while the dust game runs, and where the burst shows when it is over.
    eng::Vec2 foundAt;
    eng::Vec2 burstAt;
};

// The dust tool has found the dust: the thumb stays on it, the arrow goes, the beep sounds twice on
// `beeper` and the use sprite, done, shows the found picture. Returns the use sprite's sequence: two
// pulses and the dust game `popup`; once the game has closed, the burst, the thumb home and the use
// sprite off to the left, then half a second for the scene's own step end to follow.
std::vector<eng::FiniteTimeAction*> dustFound(Hand_Indication* hints, eng::Node* beeper, const DustTool& tool,
                                              const char* popup);
