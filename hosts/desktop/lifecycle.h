#pragma once

#include <functional>

namespace desktop {

// The game going to the background and back. The application's handlers decide what stops (they
// stop the animation); around them the host silences and restores the sound output, and on the
// way back it forgets the time that passed so the frames resume without catching up.
class Lifecycle {
  public:
    explicit Lifecycle(std::function<void()> onResume = {}) : onResume_(std::move(onResume)) {}

    // Both are idempotent: a minimise followed by a focus loss sends the game away once.
    void toBackground();
    void toForeground();
    bool inBackground() const { return background_; }

  private:
    std::function<void()> onResume_;
    bool background_ = false;
};

}  // namespace desktop
