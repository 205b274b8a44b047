#pragma once

namespace desktop {

// Turns wall-clock time into fixed frame steps of the animation interval. Time builds up in an
// accumulator; each displayed frame runs the whole steps it holds, at most kMaxSteps, and time
// beyond that is dropped so a stall (a dragged window, a debugger) never turns into a burst of
// catch-up frames.
class FramePacer {
  public:
    static constexpr int kMaxSteps = 5;

    explicit FramePacer(double interval) : interval_(interval > 0 ? interval : 1.0 / 60.0) {}

    void setInterval(double interval);
    double interval() const { return interval_; }
    // Adds `elapsed` seconds and returns how many steps to run now.
    int advance(double elapsed);
    // Forgets the time gathered so far (after the game comes back from the background).
    void reset() { accumulated_ = 0; }
    // Seconds until the next step is due.
    double untilNextStep() const { return interval_ - accumulated_; }

  private:
    double interval_;
    double accumulated_ = 0;
};

}  // namespace desktop
