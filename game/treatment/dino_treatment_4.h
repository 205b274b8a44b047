#pragma once

#include <array>
#include <optional>

#include "treatment/scratch_off.h"
#include "treatment/treatment_frame.h"
#include "treatment/xray_lens.h"

class Hand_Indication;
class coin_panal;
namespace eng {
class ParticleSystem;
class Scene;
}  // namespace eng

// The hint layer and overlay of the running dinosaur 4 treatment.
extern Hand_Indication* Hand_D4;
extern coin_panal* D4_Coin;

// Dinosaur 4 at the clinic, eight tools in eight steps: a spray over five dirt spots, a trimmer
// that shaves a patch of hair along the finger, cotton dipped in a bowl and rubbed over five
// spots, a second spray over five more, an X-ray scanner whose lens opens the bone puzzle, a tool
// set down where the mark was, and two portions of food that make the dinosaur happy.
class Dino_Treatment_4 : public TreatmentFrame {
  public:
    ENG_CLASS(Dino_Treatment_4)
    ENG_CREATE(Dino_Treatment_4)
    static eng::Scene* createScene();
    Dino_Treatment_4();

    static constexpr int kSpots = 5;
    static constexpr int kHairBoxes = 49;
    // The trimmer's step ends when this many boxes are counted.
    static constexpr int kHairThreshold = 48;

    void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;

    void Tool1_Action();
    void Tool2_Action();
    void Tool3_dettol_apply_Action();
    void Tool3_Action();
    void Tool4_Action();
    void Tool5_Action();
    void Tool6_Action();
    void Tool7_Action();
    void Tool8_Action();
    void Spray_Animation();
    void Enter_bowl();
    void visit_bg_xray();
    void show_hand_hint(int tool) override;

    eng::Sprite* step1Spot(int k) const { return step1_spots[k]; }
    eng::Sprite* step3Spot(int k) const { return step3_spots[k]; }
    eng::Sprite* step4Spot(int k) const { return step4_spots[k]; }
    const ScratchOff& hair() const { return hair_; }
    bool cottonSoaked() const { return cotton_soaked; }
    eng::Sprite* bowlDown() const { return bowl_down; }
    eng::Sprite* bowlUp() const { return bowl_up; }
    const XrayLens& lens() const { return lens_; }
    eng::Sprite* xrayMark() const { return xray_mark; }
    eng::ParticleSystem* sprayParticle1() const { return spray_particle_1; }
    eng::ParticleSystem* sprayParticle4() const { return spray_particle_4; }
    eng::ParticleSystem* hairParticle() const { return hair_particle; }
    eng::ParticleSystem* cottonParticle() const { return cotton_particle; }
    eng::ParticleSystem* eatParticle() const { return eat_particle; }

  protected:
    void buildTargets() override;
    void toolAction(int tool) override;
    std::optional<eng::Vec2> arrowTarget(int tool) override;
    void onToolEntered(int tool) override;
    void onToolPicked(int tool) override;
    void onToolReleased(int tool) override;
    void onThumbBack(int tool) override;

  private:
    using Spots = std::array<eng::Sprite*, kSpots + 1>;
    void buildParticles();
    // The cotton dips into the dettol until soaked, then wipes with its particle under the finger.
    void cottonAction();
    void buildSpots();
    void finishTrimming();
    void eat(int tool, eng::Vec2 at, std::vector<eng::FiniteTimeAction*> meal);
    void TreatmentEnd();

    Spots step1_spots{};
    Spots step3_spots{};
    Spots step4_spots{};
    ScratchOff hair_;
    eng::Vec2 stroke_point;
    eng::Vec2 stroke_prev_point;
    bool cotton_soaked = false;
    eng::Sprite* bowl_down = nullptr;
    eng::Sprite* bowl_up = nullptr;
    XrayLens lens_;
    eng::Sprite* xray_mark = nullptr;
    eng::ParticleSystem* spray_particle_1 = nullptr;
    eng::ParticleSystem* spray_particle_4 = nullptr;
    eng::ParticleSystem* hair_particle = nullptr;
    eng::ParticleSystem* cotton_particle = nullptr;
    eng::ParticleSystem* eat_particle = nullptr;
    // Spray rubs of step 1 over the whole scene, for its log.
    int temp_counter = 0;
};
