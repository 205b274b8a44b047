/*
 * Plays the game through the runner with random touches, back keys and pauses. play repeats
 * gesture, which takes a snapshot of what is drawn with lookAround, draws one move by weight and
 * hands the snapshot on; recover instead heads for a menu with back keys and taps on buttons. The
 * moves send touches to the runner and step it frame by frame. Their chances come from rng_,
 * mostly through the small helpers, so adding, dropping or reordering a single draw changes the
 * rest of the play for a given seed.
 */
#include "monkey.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "eng/assets.h"
#include "eng/button.h"
#include "eng/director.h"
#include "eng/events.h"
#include "eng/node.h"
#include "eng/scene.h"
#include "eng/sprite.h"
#include "runner.h"
#include "sprite_finder.h"

namespace headless {

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Falls back to 1024 x 768 while the director reports no width, so the ranges drawn from it are
// never empty.
eng::Size screen() {
    const eng::Size s = eng::Director::instance().winSize();
    return s.width > 0 ? s : eng::Size(1024, 768);
}

bool onScreen(eng::Vec2 p) {
    const eng::Size s = screen();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

// Gives the picture's name that lookAround sorts by. A node that is neither a button nor a sprite
// gives an empty name and is passed over.
std::string pictureOf(const eng::Node* node, bool& isButton) {
    isButton = false;
    if (const auto* button = dynamic_cast<const eng::Button*>(node)) {
        isButton = true;
        return button->normalImage();
    }
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(node)) return sprite->textureName();
    return {};
}

}  // namespace

// The fixed constant makes this stream differ from that of a like generator seeded with the plain
// seed. Changing it changes the play of every seed.
Monkey::Monkey(Runner& runner, uint64_t seed) : runner_(runner), rng_(seed ^ 0x6d6f6e6b6579ULL) {}

Monkey::Targets Monkey::lookAround() {
    Targets t;
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene) return t;
    const eng::Size s = screen();
    // The size limit: on a 1024 x 768 screen half the area is 393216, so an unrotated picture of
    // 1024 x 400 (409600) is left out as a background would be, and one of 500 x 400 stays.
    const float half = s.width * s.height / 2;
    const auto& catalogue = eng::AssetLocator::instance().catalogue();
    for (const eng::DrawItem& item : eng::collectDrawOrder(scene)) {
        bool isButton = false;
        const std::string picture = pictureOf(item.node, isButton);
        // A node scaled to zero somewhere up its chain shows nothing, so it is no target.
        if (picture.empty() || !noZeroScaleOnChain(item.node)) continue;
        const eng::Size size = item.node->contentSize();
        const eng::Vec2 a = item.nodeToWorld.apply({0, 0});
        const eng::Vec2 b = item.nodeToWorld.apply({size.width, size.height});
        const eng::Vec2 centre = item.nodeToWorld.apply({size.width / 2, size.height / 2});
        // The centre decides whether a picture counts as on screen, since that is the point the
        // moves aim at; one that only pokes in over an edge is dropped.
        if (!onScreen(centre) || std::abs((b.x - a.x) * (b.y - a.y)) > half) continue;
        const eng::CatalogueEntry* row = catalogue.find(picture);
        // A picture without a catalogue row is treated as a plain sprite and ends up in others,
        // unless its node is a button.
        const auto kind = row ? row->kind : eng::AssetKind::Sprite;
        if (isButton || kind == eng::AssetKind::Button) {
            t.buttons.push_back(centre);
        } else if (kind == eng::AssetKind::Tool) {
            t.tools.push_back(centre);
        } else if (kind == eng::AssetKind::Target || kind == eng::AssetKind::Dot) {
            t.aims.push_back(centre);
        } else {
            t.others.push_back(centre);
        }
    }
    return t;
}

double Monkey::uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
}

// Both ends are included, unlike uniform, whose upper end is left out.
int Monkey::between(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
}

bool Monkey::chance(double p) {
    return uniform(0, 1) < p;
}

// Lets at least one frame pass, even when the time rounds down to none, so each wait moves the
// game on.
void Monkey::wait(double seconds) {
    runner_.step(std::max(1, runner_.framesFor(seconds)));
}

eng::Vec2 Monkey::anywhere() {
    const eng::Size s = screen();
    return {float(uniform(0, s.width)), float(uniform(0, s.height))};
}

// Past an edge, or on it: where a finger leaving the screen is last seen.
eng::Vec2 Monkey::offScreen() {
    const eng::Size s = screen();
    // Half the time the point lies exactly on the edge, otherwise 1 to 300 units past it. Only one
    // axis is moved out; the other keeps its place from anywhere.
    const float beyond = chance(0.5) ? 0.0f : float(uniform(1, 300));
    eng::Vec2 p = anywhere();
    switch (between(0, 3)) {
        case 0:
            p.x = -beyond;
            break;
        case 1:
            p.x = s.width + beyond;
            break;
        case 2:
            p.y = -beyond;
            break;
        default:
            p.y = s.height + beyond;
            break;
    }
    return p;
}

eng::Vec2 Monkey::jitter(eng::Vec2 p, float r) {
    // Braces evaluate x before y, which fixes the order of the two draws. The result is not
    // clamped, so a point near an edge may land outside the screen.
    return {p.x + float(uniform(-r, r)), p.y + float(uniform(-r, r))};
}

// The pointer leads into the given list and lives no longer than it. An empty list gives null and
// uses up no random number.
const eng::Vec2* Monkey::pick(const std::vector<eng::Vec2>& from) {
    if (from.empty()) return nullptr;
    return &from[std::size_t(between(0, int(from.size()) - 1))];
}

// A point on something the scene shows, else anywhere.
eng::Vec2 Monkey::somewhere(const Targets& t) {
    const std::array<const std::vector<eng::Vec2>*, 4> lists = {&t.buttons, &t.tools, &t.aims, &t.others};
    // The kind is drawn first and the item second, so a lone tool is as likely to be chosen as
    // thirty other pictures together. If the drawn kind is empty, the point falls anywhere.
    const auto* list = lists[std::size_t(between(0, 3))];
    if (const eng::Vec2* p = pick(*list)) return jitter(*p, 20);
    return anywhere();
}

void Monkey::tap(eng::Vec2 at, int finger) {
    runner_.touch(int(eng::TouchPhase::Began), at, finger);
    wait(kFrame * between(1, 6));
    runner_.touch(int(eng::TouchPhase::Ended), at, finger);
    // Steps once more so that the lift gets a frame of its own before the next touch.
    runner_.step();
}

void Monkey::drag(eng::Vec2 from, eng::Vec2 to, double seconds, int finger) {
    runner_.touch(int(eng::TouchPhase::Began), from, finger);
    runner_.step();
    const int n = std::max(1, runner_.framesFor(seconds));
    // Counts from 1 to n so the last move lands exactly on the goal: with n = 4 the finger is at
    // 0.25, 0.5, 0.75 and 1 of the way.
    for (int k = 1; k <= n; ++k) {
        const float f = float(k) / float(n);
        runner_.touch(int(eng::TouchPhase::Moved), from + (to - from) * f, finger);
        runner_.step();
    }
    runner_.touch(int(eng::TouchPhase::Ended), to, finger);
    runner_.step();
}

// Back and forth over a spot, as a child scrubs with a sponge.
void Monkey::rub(eng::Vec2 at, double seconds) {
    runner_.touch(int(eng::TouchPhase::Began), jitter(at, 30), 0);
    runner_.step();
    const int n = std::max(1, runner_.framesFor(seconds));
    const float reach = float(uniform(10, 80));
    for (int k = 0; k < n; ++k) {
        // At 0.35 radians a frame one sweep from side to side and back takes about 18 frames. The
        // vertical swing is half as wide and 1.7 times as fast, so the path keeps shifting instead
        // of retracing one ellipse.
        const float phase = float(k) * 0.35f;
        runner_.touch(int(eng::TouchPhase::Moved),
                      {at.x + reach * std::sin(phase), at.y + reach * 0.5f * std::cos(phase * 1.7f)}, 0);
        runner_.step();
    }
    runner_.touch(int(eng::TouchPhase::Ended), at, 0);
    runner_.step();
}

void Monkey::tapBurst(const Targets& t) {
    const int taps = between(1, 8);
    // Checks for a stop before each tap, so a burst does not play on after the run has ended.
    for (int i = 0; i < taps && !runner_.stopped(); ++i) {
        tap(chance(0.5) ? anywhere() : somewhere(t));
        if (chance(0.7)) wait(kFrame * between(1, 20));
    }
}

void Monkey::wildDrag(const Targets& t) {
    const eng::Vec2 from = chance(0.5) ? somewhere(t) : anywhere();
    // One drag in four ends off the screen; the rest split evenly, 37.5% each, between something
    // shown and any point.
    eng::Vec2 to = chance(0.25) ? offScreen() : (chance(0.5) ? somewhere(t) : anywhere());
    const double seconds = chance(0.5) ? uniform(0.03, 0.4) : uniform(0.4, 4);
    drag(from, to, seconds);
}

void Monkey::toolOntoTarget(const Targets& t) {
    const eng::Vec2* tool = pick(t.tools);
    if (!tool) return wildDrag(t);
    // With no target in sight the tool goes to some other picture, and with none of those either,
    // anywhere.
    const eng::Vec2* aim = pick(!t.aims.empty() ? t.aims : t.others);
    const eng::Vec2 to = aim ? jitter(*aim, 40) : anywhere();
    const eng::Vec2 from = jitter(*tool, 10);
    // Three times in five the tool is simply dragged and dropped; the rest is the carry with
    // scrubbing below.
    if (!chance(0.4)) return drag(from, to, uniform(0.2, 2));
    // Carried there, then scrubbed about before the finger lifts.
    runner_.touch(int(eng::TouchPhase::Began), from, 0);
    runner_.step();
    const int n = std::max(1, runner_.framesFor(uniform(0.2, 1.5)));
    for (int k = 1; k <= n; ++k) {
        runner_.touch(int(eng::TouchPhase::Moved), from + (to - from) * (float(k) / float(n)), 0);
        runner_.step();
    }
    const int scrubs = runner_.framesFor(uniform(0.5, 4));
    // The scrub circles the goal at 0.3 radians a frame, about 21 frames a turn. Its first point
    // is already a full reach away from the goal, so the finger jumps there.
    const float reach = float(uniform(10, 70));
    for (int k = 0; k < scrubs; ++k) {
        const float phase = float(k) * 0.3f;
        runner_.touch(int(eng::TouchPhase::Moved),
                      {to.x + reach * std::sin(phase), to.y + reach * std::cos(phase)}, 0);
        runner_.step();
    }
    runner_.touch(int(eng::TouchPhase::Ended), to, 0);
    runner_.step();
}

void Monkey::pressButton(const Targets& t) {
    // A small jitter of 6 keeps the tap near the button's centre. Without buttons it becomes a tap
    // on whatever is shown.
    if (const eng::Vec2* b = pick(t.buttons)) return tap(jitter(*b, 6));
    tap(somewhere(t));
}

void Monkey::longPress(const Targets& t) {
    const eng::Vec2 at = chance(0.7) ? somewhere(t) : anywhere();
    runner_.touch(int(eng::TouchPhase::Began), at, 0);
    wait(uniform(0.5, 4));
    runner_.touch(int(eng::TouchPhase::Ended), at, 0);
    runner_.step();
}

// One finger held on something while the other taps or drags; they lift in either order.
void Monkey::twoFingers(const Targets& t) {
    const eng::Vec2 first = somewhere(t);
    runner_.touch(int(eng::TouchPhase::Began), first, 0);
    wait(kFrame * between(1, 30));
    // The second finger is never 0, which is held down already; mostly it is 1, now and then a
    // higher id from 2 to 4.
    const int finger = chance(0.8) ? 1 : between(2, 4);
    if (chance(0.5)) {
        tap(somewhere(t), finger);
    } else {
        const eng::Vec2 from = somewhere(t);
        const eng::Vec2 to = chance(0.2) ? offScreen() : somewhere(t);
        runner_.touch(int(eng::TouchPhase::Began), from, finger);
        runner_.step();
        const int n = std::max(1, runner_.framesFor(uniform(0.1, 2)));
        for (int k = 1; k <= n; ++k) {
            const float f = float(k) / float(n);
            runner_.touch(int(eng::TouchPhase::Moved), from + (to - from) * f, finger);
            // The held finger trembles too.
            if (k % 4 == 0) runner_.touch(int(eng::TouchPhase::Moved), jitter(first, 8), 0);
            runner_.step();
            // Halfway through, the held finger may lift first. With n = 1 the half is 0, which k
            // never equals, so such a short drag has no early lift.
            if (k == n / 2 && chance(0.3)) {
                runner_.touch(int(eng::TouchPhase::Ended), first, 0);
                runner_.step();
            }
        }
        runner_.touch(int(eng::TouchPhase::Ended), to, finger);
        runner_.step();
    }
    // Finger 0 may have been lifted halfway, so the runner is asked whether it is still down. It
    // then lifts at the point the runner holds for it, which may have trembled away from first.
    if (runner_.heldFingers().count(0)) {
        wait(kFrame * between(1, 30));
        runner_.touch(int(eng::TouchPhase::Ended), runner_.heldFingers().at(0), 0);
        runner_.step();
    }
}

void Monkey::backSpam() {
    const int presses = between(1, 6);
    for (int i = 0; i < presses && !runner_.stopped(); ++i) {
        runner_.backKey();
        if (chance(0.6)) wait(kFrame * between(1, 40));
    }
}

// Now and then with a finger still down: the trip cancels it.
void Monkey::backgroundTrip(const Targets& t) {
    if (chance(0.4)) {
        runner_.touch(int(eng::TouchPhase::Began), somewhere(t), 0);
        wait(kFrame * between(1, 20));
    }
    runner_.background();
    // Four trips in five are short, up to 3 seconds; the others last up to 30.
    wait(chance(0.8) ? uniform(0.05, 3) : uniform(3, 30));
    runner_.foreground();
}

void Monkey::idle() {
    wait(chance(0.85) ? uniform(0.05, 2) : uniform(2, 30));
}

void Monkey::gesture(bool backKeys) {
    // One snapshot serves the whole gesture. The scene may change during a burst, so later touches
    // can land where something used to be.
    const Targets t = lookAround();
    // Weights of the moves, in the order of the cases below.
    std::array<double, 10> weights = {20, 14, 16, 10, 7, 6, 8, 3, 3, 11};
    // A weight of 0 means the back-key case is never drawn, and the others keep their proportions:
    // tapBurst goes from 20 in 98 to 20 in 95.
    if (!backKeys) weights[7] = 0;
    std::discrete_distribution<int> which(weights.begin(), weights.end());
    switch (which(rng_)) {
        case 0:
            tapBurst(t);
            break;
        case 1:
            wildDrag(t);
            break;
        case 2:
            toolOntoTarget(t);
            break;
        case 3:
            if (const eng::Vec2* aim = pick(t.aims)) {
                rub(*aim, uniform(0.5, 3));
            } else {
                rub(somewhere(t), uniform(0.3, 2));
            }
            break;
        case 4:
            pressButton(t);
            break;
        case 5:
            longPress(t);
            break;
        case 6:
            twoFingers(t);
            break;
        case 7:
            backSpam();
            break;
        case 8:
            backgroundTrip(t);
            break;
        default:
            idle();
            break;
    }
}

namespace {
bool running(const std::vector<std::string>& scenes) {
    eng::Scene* s = eng::Director::instance().runningScene();
    return s && std::find(scenes.begin(), scenes.end(), s->displayName()) != scenes.end();
}
// Looks through the whole stack and not just the top, so a scene covered by a popup still counts.
bool onStack(const std::vector<std::string>& scenes) {
    const auto& director = eng::Director::instance();
    for (int i = 0; i < director.stackDepth(); ++i) {
        eng::Scene* s = director.sceneAt(i);
        if (s && std::find(scenes.begin(), scenes.end(), s->displayName()) != scenes.end()) return true;
    }
    return false;
}
}  // namespace

bool Monkey::play(double seconds, const std::vector<std::string>& ends,
                  const std::vector<std::string>& stayIn) {
    // The end is kept as a frame count, so the loop compares whole numbers. It is tested between
    // gestures only: one begun just before the end is played out and may overrun it.
    const long long end = runner_.framesFor(runner_.now() + seconds);
    runner_.watchForStuck(true);
    while (runner_.framesFor(runner_.now()) < end && !runner_.stopped() && runner_.stuckReason().empty() &&
           !running(ends) && (stayIn.empty() || onStack(stayIn))) {
        // Back keys are allowed only when the play is not bound to certain scenes.
        gesture(stayIn.empty());
        if (chance(0.5)) wait(uniform(0, 0.6));
    }
    // Lifts whatever is still down, so the next play or recover starts without held fingers. The
    // map is copied because lifting a finger may change the runner's own while it is being walked.
    for (const auto& [id, at] : std::map(runner_.heldFingers()))
        runner_.touch(int(eng::TouchPhase::Ended), at, id);
    runner_.step();
    runner_.watchForStuck(false);
    return runner_.stuckReason().empty() && !runner_.stopped();
}

// Returns true at once, with no key pressed, when a menu is already running. The time is tested
// once per round, and a round waits about 2.5 seconds, so it can run somewhat over.
bool Monkey::recover(double seconds, const std::vector<std::string>& menus,
                     const std::vector<std::string>& ways) {
    const long long end = runner_.framesFor(runner_.now() + seconds);
    auto atMenu = [&] { return running(menus); };
    runner_.watchForStuck(true);
    while (!atMenu() && runner_.framesFor(runner_.now()) < end && !runner_.stopped() &&
           runner_.stuckReason().empty()) {
        runner_.backKey();
        wait(1);
        // The back key may have been enough; without this test the tap below would press something
        // in the menu.
        if (atMenu()) break;
        std::optional<eng::Vec2> way;
        for (const std::string& picture : ways)
            if ((way = findShownSpriteCentre(picture, 1))) break;
        const Targets t = lookAround();
        if (way) {
            tap(*way);
        } else if (const eng::Vec2* b = pick(t.buttons)) {
            tap(*b);
        }
        wait(1.5);
    }
    runner_.watchForStuck(false);
    // Asks the scene once more, so a menu reached in the last round counts even if the time has
    // run out.
    return atMenu();
}

}  // namespace headless
