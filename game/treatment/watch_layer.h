#pragma once

#include <cstdint>
#include <functional>

#include "eng/layer.h"

namespace eng {
class Button;
class Sprite;
}  // namespace eng

// A clock that shows the child that healing takes time. It sits at scale 0 (unseen and
// untouchable) until opened; while it shows, its full-screen blocker takes every touch that falls
// on it, so nothing below can be touched.
class WatchLayer : public eng::Layer {
  public:
    ENG_CLASS(WatchLayer)
    ENG_CREATE(WatchLayer)
    bool init() override;

    // Grows in after 1 s (on screen at 1.5 s); the big hand then turns once in 7 s with the clock
    // ticking, and `afterTurn` runs at 8.5 s.
    void open(std::function<void()> afterTurn);
    // Shrinks away in 0.2 s and stops the ticking; the layer stays, at scale 0.
    void close();

    eng::Button* blocker() const { return blocker_; }
    eng::Sprite* bigHand() const { return bigHand_; }
    eng::Sprite* smallHand() const { return smallHand_; }

  private:
    eng::Button* blocker_ = nullptr;
    eng::Sprite* face_ = nullptr;
    eng::Sprite* bigHand_ = nullptr;
    eng::Sprite* smallHand_ = nullptr;
    eng::Sprite* dot_ = nullptr;
    uint32_t clock_sfx_id = 0;
};
