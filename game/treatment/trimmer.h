#pragma once

#include <cstdint>

#include "eng/math.h"

class Hand_Indication;
class ScratchOff;
namespace eng {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace eng

// The trimmer that shaves a patch of hair along the finger.
struct Trimmer {
    // The hand goes to and fro between these two points while the trimmer is held.
    eng::Vec2 hintFrom;
    eng::Vec2 hintTo;
    // The working tip turned along the blade and stretched.
    float turn;
    float stretch;
};

// The trimmer is picked: its tip along the blade, the hand to and fro over the hair. Returns the
// id of the motor's looping sound.
uint32_t startTrimmer(const Trimmer& trimmer, eng::Sprite* hitDot, Hand_Indication* hints);

// One move of the trimmer: the hair shaved along the stroke from `previous` to `point`. Over a
// box still to count, the hand goes and the cut hair bursts anew, at most every 0.3 s (paced by
// a delay on `pacer`). Returns whether a box was counted.
bool trimStroke(ScratchOff& hair, eng::Vec2 point, eng::Vec2 previous, const eng::Rect& tip,
                eng::ParticleSystem* cutHair, Hand_Indication* hints, eng::Node* pacer);

// The hair is shaved: the motor and the cut hair stop, the burst shows at `doneAt`, and the hair
// counts no more boxes.
void stopTrimmer(uint32_t motorId, eng::ParticleSystem* cutHair, Hand_Indication* hints, eng::Vec2 doneAt,
                 ScratchOff& hair);
