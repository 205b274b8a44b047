#pragma once

#include <functional>

#include "eng/math.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// Where a scene's dustbin waits, where it stands while in use, and how fast it comes and goes.
struct DustbinLayout {
    const char* picture;
    // Drawn over whatever the scene drops into the bin, at the bin's centre.
    const char* front;
    // Off the left edge of the screen.
    eng::Vec2 park;
    eng::Vec2 home;
    int z;
    int frontZ;
    float entryTime;
    // The bin leaves this far to the left of its home.
    float exitOffset;
};

// A bin that slides in from the left for a step and out again after it, with the entry sound both
// ways. What a step throws into it becomes a child of the bin, below its front, so it sinks out of
// sight behind the rim.
class Dustbin {
  public:
    static constexpr float kExitTime = 1.0f;

    void build(eng::Node* parent, const DustbinLayout& layout);
    void enter();
    // `then` runs once the bin has gone.
    void exit(std::function<void()> then = nullptr);

    eng::Sprite* bin() const { return bin_; }
    eng::Sprite* front() const { return front_; }

  private:
    DustbinLayout layout_{};
    eng::Sprite* bin_ = nullptr;
    eng::Sprite* front_ = nullptr;
};
