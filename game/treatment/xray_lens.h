#pragma once

#include <initializer_list>
#include <vector>

#include "eng/math.h"

namespace eng {
class ClippingNode;
class Node;
class RenderTexture;
class Sprite;
}  // namespace eng

// A scanner whose window shows a hidden X-ray picture: the picture is drawn once into a
// full-screen texture that shows only through the window, wherever the tool carrying the window
// is dragged.
class XrayLens {
  public:
    struct Picture {
        const char* file;
        eng::Vec2 at;
    };

    // The window goes on `tool` at `windowAt` (in the tool's space), hidden; the clipping node goes
    // on `layer` at z 10; the picture sprites on `layer` at z 2, hidden.
    void build(eng::Node* layer, eng::Sprite* tool, const char* windowFile, eng::Vec2 windowAt,
               std::initializer_list<Picture> pictures);

    // At a pick of the tool: the window shows, and the picture is drawn the first time.
    void showWindow();
    void hideWindow();
    // Draws the hidden picture sprites into the texture.
    void drawPicture();
    bool isDrawn() const { return drawn_; }

    eng::Sprite* window() const { return window_; }
    eng::ClippingNode* clip() const { return clip_; }
    eng::RenderTexture* picture() const { return picture_; }
    const std::vector<eng::Sprite*>& pictureSprites() const { return sprites_; }

  private:
    eng::Sprite* window_ = nullptr;
    eng::ClippingNode* clip_ = nullptr;
    eng::RenderTexture* picture_ = nullptr;
    std::vector<eng::Sprite*> sprites_;
    bool drawn_ = false;
};
