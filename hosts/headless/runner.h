#pragma once

#include <functional>
#include <string>

#include "options.h"
#include "script.h"
#include "trace.h"

namespace headless {

// Exit codes of the runner.
enum Exit { kOk = 0, kBadInput = 2, kCheckFailed = 3, kEngineError = 4 };

// Plays a script (or a fixed number of seconds) against the running game, frame by frame.
class Runner {
  public:
    Runner(const Options& options, Trace& trace) : options_(options), trace_(trace) {}

    // The runner's clock: frames stepped times the frame interval. It keeps counting while the
    // game has stopped its animation.
    double now() const { return double(frames_) * interval(); }
    int run(const Script* script);

    // Called after every frame the runner steps, e.g. to show it in a window and wait for its
    // time; returning false ends the run there (the remaining commands are skipped, exit ok).
    void setFrameHook(std::function<bool()> hook) { frameHook_ = std::move(hook); }

  private:
    int execute(const Script& script, const Command& cmd);
    void step(int frames = 1);
    double interval() const;
    int framesFor(double seconds) const;
    void touch(int phase, eng::Vec2 design);
    int drag(eng::Vec2 from, eng::Vec2 to, double seconds);
    int fail(const Script& script, const Command& cmd, const std::string& what);
    std::string runningName() const;
    // A point of the script in design coordinates: as written, or from the running scene's layer.
    eng::Vec2 scriptPoint(eng::Vec2 p) const;
    eng::Rect waitArea(const Command& cmd) const;

    const Options& options_;
    Trace& trace_;
    long long frames_ = 0;
    std::function<bool()> frameHook_;
    bool stopped_ = false;
    bool layerPoints_ = false;
};

}  // namespace headless
