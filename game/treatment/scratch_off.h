#pragma once

#include <span>
#include <vector>

#include "eng/math.h"
#include "eng/ref.h"

namespace eng {
class Node;
class RenderTexture;
class Sprite;
}  // namespace eng

// A picture shown through a full-screen canvas and erased along the finger's path by stamps that
// cut holes in it; hidden hit boxes over the picture measure how much of it the tool has passed.
class ScratchOff {
  public:
    ScratchOff() = default;
    ScratchOff(const ScratchOff&) = delete;
    ScratchOff& operator=(const ScratchOff&) = delete;
    // Releases the stamps of the last drawing move.
    ~ScratchOff();

    struct Layout {
        const char* picture;
        eng::Vec2 pictureAt;
        int pictureZ;
        int canvasZ;
        std::span<const eng::Vec2> boxes;
        int boxZ;
        // Where the stamps fall relative to the finger: the tool's tip during the drag.
        eng::Vec2 stampShift;
    };

    // Adds the hidden picture, the canvas with the picture drawn into it once, and the hidden boxes.
    void build(eng::Node* layer, const Layout& layout);

    // Erases along the segment from `point` back towards `previous`, one stamp per unit of its
    // length. A move of 1 unit or less erases nothing and keeps the last move's stamps.
    void erase(eng::Vec2 point, eng::Vec2 previous);
    // The first box still to do whose box meets `tip`, now done: its number from 1, or 0.
    int count(const eng::Rect& tip);
    // The rest of the picture vanishes at once.
    void clear();

    eng::Sprite* picture() const { return picture_; }
    eng::RenderTexture* canvas() const { return canvas_; }
    eng::Sprite* box(int k) const { return boxes_[static_cast<std::size_t>(k - 1)]; }
    int boxCount() const { return static_cast<int>(boxes_.size()); }
    std::size_t liveStamps() const { return stamps_.size(); }

  private:
    eng::Sprite* picture_ = nullptr;
    eng::RenderTexture* canvas_ = nullptr;
    std::vector<eng::Sprite*> boxes_;
    // The stamps of the last drawing move, each held by one reference.
    eng::RefVector<eng::Sprite> stamps_;
    eng::Vec2 stampShift_;
};
