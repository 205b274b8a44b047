#pragma once

#include <SDL.h>

#include "eng/math.h"
#include "lifecycle.h"
#include "window_mapping.h"

namespace desktop {

// Turns window events into what a device would send the game: the left mouse button is finger 0,
// Escape, Backspace and the Android back key are the back key, and minimising or losing focus
// sends the game to the background.
class InputMapper {
  public:
    explicit InputMapper(Lifecycle& lifecycle) : lifecycle_(lifecycle) {}

    // Handles one event; false when the window asks to close.
    bool handle(const SDL_Event& event, const WindowMapping& mapping);
    bool fingerDown() const { return pressed_; }

  private:
    void handleWindowEvent(const SDL_WindowEvent& event);
    // A held finger ends as cancelled, so nothing stays grabbed while the window is away.
    void cancelFinger();

    Lifecycle& lifecycle_;
    bool pressed_ = false;
    eng::Vec2 last_;
};

}  // namespace desktop
