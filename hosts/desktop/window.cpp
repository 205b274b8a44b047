#include "window.h"

#include <algorithm>

#include "eng/log.h"

namespace desktop {
namespace {

// The window's size: the frame's, scaled down with its shape kept until it fits the screen's
// usable area (a little room left for the title bar). The frame itself keeps its size and the
// window shows it stretched.
SDL_Point fittedSize(int width, int height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {width, height};
    const double room = std::max(1, usable.h - 40);
    const double s = std::min({1.0, double(usable.w) / width, room / height});
    return {std::max(1, int(width * s)), std::max(1, int(height * s))};
}

}  // namespace

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height) {
    std::unique_ptr<Window> w(new Window);
    w->width_ = width;
    w->height_ = height;
    const SDL_Point size = fittedSize(width, height);
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                  size.y, SDL_WINDOW_RESIZABLE);
    if (!w->window_) {
        eng::logTagged("desktop", "cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        eng::logTagged("desktop", "cannot draw into the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0)
        w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Bilinear stretching when the window is resized.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // RGBA32 is the byte order R, G, B, A in memory, the engine's pixel layout.
    w->texture_ =
        SDL_CreateTexture(w->renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!w->texture_) {
        eng::logTagged("desktop", "cannot create the frame texture: %s", SDL_GetError());
        return nullptr;
    }
    // The frame is already composed over black, so its colour bytes are what the screen shows.
    SDL_SetTextureBlendMode(w->texture_, SDL_BLENDMODE_NONE);
    return w;
}

Window::~Window() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void Window::present(const eng::Framebuffer& frame) {
    if (frame.width() == width_ && frame.height() == height_)
        SDL_UpdateTexture(texture_, nullptr, frame.color().data(), width_ * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

WindowMapping Window::mapping() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {{float(width_), float(height_)}, {float(w), float(h)}};
}

bool Window::isMinimized() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

}  // namespace desktop
