/*
 * Feeds SDL events to the engine's event dispatcher as one touch and a back key. pressed_ tracks
 * the touch from Began to Ended or Cancelled, and last_ keeps its latest view position. Window
 * events go to the shared Lifecycle, after any held touch has been cancelled.
 */
#include "input_mapper.h"

#include "eng/director.h"
#include "eng/events.h"

namespace desktop {

namespace {

constexpr int kFinger = 0;

eng::EventDispatcher& dispatcher() {
    return eng::Director::instance().eventDispatcher();
}

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

}  // namespace

bool InputMapper::handle(const SDL_Event& event, const WindowMapping& mapping) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            // A second press before the release is ignored, so one touch never gets two Began
            // phases.
            if (event.button.button != SDL_BUTTON_LEFT || pressed_) break;
            pressed_ = true;
            last_ = mapping.toView({float(event.button.x), float(event.button.y)});
            dispatcher().injectTouch(eng::TouchPhase::Began, kFinger, last_);
            break;
        case SDL_MOUSEMOTION:
            if (!pressed_) break;
            last_ = mapping.toView({float(event.motion.x), float(event.motion.y)});
            dispatcher().injectTouch(eng::TouchPhase::Moved, kFinger, last_);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release that comes after cancelFinger() finds pressed_ false and is dropped, so a
            // cancelled touch does not also end.
            if (event.button.button != SDL_BUTTON_LEFT || !pressed_) break;
            pressed_ = false;
            last_ = mapping.toView({float(event.button.x), float(event.button.y)});
            dispatcher().injectTouch(eng::TouchPhase::Ended, kFinger, last_);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped: holding the key gives the game one press.
            if (!isBackKey(event.key.keysym.sym) || event.key.repeat) break;
            dispatcher().injectKey(eng::KeyCode::Back, event.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        default:
            break;
    }
    return true;
}

void InputMapper::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelFinger();
            lifecycle_.toBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            lifecycle_.toForeground();
            break;
        default:
            break;
    }
}

void InputMapper::cancelFinger() {
    if (!pressed_) return;
    pressed_ = false;
    // Window events carry no pointer position, so the touch is cancelled where it was last seen.
    dispatcher().injectTouch(eng::TouchPhase::Cancelled, kFinger, last_);
}

}  // namespace desktop
