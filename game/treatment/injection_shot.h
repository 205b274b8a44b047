#pragma once

#include <span>

#include "eng/math.h"

class Hand_Indication;
namespace eng {
class FiniteTimeAction;
class Sprite;
}  // namespace eng

// The syringe's shot at one mark: the mark fades out a second later, the injection sound plays,
// the arrow goes, the mark is done, the syringe stands on its injecting point, the mark's turning
// hint goes away and the tool-complete burst shows at the mark a second later. Returns the
// syringe's three frames (1.5 s), the head of the tool's sequence.
eng::FiniteTimeAction* injectAt(Hand_Indication* hints, eng::Sprite* syringe, eng::Sprite* mark,
                                eng::Sprite* hintMark, eng::Vec2 syringeAt);

// The hint marks over the spots still to inject: shown, each turning once every 2 s until its shot.
void spinInjectionHints(std::span<eng::Sprite* const> hintMarks);
