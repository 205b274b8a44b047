#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "eng/math.h"
#include "eng/renderer.h"
#include "window_mapping.h"

namespace desktop {

// The game's window: opened at the view's size, resizable, showing the framebuffer stretched
// over the whole client area. The game always renders at the view's size; the stretch to a
// resized window is left to SDL, as a device's display would scale it.
class Window {
  public:
    // Null, with one log line, when no window can be opened.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows one frame; the framebuffer holds premultiplied pixels composed over opaque black.
    void present(const eng::Framebuffer& frame);
    // How window coordinates map to the view's pixels right now.
    WindowMapping mapping() const;
    bool isMinimized() const;
    bool hasVsync() const { return vsync_; }

  private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;  // view size, also the texture's
    bool vsync_ = false;
};

}  // namespace desktop
