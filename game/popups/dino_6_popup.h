#pragma once

#include <array>

#include "popups/ordered_dots.h"
#include "popups/popup_tool_cycle.h"

class Hand_Indication;
class coin_panal;
namespace eng {
class ParticleSystem;
class ProgressTimer;
class Scene;
}  // namespace eng

extern Hand_Indication* Hand_Popup_D6;
extern coin_panal* D6_Popup_Coin;

// The bone surgery of dinosaur 6: eleven tools from the tray, one after the other. The syringe
// numbs the chest, the cotton dipped in the bowl cleans it, the pen draws the cut line and the
// cutter opens it; the heart goes in and is tapped awake; the broken bones are plucked loose,
// taken away and replaced and pinned; the needle stitches the cut and the spray heals the scar.
// Then the popup closes and the treatment goes on.
class Dino_6_Popup : public PopupToolCycle {
  public:
    ENG_CLASS(Dino_6_Popup)
    ENG_CREATE(Dino_6_Popup)
    static eng::Scene* createScene();
    Dino_6_Popup();

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
    void show_hand_hint(int tool) override;

    void Enter_bowl();
    void Heart_Animation();
    void Change_scene();

    eng::Sprite* injectionSpot(int k) const { return injectionSpots_[static_cast<std::size_t>(k)]; }
    eng::Sprite* dettolPatch() const { return dettolPatch_; }
    eng::Sprite* bowlBase() const { return bowlBase_; }
    eng::Sprite* bowlRim() const { return bowlRim_; }
    bool cottonDipped() const { return cotton_dipped; }
    eng::ProgressTimer* drawnLine() const { return drawnLine_; }
    eng::ProgressTimer* guideLine() const { return guideLine_; }
    eng::ProgressTimer* cutLine() const { return cutLine_; }
    const OrderedDots& lineDots() const { return lineDots_; }
    eng::Sprite* heart() const { return heart_; }
    eng::Sprite* bone(int k) const { return bones_[static_cast<std::size_t>(k)]; }
    eng::Sprite* pin(int k) const { return pins_[static_cast<std::size_t>(k)]; }
    eng::Sprite* stitch(int k) const { return stitches_[static_cast<std::size_t>(k)]; }
    eng::Sprite* scar() const { return scar_; }
    eng::ParticleSystem* sprayParticle() const { return sprayParticle_; }
    eng::ParticleSystem* cottonParticle() const { return cottonParticle_; }
    int doneCount() const { return done_count; }

  private:
    void buildTargets() override;
    void toolAction(int tool) override;
    std::optional<eng::Vec2> arrowTarget(int tool) override;
    void onToolEntered(int tool) override;
    void onToolPicked(int tool) override;
    void onToolReleased(int tool) override;

    void Tool1_Action();
    void Tool2_dettol_apply_Action();
    void Tool2_Action();
    void Tool3_Action();
    void Tool4_Action();
    void Tool5_Action();
    void Tool6_Action();
    void Tool7_Action();
    void Tool8_Action();
    void Tool9_Action();
    void Tool10_Action();
    void Tool11_Action();
    void cottonStep();
    void heartTap();

    void inject(int k);
    void patchClean();
    // The end of a line step: the tool home, the next tool in, the tool-complete burst.
    void lineDone(int tool);
    void pluck(int k, bool leftEnd);
    void takeBone(int k);
    void newBone(int k);
    void setPin(int k);
    void stitchUp();
    void allPinsSet();

    std::array<eng::Sprite*, 3> injectionSpots_{};
    eng::Sprite* dettolPatch_ = nullptr;
    eng::Sprite* bowlBase_ = nullptr;
    eng::Sprite* bowlRim_ = nullptr;
    bool cotton_dipped = false;
    eng::ParticleSystem* cottonParticle_ = nullptr;
    eng::ProgressTimer* drawnLine_ = nullptr;
    eng::ProgressTimer* guideLine_ = nullptr;
    OrderedDots lineDots_;
    eng::ProgressTimer* cutLine_ = nullptr;
    eng::Sprite* heart_ = nullptr;
    std::array<eng::Sprite*, 4> bones_{};
    std::array<eng::Sprite*, 7> pins_{};
    std::array<eng::Sprite*, 10> stitches_{};
    int stitch_no = 0;
    eng::ParticleSystem* sprayParticle_ = nullptr;
    eng::Sprite* scar_ = nullptr;
};
