#pragma once

#include <array>

#include "eng/math.h"
#include "excavation/excavation_scene.h"
#include "excavation/part_spot_table.h"

namespace eng {
class ClippingNode;
class RenderTexture;
class Scene;
class Sprite;
}  // namespace eng

// The magnifier game: the six parts lie hidden at their spots. Through the lens of the dragged
// magnifier the player sees a second picture of the ground with the parts not yet found; a part
// under the lens is found, rises, shows itself and flies into the panel.
class Level_4_Magnify_glass : public ExcavationScene {
  public:
    ENG_CLASS(Level_4_Magnify_glass)
    ENG_CREATE(Level_4_Magnify_glass)
    Level_4_Magnify_glass();
    static eng::Scene* createScene();
    bool init() override;

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

    void Panal_Entry() override;
    void Set_Position();
    // Draws the revealed ground and the parts not yet found into the lens picture.
    void visit_bg();
    void check_complete();

    eng::Sprite* magnifier() const { return magnifier_; }
    eng::Sprite* lens() const { return lens_; }
    eng::Sprite* rays() const { return rays_; }
    eng::Sprite* hitDot() const { return hitDot_; }
    eng::Sprite* part(int k) const { return parts_[k - 1]; }
    eng::ClippingNode* lensView() const { return lensView_; }
    eng::RenderTexture* lensPicture() const { return lensPicture_; }
    eng::Vec2 spot(int k) const { return spots_[k - 1]; }

    static constexpr eng::Vec2 kMagnifierHome{512, 384};
    // From the finger to the magnifier and to the point the lens examines.
    static constexpr eng::Vec2 kMagnifierOffset{-95, 53};
    static constexpr eng::Vec2 kLensPointOffset{-140, 53};

  protected:
    void completionBegins() override;

  private:
    // The first part not yet found, in part order, under the examined point; 0 when none.
    int partUnderLens() const;
    void find(int k);
    void clearLensPicture();

    eng::Sprite* revealedGround_ = nullptr;
    std::array<eng::Sprite*, kParts> parts_{};
    eng::Sprite* magnifier_ = nullptr;
    eng::Sprite* lens_ = nullptr;
    eng::Sprite* hitDot_ = nullptr;
    eng::Sprite* rays_ = nullptr;
    eng::ClippingNode* lensView_ = nullptr;
    eng::RenderTexture* lensPicture_ = nullptr;
    PartSpots spots_{};
    bool held_ = false;
};
