/*
 * Feeds hand-made SDL events to the desktop's input mapper and checks what reaches the game. Mouse
 * and key events are followed into the harness's record of touches and keys, which is read after a
 * frame step. Window events go through the mapper to the lifecycle, whose effect shows in the
 * application's counters, the audio recorder and the resume callback. The fixture wires these
 * together, and the lifecycle has to exist before the mapper built on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "eng/application.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "eng/scene.h"
#include "eng/testing/harness.h"
#include "input_mapper.h"
#include "lifecycle.h"

namespace {

using eng::TouchPhase;

// Stops its frames in the background, as the game does.
class CountingApp : public eng::Application {
  public:
    bool onLaunched() override { return true; }
    void onBackground() override {
        ++backgrounds;
        eng::Director::instance().stopAnimation();
    }
    void onForeground() override {
        ++foregrounds;
        eng::Director::instance().startAnimation();
    }
    int backgrounds = 0, foregrounds = 0;
};

// Positions are window pixels counted from the top-left corner, as SDL reports them; the mapping
// turns them into view pixels later.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    // SDL sets this to non-zero on the key-downs it generates while a key is held.
    e.key.repeat = repeat;
    return e;
}

SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = Uint8(id);
    return e;
}

struct Seen {
    TouchPhase phase;
    float x, y;
    // Coordinates are compared exactly, which works because the tests pick points that land on
    // whole design coordinates.
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << eng::touchPhaseName(s.phase) << "(" << s.x << ", " << s.y << ")";
}

// A 2048x1536 device whose window was shrunk to 1024x768: one window pixel is two view pixels,
// and a point in the window lands on the same design coordinates as on the device.
class InputMapperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto audio = std::make_unique<eng::RecordingAudioBackend>();
        // The audio singleton owns the backend after the next line; this pointer is kept only to
        // read its counters.
        audio_ = audio.get();
        eng::Audio::instance().setBackend(std::move(audio));
        harness_.runScene(eng::Scene::create());
    }

    // handle() returns false to end the main loop, so an event sent this way must also leave the
    // loop running.
    void send(const SDL_Event& e) { EXPECT_TRUE(input_.handle(e, mapping_)); }

    // Touches that were recorded but not delivered are left out, so the result is what the scene
    // really received, in order.
    std::vector<Seen> touches() const {
        std::vector<Seen> out;
        for (const auto& r : harness_.touches())
            if (r.type == eng::Event::Type::Touch && r.delivered)
                out.push_back({r.phase, r.design.x, r.design.y});
        return out;
    }

    // One entry for each delivered back key event: true for a press, false for a release.
    std::vector<bool> backKeys() const {
        std::vector<bool> out;
        for (const auto& r : harness_.touches())
            if (r.type == eng::Event::Type::Key && r.key == eng::KeyCode::Back && r.delivered)
                out.push_back(r.pressed);
        return out;
    }

    eng::testing::Harness harness_{{.device = {2048, 1536}}};
    eng::RecordingAudioBackend* audio_ = nullptr;
    CountingApp app_;
    int resumes_ = 0;
    // Counts how often the lifecycle reports a return. It is declared before input_, which is
    // built from it; members are constructed in this order.
    desktop::Lifecycle lifecycle_{[this] { ++resumes_; }};
    desktop::InputMapper input_{lifecycle_};
    desktop::WindowMapping mapping_{{2048, 1536}, {1024, 768}};
};

TEST_F(InputMapperTest, LeftButtonIsOneFingerInDesignCoordinates) {
    send(mouseMotion(10, 10));  // hovering is no touch
    // Design y grows upwards while window y grows downwards: window (100, 668) is view (200, 1336)
    // and design (100, 768 - 668) = (100, 100).
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 668));
    // The right button must neither start a second touch here nor end the left button's touch with
    // its release below.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT));
    send(mouseMotion(200, 568));
    send(mouseButton(SDL_MOUSEBUTTONUP, 300, 468, SDL_BUTTON_RIGHT));
    send(mouseButton(SDL_MOUSEBUTTONUP, 300, 468));
    // After the release this is hovering again and must add no move.
    send(mouseMotion(400, 400));
    harness_.step();
    const std::vector<Seen> expected = {
        {TouchPhase::Began, 100, 100}, {TouchPhase::Moved, 200, 200}, {TouchPhase::Ended, 300, 300}};
    EXPECT_EQ(touches(), expected);
    EXPECT_FALSE(input_.fingerDown());
}

TEST_F(InputMapperTest, BackKeysPressAndReleaseOnceEach) {
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        send(key(SDL_KEYDOWN, sym));
        send(key(SDL_KEYDOWN, sym, 1));  // auto-repeat
        send(key(SDL_KEYUP, sym));
    }
    send(key(SDL_KEYDOWN, SDLK_a));
    send(key(SDL_KEYUP, SDLK_RETURN));
    harness_.step();
    // Three keys give three press and release pairs; the repeats, the letter and Return add
    // nothing.
    EXPECT_EQ(backKeys(), (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(InputMapperTest, FocusLossCancelsAHeldFingerAndSendsTheGameAway) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 668));
    // Lets the press arrive in a frame of its own. The move and the focus loss follow without a
    // step between them, yet the record must hold both the move and the cancel, in that order.
    harness_.step();
    send(mouseMotion(150, 618));
    send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(app_.backgrounds, 1);
    EXPECT_EQ(audio_->outputSuspensions(), 1);
    EXPECT_FALSE(input_.fingerDown());
    // The release that follows outside the window belongs to no touch any more.
    send(mouseButton(SDL_MOUSEBUTTONUP, 900, 10));
    harness_.step(3);

    send(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(app_.foregrounds, 1);
    EXPECT_EQ(resumes_, 1);
    harness_.step();
    // The focus event carries no position, so the cancel is expected at the finger's last one,
    // window (150, 618).
    const std::vector<Seen> expected = {
        {TouchPhase::Began, 100, 100}, {TouchPhase::Moved, 150, 150}, {TouchPhase::Cancelled, 150, 150}};
    EXPECT_EQ(touches(), expected);
}

TEST_F(InputMapperTest, MinimiseAndFocusLossTogetherAreOneTripToTheBackground) {
    // SDL can report one trip away through several events. The second one must not count again,
    // nor must the two gains that follow the restore.
    send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    send(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(lifecycle_.inBackground());
    send(windowEvent(SDL_WINDOWEVENT_RESTORED));
    send(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    send(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(app_.backgrounds, 1);
    EXPECT_EQ(app_.foregrounds, 1);
    EXPECT_EQ(resumes_, 1);
    EXPECT_EQ(audio_->outputSuspensions(), 1);
    // Nothing a player did reached the game on the way.
    EXPECT_TRUE(touches().empty());
}

TEST_F(InputMapperTest, ClosingTheWindowEndsTheLoop) {
    // Not sent through send(), which expects the loop to go on.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(input_.handle(quit, mapping_));
}

}  // namespace
