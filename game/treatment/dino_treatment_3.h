#pragma once

#include <array>
#include <optional>

#include "treatment/treatment_frame.h"

class Hand_Indication;
class coin_panal;
namespace eng {
class ParticleSystem;
class Scene;
}  // namespace eng

// The hint layer and overlay of the running dinosaur 3 treatment.
extern Hand_Indication* Hand_D3;
extern coin_panal* D3_Coin;

// Dinosaur 3 at the clinic, nine tools in nine steps: a germ detector that opens the germ game,
// a spray over three wounds, cotton over five dirt spots, blood collected from the wounds, three
// stitches on each, four injections, a towel over one dirty patch, a dust detector dragged by its
// thumb that opens the dust game, and the food that makes the dinosaur happy.
class Dino_Treatment_3 : public TreatmentFrame {
  public:
    ENG_CLASS(Dino_Treatment_3)
    ENG_CREATE(Dino_Treatment_3)
    static eng::Scene* createScene();
    Dino_Treatment_3();

    static constexpr int kWounds = 3;
    static constexpr int kDirtSpots = 5;
    static constexpr int kInjections = 4;
    static constexpr int kStitchesPerWound = 3;

    void Tool1_Action();
    void Tool2_Action();
    void Tool3_Action();
    void Tool4_Action();
    void Tool5_Action();
    void Tool6_Action();
    void Tool7_Action();
    void Tool8_Action();
    void Tool9_Action();

    eng::Sprite* woundSpot(int k) const { return wound_spots[k]; }
    eng::Sprite* dirtSpot(int k) const { return dirt_spots[k]; }
    eng::Sprite* bloodMark(int k) const { return blood_marks[k]; }
    eng::Sprite* stitch(int wound, int k) const { return stitches[wound][k]; }
    eng::Sprite* injectionHint(int k) const { return injection_hints[k]; }
    eng::Sprite* injectionSpot(int k) const { return injection_spots[k]; }
    eng::Sprite* towelSpot() const { return towel_spot[1]; }
    eng::ParticleSystem* sprayParticle() const { return spray_particle; }
    eng::ParticleSystem* cottonParticle() const { return cotton_particle; }
    eng::ParticleSystem* dustParticle() const { return dust_particle; }

  protected:
    void buildTargets() override;
    void toolAction(int tool) override;
    std::optional<eng::Vec2> arrowTarget(int tool) override;
    void onToolPicked(int tool) override;
    void onToolReleased(int tool) override;

  private:
    void buildSpots();
    void buildStitches();
    void stitchWound(int wound);
    void showInjectionHints();
    void TreatmentEnd();

    std::array<eng::Sprite*, kWounds + 1> wound_spots{};
    eng::ParticleSystem* spray_particle = nullptr;
    eng::ParticleSystem* cotton_particle = nullptr;
    std::array<eng::Sprite*, kDirtSpots + 1> dirt_spots{};
    std::array<eng::Sprite*, kWounds + 1> blood_marks{};
    std::array<std::array<eng::Sprite*, kStitchesPerWound + 1>, kWounds + 1> stitches{};
    std::array<eng::Sprite*, kInjections + 1> injection_hints{};
    std::array<eng::Sprite*, kInjections + 1> injection_spots{};
    // A table of one, so that it rubs like the other spots.
    std::array<eng::Sprite*, 2> towel_spot{};
    eng::ParticleSystem* dust_particle = nullptr;
};
