/*
 * Plays the game from outside, one frame at a time, by script commands or for a fixed time. run()
 * hands the commands in order to execute(), which turns them into touches, keys, checks and waits.
 * Time passes only in step(), which runs the director's main loop, counts the frame and asks the
 * frame hook whether to go on. Input is injected between frames, so the commands follow each event
 * with a step() that lets the game run on it. Once the hook has set stopped_, step() does nothing
 * more, so loops that wait for the game must test it too.
 */
#include "runner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "eng/application.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "eng/events.h"
#include "eng/image.h"
#include "eng/png.h"
#include "eng/scene.h"
#include "eng/scene_renderer.h"
#include "eng/view.h"
#include "sprite_finder.h"

namespace headless {

namespace {
eng::Director& director() {
    return eng::Director::instance();
}
}  // namespace

Runner::Runner(const Options& options, Trace& trace) : options_(options), trace_(trace) {}
Runner::~Runner() = default;

// Built on first use and then kept, so a later monkey command goes on with the same generator and
// doesn't start again from the seed.
Monkey& Runner::monkey() {
    if (!monkey_) monkey_ = std::make_unique<Monkey>(*this, options_.seed);
    return *monkey_;
}

double Runner::interval() const {
    return director().animationInterval();
}

// Rounds to the nearest frame: with an interval of 1/60 s, 0.5 s is 30 frames and 0.005 s is none.
int Runner::framesFor(double seconds) const {
    return int(std::llround(seconds / interval()));
}

// stopped_ is tested before each frame, so a hook that returns false on the third frame of
// step(100) leaves out the other 97. That third frame has already been counted in the clock.
void Runner::step(int frames) {
    for (int i = 0; i < frames && !stopped_; ++i) {
        director().mainLoop();
        ++frames_;
        if (watching_) checkStuck();
        if (frameHook_ && !frameHook_()) stopped_ = true;
    }
}

// Restarts the count of input-off frames either way, but a reason already found in stuck_ stays.
void Runner::watchForStuck(bool on) {
    watching_ = on;
    inputOffFrames_ = 0;
}

namespace {
// Counts the actions of the node and its whole subtree, since an action on a deep child also means
// that something is still going on.
int runningActions(eng::Node* node) {
    int n = int(node->numberOfRunningActions());
    for (eng::Node* child : node->children()) n += runningActions(child);
    return n;
}
}  // namespace

// Runs after each watched frame. The first reason found is kept and traced once; after that
// nothing is counted any more.
void Runner::checkStuck() {
    if (!stuck_.empty()) return;
    if (director().eventDispatcher().isEnabled()) {
        inputOffFrames_ = 0;
        return;
    }
    // In the background the game runs no frame and gets no input: that time is not its doing.
    if (inBackground_) return;
    // The current frame is counted before the test: at 1/60 s a frame, 3600 frames make 60 s. With
    // no running scene the action count is 0, so the shorter limit applies.
    const double off = double(++inputOffFrames_) * interval();
    eng::Scene* scene = director().runningScene();
    const int actions = scene ? runningActions(scene) : 0;
    if ((off >= 60 && actions == 0) || off >= 300) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "touches off for %.0f s in %s with %d actions running", off,
                      runningName().c_str(), actions);
        stuck_ = buf;
        trace_.write(now(), "stuck", {{"why", stuck_}, {"scene", runningName()}});
    }
}

std::string Runner::runningName() const {
    eng::Scene* s = director().runningScene();
    return s ? s->displayName() : std::string("(none)");
}

// The layer is taken to be the scene's first child. Its transform is read at the time of the call,
// so the same script point lands elsewhere once the layer has moved. Without a scene or a child
// the point is used as written.
eng::Vec2 Runner::scriptPoint(eng::Vec2 p) const {
    if (!layerPoints_) return p;
    eng::Scene* scene = director().runningScene();
    if (!scene || scene->children().empty()) return p;
    return scene->children().front()->convertToWorldSpace(p);
}

// The screen, or the area a wait-sprite names (its corners read now, as script points).
eng::Rect Runner::waitArea(const Command& cmd) const {
    if (!cmd.area) {
        const eng::Size screen = director().winSize();
        return {0, 0, screen.width, screen.height};
    }
    // The corners may come in any order: (300,200) and (100,50) give origin (100,50) and size 200
    // by 150.
    const eng::Vec2 a = scriptPoint(cmd.a), b = scriptPoint(cmd.b);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// held_ keeps design coordinates, while the event itself goes out in view coordinates when there
// is a view. A move of a finger that isn't held is still injected but doesn't make it held.
void Runner::touch(int phase, eng::Vec2 design, int id) {
    const auto p = static_cast<eng::TouchPhase>(phase);
    if (p == eng::TouchPhase::Ended || p == eng::TouchPhase::Cancelled) {
        held_.erase(id);
    } else if (p == eng::TouchPhase::Began || held_.count(id)) {
        held_[id] = design;
    }
    const eng::View* view = director().view();
    const eng::Vec2 px = view ? view->designToView(design) : design;
    director().eventDispatcher().injectTouch(p, id, px);
}

// Press and release are both injected before the single frame that follows.
void Runner::backKey() {
    director().eventDispatcher().injectKey(eng::KeyCode::Back, true);
    director().eventDispatcher().injectKey(eng::KeyCode::Back, false);
    step();
}

void Runner::background() {
    if (!held_.empty()) {
        // Works on a copy, because touch() erases the cancelled finger from held_ and would
        // invalidate the iterator of this loop.
        const auto fingers = held_;
        for (const auto& [id, at] : fingers) touch(int(eng::TouchPhase::Cancelled), at, id);
        step();
    }
    // As a device does: the game hears of it first, then the host silences the output without
    // touching the sound state the game sees.
    if (auto* app = eng::Application::instance()) app->onBackground();
    eng::Audio::instance().suspendOutput();
    // Set before the step, so checkStuck() already leaves that frame out of its count.
    inBackground_ = true;
    step();
}

// Mirrors background() in reverse: the output is back before the application hears of its return,
// and the flag is cleared before the step so that frame counts as foreground again.
void Runner::foreground() {
    eng::Audio::instance().resumeOutput();
    if (auto* app = eng::Application::instance()) app->onForeground();
    inBackground_ = false;
    step();
}

// Takes one frame for the began, n for the moves and one for the end: 0.5 s at 1/60 s a frame is 1
// + 30 + 1 = 32 frames. Even a drag of 0 s makes one move, so the finger doesn't jump from began
// to ended.
int Runner::drag(eng::Vec2 from, eng::Vec2 to, double seconds) {
    touch(int(eng::TouchPhase::Began), from);
    step();
    const int n = std::max(1, framesFor(seconds));
    for (int k = 1; k <= n; ++k) {
        const float f = float(k) / float(n);
        // The last move uses `to` itself, so float rounding can't leave the finger slightly off
        // the target.
        touch(int(eng::TouchPhase::Moved), k == n ? to : from + (to - from) * f);
        step();
    }
    touch(int(eng::TouchPhase::Ended), to);
    step();
    return kOk;
}

int Runner::fail(const Script& script, const Command& cmd, const std::string& what) {
    std::fprintf(stderr, "%s:%d: %s\n", script.file.c_str(), cmd.line, what.c_str());
    return kCheckFailed;
}

// Plays one command to its end, frames included. Only a failed check gives something other than
// kOk.
int Runner::execute(const Script& script, const Command& cmd) {
    using K = Command::Kind;
    auto at = [&] {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.4f", now());
        return std::string(buf);
    };
    switch (cmd.kind) {
        case K::Wait:
            step(framesFor(cmd.seconds));
            return kOk;
        case K::Tap: {
            const eng::Vec2 at = scriptPoint(cmd.a);
            // Began and ended go into separate frames, so the game sees the finger down for one
            // whole frame.
            touch(int(eng::TouchPhase::Began), at);
            step();
            touch(int(eng::TouchPhase::Ended), at);
            step();
            return kOk;
        }
        case K::Down:
        case K::Move:
        case K::Up: {
            const auto phase = cmd.kind == K::Down   ? eng::TouchPhase::Began
                               : cmd.kind == K::Move ? eng::TouchPhase::Moved
                                                     : eng::TouchPhase::Ended;
            // Uses the default finger 0, the same one as taps and drags. After a Down it stays
            // held over later commands until an Up, or until background() cancels it.
            touch(int(phase), scriptPoint(cmd.a));
            step();
            return kOk;
        }
        case K::Drag:
            return drag(scriptPoint(cmd.a), scriptPoint(cmd.b), cmd.seconds);
        case K::Back:
            backKey();
            return kOk;
        case K::Background:
            background();
            return kOk;
        case K::Foreground:
            foreground();
            return kOk;
        case K::Shot: {
            // A host that shows the frames itself gives no folder for them.
            if (options_.shots.empty()) return kOk;
            const auto path = std::filesystem::path(options_.shots) / (cmd.name + ".png");
            const eng::Image frame = eng::renderFrame();
            // A picture that can't be written is reported on stderr but doesn't fail the run.
            if (!eng::writePng(frame, path.string()))
                std::fprintf(stderr, "%s:%d: shot: cannot write %s\n", script.file.c_str(), cmd.line,
                             path.c_str());
            return kOk;
        }
        case K::ExpectScene:
            if (runningName() != cmd.name)
                return fail(
                    script, cmd,
                    "expect-scene: expected " + cmd.name + ", running " + runningName() + " at t=" + at());
            return kOk;
        case K::WaitScene: {
            // The scene is checked before each step, so one that already runs costs no frame and a
            // time of 0 s is a single check. A limit of 2 frames gives three checks with two steps
            // between them.
            const int limit = framesFor(cmd.seconds);
            for (int i = 0; runningName() != cmd.name && !stopped_; ++i) {
                if (i >= limit)
                    return fail(script, cmd,
                                "wait-scene: " + cmd.name + " not reached, running " + runningName() +
                                    " at t=" + at());
                step();
            }
            return kOk;
        }
        case K::TapSprite: {
            // The centre is read once: the finger comes up where it went down, even if the node
            // moved in the frame between.
            const auto centre = findShownSpriteCentre(cmd.name, cmd.index);
            if (!centre) return fail(script, cmd, "tap-sprite: no shown node drawn with " + cmd.name);
            touch(int(eng::TouchPhase::Began), *centre);
            step();
            touch(int(eng::TouchPhase::Ended), *centre);
            step();
            return kOk;
        }
        case K::DragSprite: {
            // Both ends are looked up before the first touch, so a missing picture fails the
            // command without leaving a finger down.
            const auto from = findShownSpriteCentre(cmd.name, 1);
            if (!from) return fail(script, cmd, "drag-sprite: no shown node drawn with " + cmd.name);
            eng::Vec2 to = scriptPoint(cmd.b);
            if (!cmd.target.empty()) {
                const auto found = findShownSpriteCentre(cmd.target, 1);
                if (!found) return fail(script, cmd, "drag-sprite: no shown node drawn with " + cmd.target);
                to = *found;
            }
            return drag(*from, to, cmd.seconds);
        }
        case K::WaitSprite: {
            const int limit = framesFor(cmd.seconds);
            // The area is worked out anew on each pass, because with layer points its corners move
            // along with the layer.
            for (int i = 0; !findSpriteCentreIn(cmd.name, waitArea(cmd)) && !stopped_; ++i) {
                if (i >= limit)
                    return fail(script, cmd,
                                "wait-sprite: no shown node drawn with " + cmd.name +
                                    (cmd.area ? " in the area" : " on the screen") + " at t=" + at());
                step();
            }
            return kOk;
        }
        case K::TapIfShown: {
            // A popup that may or may not open: its button is tapped once it shows and has come
            // to rest; or a picture that may or may not come by, tapped once it is in the area;
            // nothing is tapped when neither has happened within the time.
            const int limit = framesFor(cmd.seconds);
            // Only the form without an area asks for a node at rest; a picture passing through an
            // area may well be running an action.
            auto find = [&] {
                return cmd.area ? findSpriteCentreIn(cmd.name, waitArea(cmd))
                                : findShownSpriteCentre(cmd.name, 1, true);
            };
            std::optional<eng::Vec2> centre;
            // find() comes first in the condition, so there is one more look after the last step:
            // a limit of 2 frames gives three looks.
            for (int i = 0; !(centre = find()) && i < limit && !stopped_; ++i) step();
            if (!centre) return kOk;
            touch(int(eng::TouchPhase::Began), *centre);
            step();
            touch(int(eng::TouchPhase::Ended), *centre);
            step();
            return kOk;
        }
        case K::DragUntilShown: {
            // Scrolls a list by drags until the picture has come on the screen.
            constexpr int kMostDrags = 10;
            // A default Command has no area, so this is the whole screen.
            const eng::Rect screen = waitArea(Command{});
            // Looks before each drag, so a picture already on the screen costs none, and the tenth
            // drag is still followed by a look.
            for (int drags = 0; !findSpriteCentreIn(cmd.name, screen); ++drags) {
                if (drags == kMostDrags || stopped_)
                    return fail(script, cmd,
                                "drag-until-shown: " + cmd.name + " not on the screen after " +
                                    std::to_string(drags) + " drags at t=" + at());
                drag(scriptPoint(cmd.a), scriptPoint(cmd.b), cmd.seconds);
            }
            return kOk;
        }
        case K::Points:
            // Holds for the commands after this one, until the next Points command.
            layerPoints_ = cmd.layerPoints;
            return kOk;
        case K::Monkey:
        case K::MonkeyIn: {
            trace_.write(now(), "monkey", {{"op", "play"}, {"seconds", cmd.seconds}});
            // The same list goes to play() as its second argument for Monkey, but as its third,
            // with an empty second, for MonkeyIn.
            const bool ok = cmd.kind == K::Monkey ? monkey().play(cmd.seconds, cmd.scenes)
                                                  : monkey().play(cmd.seconds, {}, cmd.scenes);
            trace_.write(now(), "monkey", {{"op", "played"}, {"scene", runningName()}});
            // play() may also return false because the run was stopped, which is no failure of the
            // game.
            if (!ok && !stopped_)
                return fail(script, cmd, "monkey: stuck: " + stuckReason() + " at t=" + at());
            return kOk;
        }
        case K::Recover: {
            trace_.write(now(), "monkey", {{"op", "recover"}, {"seconds", cmd.seconds}});
            if (monkey().recover(cmd.seconds, cmd.scenes, cmd.ways)) {
                trace_.write(now(), "monkey", {{"op", "recovered"}, {"scene", runningName()}});
                return kOk;
            }
            if (stopped_) return kOk;
            // checkStuck() may have set a reason and traced it during the recovery; that one is
            // then kept. Otherwise the reason is made and traced here, with the seconds cut to a
            // whole number (90.5 reads as 90).
            if (stuck_.empty()) {
                stuck_ = "no menu within " + std::to_string(int(cmd.seconds)) +
                         " s of back keys and buttons, " + runningName() + " still running";
                trace_.write(now(), "stuck", {{"why", stuck_}, {"scene", runningName()}});
            }
            return fail(script, cmd, "recover: stuck: " + stuck_ + " at t=" + at());
        }
        case K::Quit:
            return kOk;
    }
    return kOk;
}

// Without a script the game just runs for the seconds of the options. With one, the first command
// that fails ends the run and its code is returned.
int Runner::run(const Script* script) {
    if (!script) {
        step(framesFor(options_.seconds));
        return kOk;
    }
    for (const Command& cmd : script->commands) {
        // Quit is caught here, before execute(), and ends the run as a success whatever commands
        // follow.
        if (cmd.kind == Command::Kind::Quit || stopped_) return kOk;
        const int rc = execute(*script, cmd);
        if (rc != kOk) return rc;
    }
    return kOk;
}

}  // namespace headless
