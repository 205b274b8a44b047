#pragma once

#include <array>
#include <optional>

#include "treatment/treatment_frame.h"
#include "treatment/xray_lens.h"

class Hand_Indication;
class coin_panal;
namespace eng {
class ParticleSystem;
class Scene;
}  // namespace eng

// The hint layer and overlay of the running dinosaur 13 treatment.
extern Hand_Indication* Hand_D13;
extern coin_panal* D13_Coin;

// Dinosaur 13, the last one, at the clinic, eight tools in eight steps: a spray over five dirt
// spots, a syringe on five marks, a second spray over the dirt under the marks, a dust tool that
// opens the dust-plucking game, food, an X-ray scanner whose lens opens the bone puzzle, a patch
// where the X-ray mark faded, and eye drops; then the dinosaur is happy. No dinosaur comes after
// it, so its end opens none.
class Dino_Treatment_13 : public TreatmentFrame {
  public:
    ENG_CLASS(Dino_Treatment_13)
    ENG_CREATE(Dino_Treatment_13)
    static eng::Scene* createScene();
    Dino_Treatment_13();

    static constexpr int kSpots = 5;

    void Tool1_Action();
    void Tool2_Action();
    void Tool3_Action();
    void Tool4_Action();
    void Tool5_Action();
    void Tool6_Action();
    void Tool7_Action();
    void Tool8_Action();
    void Spray_Animation();
    void visit_bg_xray();
    void Eye_Drop_Fall();
    void show_hand_hint(int tool) override;

    eng::Sprite* step1Spot(int k) const { return step1_spots[k]; }
    eng::Sprite* injectionMark(int k) const { return marks_[k]; }
    eng::Sprite* injectionRing(int k) const { return rings_[k]; }
    eng::Sprite* step3Spot(int k) const { return step3_spots[k]; }
    eng::Sprite* patchMark() const { return patch_mark; }
    eng::Sprite* drop() const { return drop_; }
    eng::ParticleSystem* sprayMist1() const { return spray_mist_1; }
    eng::ParticleSystem* sprayMist2() const { return spray_mist_2; }
    eng::ParticleSystem* eatingParticle() const { return eating_particle; }
    const XrayLens& lens() const { return lens_; }

  protected:
    void buildTargets() override;
    void toolAction(int tool) override;
    std::optional<eng::Vec2> arrowTarget(int tool) override;
    void onToolEntered(int tool) override;
    void onToolPicked(int tool) override;
    void onToolReleased(int tool) override;

  private:
    using Spots = std::array<eng::Sprite*, kSpots + 1>;
    void TreatmentEnd();

    Spots step1_spots{};
    Spots marks_{};
    Spots rings_{};
    Spots step3_spots{};
    eng::ParticleSystem* spray_mist_1 = nullptr;
    eng::ParticleSystem* spray_mist_2 = nullptr;
    eng::ParticleSystem* eating_particle = nullptr;
    XrayLens lens_;
    eng::Sprite* patch_mark = nullptr;
    eng::Sprite* drop_ = nullptr;
    // Spray rubs of step 1 over the whole scene, for its log.
    int temp_counter = 0;
};
