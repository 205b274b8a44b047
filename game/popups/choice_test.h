#pragma once

#include <array>
#include <span>

#include "eng/math.h"

class Hand_Indication;
namespace eng {
class Node;
class Sprite;
}  // namespace eng

// What one answer chart looks like: its face and answer thumbs (numbered from 1) and how fast the
// thumbs come in one after the other.
struct ChoiceChart {
    const char* facePattern;
    const char* thumbPattern;
    // Entry 0 stays unused: answers count from 1.
    std::span<const eng::Vec2> homes;
    float entryStagger;
};

// A chart that slides in from the left with a column of answer thumbs on the right: the child taps
// the thumb that the chart's face asks for. A tap pulses the thumb; the popup decides whether it
// was right and what follows. The test takes taps until it is closed, and while no earlier tap's
// half-second guard runs on the guard node.
class ChoiceTest {
  public:
    static constexpr int kMaxAnswers = 4;

    // The chart, parked off screen at the left, and the thumbs parked beside their homes.
    void build(eng::Node* layer, const ChoiceChart& chart);

    // The chart and the thumbs slide in, the face shows `face` and, 3.5 s later, the arrow points
    // at thumb `arrowAt`.
    void enter(int face, int arrowAt, Hand_Indication* hints);
    // The chart and the thumbs slide back out.
    void exit();
    // The face grows in again showing `face`.
    void changeFace(int face);
    void showFace(int face);

    // Thumb `k` (from 1; none beyond the last) takes a tap at `point`: its box holds the point, the
    // test is open and the guard node runs nothing.
    bool takes(int k, eng::Vec2 point, const eng::Node* guard) const;
    // The common part of an accepted tap on thumb `k`: the arrow goes, the tap sounds, the guard
    // runs its half second and the thumb pulses.
    void tap(int k, eng::Node* guard, Hand_Indication* hints);

    // No tap is taken until the test opens again.
    void close() { open_ = false; }
    void reopen() { open_ = true; }
    bool isOpen() const { return open_; }

    eng::Sprite* chart() const { return chart_; }
    eng::Sprite* face() const { return face_; }
    eng::Sprite* thumb(int k) const { return thumbs_[static_cast<std::size_t>(k)]; }
    eng::Vec2 home(int k) const { return look_->homes[static_cast<std::size_t>(k)]; }
    int answers() const { return static_cast<int>(look_->homes.size()) - 1; }

  private:
    const ChoiceChart* look_ = nullptr;
    eng::Sprite* chart_ = nullptr;
    eng::Sprite* face_ = nullptr;
    std::array<eng::Sprite*, kMaxAnswers + 1> thumbs_{};
    bool open_ = true;
};
