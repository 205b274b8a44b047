#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "monkey.h"
#include "options.h"
#include "script.h"
#include "trace.h"

namespace headless {

// Exit codes of the runner.
enum Exit { kOk = 0, kBadInput = 2, kCheckFailed = 3, kEngineError = 4 };

// Plays a script (or a fixed number of seconds) against the running game, frame by frame.
class Runner {
  public:
    Runner(const Options& options, Trace& trace);
    ~Runner();

    // The runner's clock: frames stepped times the frame interval. It keeps counting while the
    // game has stopped its animation.
    double now() const { return double(frames_) * interval(); }
    int run(const Script* script);

    // Called after every frame the runner steps, e.g. to show it in a window and wait for its
    // time; returning false ends the run there (the remaining commands are skipped, exit ok).
    void setFrameHook(std::function<bool()> hook) { frameHook_ = std::move(hook); }

    // What a script command (or the monkey) plays the game with.
    void step(int frames = 1);
    int framesFor(double seconds) const;
    // One event of finger `id`. A finger counts as held from its began until its end or cancel,
    // whether the game took the events or dropped them.
    void touch(int phase, eng::Vec2 design, int id = 0);
    void backKey();
    // Going to the background cancels every held finger first (delivered in one frame of its
    // own), then the application hears of it and the output is silenced.
    void background();
    void foreground();
    bool stopped() const { return stopped_; }
    bool inBackground() const { return inBackground_; }
    // Held fingers and where each was last.
    const std::map<int, eng::Vec2>& heldFingers() const { return held_; }

    // While watched, input switched off for a minute with no action running anywhere in the
    // running scene (or for five minutes whatever runs) is a stuck game: a "stuck" event goes to
    // the trace and stuckReason() tells why.
    void watchForStuck(bool on);
    const std::string& stuckReason() const { return stuck_; }
    Trace& trace() { return trace_; }
    const Options& options() const { return options_; }

  private:
    int execute(const Script& script, const Command& cmd);
    double interval() const;
    void checkStuck();
    Monkey& monkey();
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
    bool inBackground_ = false;
    std::map<int, eng::Vec2> held_;
    bool watching_ = false;
    long long inputOffFrames_ = 0;  // foreground frames in a row with input off
    std::string stuck_;
    std::unique_ptr<Monkey> monkey_;  // one generator for the whole run
};

}  // namespace headless
