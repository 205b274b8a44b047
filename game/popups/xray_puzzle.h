#pragma once

#include <array>

#include "popups/clinic_popup.h"

class Hand_Indication;
class coin_panal;
namespace eng {
class Scene;
}

extern Hand_Indication* Hand_D1_Xray;
extern coin_panal* D1_Xray;
extern Hand_Indication* Hand_D4_Xray;
extern coin_panal* s;

// What one X-ray jigsaw shows and where its pieces go.
struct XrayPuzzleValues {
    static constexpr int kMaxPieces = 4;

    PopupLook look;
    int pieces;
    const char* brokenBone;
    eng::Vec2 bonePosition;
    const char* piecePicture;  // %d: the piece number
    const char* mendedBone;
    // Each placement but the last passes the overlay's ad gate, and no piece can be picked until
    // the gate has let the game go on.
    bool gated;
    std::array<eng::Vec2, kMaxPieces + 1> targets;  // entry 0 unused
    std::array<eng::Vec2, kMaxPieces + 1> homes;
};

// The pieces of an X-ray picture grow in beside a broken bone; the child drags each onto its place
// in the panel. Once all are in, the pieces vanish, the bone shows mended, and the popup ends.
class XrayPuzzlePopup : public ClinicPopup {
  public:
    static constexpr float kLift = 100;
    static constexpr float kSnapBox = 20;

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

    void Hide_Parts();
    void view_complete();

    eng::Sprite* piece(int k) const { return pieces_[static_cast<std::size_t>(k)]; }
    eng::Sprite* target(int k) const { return targets_[static_cast<std::size_t>(k)]; }
    eng::Sprite* bone() const { return bone_; }
    int placedCount() const { return placed_count; }

  protected:
    explicit XrayPuzzlePopup(const XrayPuzzleValues& values) : ClinicPopup(values.look), values_(values) {}
    void buildGame() override;

  private:
    void place(int j);

    const XrayPuzzleValues& values_;
    int placement_lock = 0;
    eng::Sprite* bone_ = nullptr;
    std::array<eng::Sprite*, XrayPuzzleValues::kMaxPieces + 1> pieces_{};
    std::array<eng::Sprite*, XrayPuzzleValues::kMaxPieces + 1> targets_{};
    int selected_piece = 0;
    bool dragging = false;
    int placed_count = 0;
};

// The X-ray jigsaw of dinosaur 1: three pieces, with the ad gate between placements.
class Dino_1_Xray_Puzzle : public XrayPuzzlePopup {
  public:
    ENG_CLASS(Dino_1_Xray_Puzzle)
    ENG_CREATE(Dino_1_Xray_Puzzle)
    static eng::Scene* createScene();
    Dino_1_Xray_Puzzle();
};

// The X-ray jigsaw of dinosaurs 4 and 13: four pieces over a dark backdrop, no ad gate.
class Dino_4_Xray_Puzzle : public XrayPuzzlePopup {
  public:
    ENG_CLASS(Dino_4_Xray_Puzzle)
    ENG_CREATE(Dino_4_Xray_Puzzle)
    static eng::Scene* createScene();
    Dino_4_Xray_Puzzle();
};
