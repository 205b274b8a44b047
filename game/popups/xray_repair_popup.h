#pragma once

#include <array>

#include "popups/bolt_screw.h"
#include "popups/popup_tool_cycle.h"

class Hand_Indication;
class coin_panal;
namespace eng {
class Layer;
class Scene;
}  // namespace eng

extern Hand_Indication* Hand_D10_Xray;
extern coin_panal* D10_Xray;

// Dinosaur 10's broken wing under the X-ray, mended in three stages. A tap on the turning hint opens
// the jigsaw: the child drags three X-ray pieces onto their places and the bone shows mended. Then
// the pin tool puts a pin on each of two spots, and the screwdriver drives four bolts. The overlay's
// ad gate comes before each tool and before the popup ends.
class Dino_10_Xray_Puzzle : public PopupToolCycle {
  public:
    ENG_CLASS(Dino_10_Xray_Puzzle)
    ENG_CREATE(Dino_10_Xray_Puzzle)
    static eng::Scene* createScene();
    Dino_10_Xray_Puzzle();

    static constexpr int kPieces = 3;
    static constexpr int kPins = 2;
    // A dragged piece hangs this far above the finger and lands within this of its place.
    static constexpr float kLift = 110;
    static constexpr float kSnapBox = 20;

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

    void jigsaw_open();
    void Hide_Parts();
    void view_complete();
    void Tool1_Action();
    void Tool2_Action();
    void change_scene();

    eng::Sprite* wingBone() const { return wing_bone; }
    eng::Sprite* xrayHint() const { return xray_hint; }
    eng::Layer* jigsaw() const { return jigsaw_; }
    eng::Sprite* bone() const { return bone_; }
    eng::Sprite* piece(int k) const { return pieces_[static_cast<std::size_t>(k)]; }
    eng::Sprite* target(int k) const { return targets_[static_cast<std::size_t>(k)]; }
    eng::Sprite* pin(int k) const { return pins_[static_cast<std::size_t>(k)]; }
    eng::Sprite* bolt(int k) const { return bolts_.bolt(k); }
    int placedCount() const { return placed_count; }

  protected:
    void buildTargets() override;
    void toolAction(int tool) override;
    std::optional<eng::Vec2> arrowTarget(int tool) override;
    void scanPicks() override;

  private:
    void buildJigsaw();
    bool pickPiece(int k);
    void dragPiece();
    void place(int j);
    // After 1 s on the layer, the ad gate, then `next`.
    void gateAfterASecond(std::function<void()> next);

    eng::Sprite* wing_bone = nullptr;
    eng::Sprite* xray_hint = nullptr;
    eng::Layer* jigsaw_ = nullptr;
    eng::Sprite* bone_ = nullptr;
    std::array<eng::Sprite*, kPieces + 1> pieces_{};
    std::array<eng::Sprite*, kPieces + 1> targets_{};
    std::array<eng::Sprite*, kPins + 1> pins_{};
    BoltScrew bolts_;
    int selected_piece = 0;
    int placed_count = 0;
};
