#pragma once

#include <vector>

#include "eng/math.h"

namespace eng {
class FiniteTimeAction;
class Label;
class Node;
class Sprite;
}  // namespace eng

// The large display a reading tool opens over the scene: a dark backdrop and a dial whose number
// counts from 1 to 100, one step and one clock tick every 0.1 s, then stays at 100. The count is
// kept in a counter of the scene (its step counter), which must be 0 when the reading starts.
class ReadingCounter {
  public:
    static constexpr int kLast = 100;
    static constexpr float kTick = 0.1f;

    // The backdrop and the display, both hidden at (512, 384) on `layer` at z 11, the display's
    // label reading "0" at its centre.
    void build(eng::Node* layer);

    // One step of the count: below 100 the counter rises by 1, the label shows it and the clock
    // ticks once; at 100 nothing changes.
    void change_text(int& counter);

    // Backdrop and display shown, 100 steps of the count 0.1 s apart, backdrop and display hidden.
    std::vector<eng::FiniteTimeAction*> reading(int& counter);

    // The reading tool's whole sequence, run on its use sprite: placed at `at`, one pulse, a 1 s
    // wait, the reading, a 0.2 s move back to `home`, hidden. The scene adds its own step end.
    std::vector<eng::FiniteTimeAction*> toolSequence(eng::Vec2 at, eng::Vec2 home, int& counter);

    eng::Sprite* backdrop() const { return backdrop_; }
    eng::Sprite* display() const { return display_; }
    eng::Label* label() const { return label_; }

  private:
    eng::Sprite* backdrop_ = nullptr;
    eng::Sprite* display_ = nullptr;
    eng::Label* label_ = nullptr;
};
