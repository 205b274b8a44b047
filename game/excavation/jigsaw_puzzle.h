#pragma once

#include <array>

#include "eng/math.h"
#include "excavation/excavation_scene.h"
#include "excavation/jigsaw_layout_table.h"

namespace eng {
class Scene;
class SkeletonNode;
class Sprite;
}  // namespace eng

// The six-piece jigsaw: the pieces wait in the panel on the right, the dinosaur's silhouette shows
// six numbered targets. A piece dragged onto the target of its own number is placed; anything else
// sends it back to its slot. Six placed pieces give way to the animated dinosaur.
class Jigsaw_puzzle : public ExcavationScene {
  public:
    ENG_CLASS(Jigsaw_puzzle)
    ENG_CREATE(Jigsaw_puzzle)
    Jigsaw_puzzle();
    static eng::Scene* createScene();
    bool init() override;

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

    void Set_Part_Position();
    void Panal_Entry() override;
    void Hide_Parts();

    // Piece in panel slot k, target number n (both 1 to 6).
    eng::Sprite* piece(int slot) const { return pieces_[slot - 1]; }
    eng::Sprite* target(int n) const { return targets_[n - 1]; }
    eng::Sprite* shadow() const { return shadow_; }
    eng::SkeletonNode* dinosaur() const { return dinosaur_; }
    bool locked() const { return lock_ != 0; }
    static constexpr eng::Vec2 kHeldAboveFinger{0, 80};
    static constexpr float kSnapBox = 50;

  protected:
    void startCompletion() override;

  private:
    void showIconAdBottomLeft();
    void addDinosaur();
    void place(int targetNumber);

    int lock_ = 0;
    eng::Sprite* shadow_ = nullptr;
    std::array<eng::Sprite*, kParts> targets_{};
    std::array<eng::Sprite*, kParts> pieces_{};
    JigsawLayout layout_{};
    eng::SkeletonNode* dinosaur_ = nullptr;
    bool held_ = false;
    int heldIndex_ = 1;
};
