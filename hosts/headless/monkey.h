#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "eng/math.h"

namespace headless {

class Runner;

// Plays the running scene the way a small child does: bursts of taps anywhere and on what the
// scene shows, short and long drags (some leaving the screen), tools dragged onto targets, two
// fingers, back-key spam, trips to the background and back, and idles. Now and then it takes the
// scene's own way forward (a button, a tool onto its target) so that a run travels through the
// game. Every choice comes from its own generator, seeded by the run's seed: the same seed and
// game give the same play.
class Monkey {
  public:
    Monkey(Runner& runner, uint64_t seed);

    // Plays for `seconds` of the runner's clock, or until one of the scenes in `ends` runs (a
    // dead end such as a screen still to be built); false when the game got stuck (the runner
    // says why) or the run was stopped.
    // With `stayIn`, the play also ends once none of those scenes is on the scene stack (a popup
    // over one of them does not end it), and no back key is pressed: the pause popup it opens
    // would soon take the play away from them.
    bool play(double seconds, const std::vector<std::string>& ends = {},
              const std::vector<std::string>& stayIn = {});

    // Back keys and the scene's buttons until a scene named in `menus` runs; false when none
    // did within `seconds`. A shown picture of `ways` (the scene's exit and next buttons; '*'
    // matches any run of characters) is pressed before any other button, the first in the list
    // first.
    bool recover(double seconds, const std::vector<std::string>& menus,
                 const std::vector<std::string>& ways = {});

    // What the scene shows now, in design coordinates.
    struct Targets {
        std::vector<eng::Vec2> buttons;  // buttons, and pictures drawn as buttons
        std::vector<eng::Vec2> tools;    // tool pictures (thumbs and tools in the hand)
        std::vector<eng::Vec2> aims;     // targets and hit dots
        std::vector<eng::Vec2> others;   // any other picture smaller than half the screen
    };
    static Targets lookAround();

  private:
    void gesture(bool backKeys);
    void tapBurst(const Targets& t);
    void drag(eng::Vec2 from, eng::Vec2 to, double seconds, int finger = 0);
    void rub(eng::Vec2 at, double seconds);
    void wildDrag(const Targets& t);
    void toolOntoTarget(const Targets& t);
    void pressButton(const Targets& t);
    void longPress(const Targets& t);
    void twoFingers(const Targets& t);
    void backSpam();
    void backgroundTrip(const Targets& t);
    void idle();
    void tap(eng::Vec2 at, int finger = 0);

    eng::Vec2 anywhere();
    eng::Vec2 offScreen();
    eng::Vec2 somewhere(const Targets& t);
    eng::Vec2 jitter(eng::Vec2 p, float r);
    const eng::Vec2* pick(const std::vector<eng::Vec2>& from);
    double uniform(double lo, double hi);
    int between(int lo, int hi);
    bool chance(double p);
    void wait(double seconds);

    Runner& runner_;
    std::mt19937_64 rng_;
};

}  // namespace headless
