#include "demo_replay.h"

#include <SDL.h>

#include <cstdio>

#include "eng/director.h"
#include "options.h"
#include "runner.h"
#include "script.h"

namespace desktop {

namespace {

// Beyond this lag the replay stops catching up and takes the present as its new start, so a
// stalled window does not turn into a burst of unwatched frames.
constexpr double kMaxLagSeconds = 0.25;

// Waits until each frame's due time on the wall clock.
class RealTimePacer {
  public:
    explicit RealTimePacer(double interval)
        : frequency_(double(SDL_GetPerformanceFrequency())),
          step_(interval * frequency_),
          due_(double(SDL_GetPerformanceCounter())) {}

    void waitForNextFrame() {
        due_ += step_;
        const double now = double(SDL_GetPerformanceCounter());
        if (due_ > now)
            SDL_Delay(Uint32((due_ - now) * 1000 / frequency_));
        else if (now - due_ > kMaxLagSeconds * frequency_)
            due_ = now;
    }

  private:
    double frequency_;
    double step_;
    double due_;
};

}  // namespace

int replayScript(const std::string& file, headless::Trace& trace, const std::function<bool()>& showFrame) {
    headless::ParseError error;
    const auto script = headless::loadScript(file, error);
    if (!script) {
        std::fprintf(stderr, "%s\n", error.message.c_str());
        return headless::kBadInput;
    }
    const headless::Options options;  // no shot folder: the window shows the frames instead
    headless::Runner runner(options, trace);
    RealTimePacer pacer(eng::Director::instance().animationInterval());
    runner.setFrameHook([&] {
        if (!showFrame()) return false;
        pacer.waitForNextFrame();
        return true;
    });
    return runner.run(&*script);
}

}  // namespace desktop
