#pragma once

#include <array>

#include "eng/math.h"
#include "excavation/excavation_scene.h"
#include "excavation/part_spot_table.h"

namespace eng {
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace eng

// The digging game: six cracks on the ground hide the dinosaur's parts. Dragging the pickaxe onto a
// crack strikes it five times; a hole opens, the part grows out of it and flies into the panel.
class Level_1_Digging : public ExcavationScene {
  public:
    ENG_CLASS(Level_1_Digging)
    ENG_CREATE(Level_1_Digging)
    Level_1_Digging();
    static eng::Scene* createScene();
    bool init() override;

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

    void Panal_Entry() override;
    void Set_Position();
    void Show_Hint();
    void Hide_Hint();
    void complete_part_find();

    eng::Sprite* pickaxe() const { return pickaxe_; }
    eng::Sprite* hitDot() const { return hitDot_; }
    eng::Sprite* mark() const { return mark_; }
    eng::Sprite* crack(int spot) const { return cracks_[spot - 1]; }
    eng::Sprite* part(int spot) const { return parts_[spot - 1]; }
    eng::Sprite* hole(int spot) const { return holes_[spot - 1]; }
    eng::Vec2 spot(int k) const { return spots_[k - 1]; }
    static constexpr eng::Vec2 kPickaxeHome{954.59f, 272.4f};
    static constexpr eng::Vec2 kHitDotOffset{-45, 140};

  private:
    // The first still-buried crack, in spot order, under the pickaxe's head; 0 when none.
    int crackUnderHead() const;
    void strike(int spot);
    void blow(int spot);

    eng::Sprite* upperGround_ = nullptr;
    std::array<eng::Sprite*, kParts> cracks_{};
    eng::Sprite* pickaxe_ = nullptr;
    std::array<eng::Sprite*, kParts> parts_{};
    std::array<eng::Sprite*, kParts> holes_{};
    eng::Sprite* hitDot_ = nullptr;
    eng::Sprite* mark_ = nullptr;
    PartSpots spots_{};
    eng::ParticleSystem* dust_ = nullptr;
    bool held_ = false;
    int hintIndex_ = 1;
};
