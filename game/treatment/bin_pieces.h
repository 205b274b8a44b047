#pragma once

#include <optional>
#include <string>
#include <vector>

#include "eng/math.h"
#include "treatment/frame_settings.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// How the dirt pieces of a bin step lie, move and fall. The child drags each piece itself onto the
// bin's opening, where the parked hitDot waits; a piece that meets it falls into the bin.
struct BinSpec {
    // Z-orders at rest, in the finger, falling into the bin, and back home after a missed drop.
    int restZ;
    int heldZ;
    int fallingZ;
    int missedZ;
    // How long the pick guard stays busy after a drop; 0 leaves it as it is.
    float dropGuard;
    // Only a piece in view can be picked (a binned piece is hidden).
    bool visibleOnly;
    // The drop hides the hand hint too.
    bool dropHidesHand;
    // A binned piece is parked far away once it has fallen.
    bool parkedAfterFall;
    // Pieces drift about their homes until they are first picked.
    bool wander;
    // Where the hand and the arrow point, where a hit piece is put before it falls, and the
    // tool-complete particle after each drop.
    eng::Vec2 mouth;
    eng::Vec2 drop;
    eng::Vec2 particleAt;
};

// The bin as tool 1: the pieces are dragged themselves while the tip stays on the bin's opening,
// and its thumb is only a picture that is never picked; the tray stays hidden for it.
constexpr ToolSpec binTool(eng::Vec2 home, eng::Vec2 hint, const char* thumbFile, const char* useFile) {
    return {.home = home,
            .lift = 110,
            .tip = {},
            .thumbAtPick = ThumbAtPick::Keep,
            .release = ToolReturn::ByScene,
            .rest = {},
            .trayShown = false,
            .barTool = false,
            .hint = hint,
            .dragged = DraggedSprite::Chosen,
            .tipStays = true,
            .thumbPicks = false,
            .thumbFile = thumbFile,
            .useFile = useFile};
}

// The pieces of one bin step, counted from 1, and the one picked last.
class BinPieces {
  public:
    explicit BinPieces(const BinSpec& values) : spec_(values) {}

    // Adds piece number count() + 1 on `home`, drifting there when its values say so.
    void add(eng::Node* layer, const std::string& file, eng::Vec2 home);

    const BinSpec& values() const { return spec_; }
    int count() const { return static_cast<int>(pieces_.size()); }
    eng::Sprite* piece(int k) const { return pieces_[static_cast<std::size_t>(k - 1)]; }
    eng::Vec2 home(int k) const { return homes_[static_cast<std::size_t>(k - 1)]; }
    // The piece picked last, 0 before the first pick.
    int current() const { return current_; }
    eng::Sprite* currentPiece() const { return current_ > 0 ? piece(current_) : nullptr; }
    void setCurrent(int k) { current_ = k; }

    // The first piece still to bin whose box holds `point`, 0 when none does.
    int pieceAt(eng::Vec2 point) const;
    // The home of the first piece still to bin.
    std::optional<eng::Vec2> nextHome() const;
    // The pieces binned so far.
    int binned() const;

  private:
    void startWander(int k);

    const BinSpec& spec_;
    std::vector<eng::Sprite*> pieces_;
    std::vector<eng::Vec2> homes_;
    int current_ = 0;
};
