#pragma once

#include <vector>

#include "eng/math.h"

class Hand_Indication;
namespace eng {
class FiniteTimeAction;
class Node;
class Sprite;
}  // namespace eng

// The blood collector taking blood at a patch that has no size until then: the suck sound twice on
// `soundNode`, the patch marked done and growing in, the collector set on its collecting point and
// the tool-complete burst there a second later. Returns the collector's two pulses, a short wait
// and its way home, hidden there, for the scene to run as the tool's sequence and follow with its
// thumb and step-end check.
std::vector<eng::FiniteTimeAction*> collectBlood(eng::Node* soundNode, Hand_Indication* hints,
                                                 eng::Sprite* collector, eng::Sprite* patch,
                                                 eng::Vec2 collectorAt, eng::Vec2 home);
