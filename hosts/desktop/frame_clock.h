#pragma once

#include <SDL.h>

namespace desktop {

// Wall-clock seconds between laps, from SDL's high-resolution counter.
class FrameClock {
  public:
    FrameClock() : last_(SDL_GetPerformanceCounter()), frequency_(double(SDL_GetPerformanceFrequency())) {}

    // Seconds since the previous lap (or restart).
    double lap() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = double(now - last_) / frequency_;
        last_ = now;
        return seconds;
    }
    void restart() { last_ = SDL_GetPerformanceCounter(); }

  private:
    Uint64 last_;
    double frequency_;
};

}  // namespace desktop
