#pragma once

#include <array>
#include <optional>

#include "treatment/dustbin.h"
#include "treatment/scratch_off.h"
#include "treatment/treatment_frame.h"
#include "treatment/wash_pass.h"

class Hand_Indication;
class coin_panal;
namespace eng {
class ParticleSystem;
class Scene;
}  // namespace eng

// The hint layer and overlay of the running dinosaur 11 treatment.
extern Hand_Indication* Hand_D11;
extern coin_panal* D11_Coin;

// Dinosaur 11 in the bath tub, thirteen steps with fifteen tools: a container gathers eight bits
// of litter and tips them into a dustbin, tweezers pluck three bits, a trimmer shaves a patch of
// hair along the finger, a spray cleans five wandering stains, soap, shower and towel wash 19
// spots, shampoo goes over the head, a second soap, shower and towel wash the same spots again,
// three toys are put on their places and food makes the dinosaur happy.
class Dino_Treatment_11 : public TreatmentFrame {
  public:
    ENG_CLASS(Dino_Treatment_11)
    ENG_CREATE(Dino_Treatment_11)
    static eng::Scene* createScene();
    Dino_Treatment_11();

    static constexpr int kTools = 15;
    static constexpr int kLitter = 8;
    static constexpr int kPluckBits = 3;
    static constexpr int kStains = 5;
    static constexpr int kTrimBoxes = 25;
    static constexpr int kSpots = 19;

    void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
    void show_hand_hint(int tool) override;

    void Tool1_Action();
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
    void Tool12_Toy_Action();
    void Tool15_Action();
    void Enter_Dustbin();
    void Exit_Dustbin();
    void change_parent_Dust(int k);

    eng::Sprite* litter(int k) const { return litter_[k]; }
    const Dustbin& dustbin() const { return dustbin_; }
    eng::Sprite* pluckBit(int k) const { return pluck_bits[k]; }
    const ScratchOff& hair() const { return hair_; }
    eng::Sprite* stain(int k) const { return stains_[k]; }
    const WashPass& passA() const { return pass_a; }
    const WashPass& passB() const { return pass_b; }
    eng::Sprite* mudOverlay() const { return mud_overlay; }
    eng::ParticleSystem* hairParticle() const { return hair_particle; }
    eng::ParticleSystem* sprayParticle() const { return spray_particle; }
    eng::ParticleSystem* soapParticle() const { return soap_particle; }
    eng::ParticleSystem* shampooParticle() const { return shampoo_particle; }
    eng::ParticleSystem* eatingParticle() const { return eating_particle; }

  protected:
    void buildTargets() override;
    void toolAction(int tool) override;
    std::optional<eng::Vec2> arrowTarget(int tool) override;
    void onToolEntering(int tool, float delay) override;
    void onToolPicked(int tool) override;
    void onToolReleased(int tool) override;

  private:
    void buildParticles();
    void buildItems();
    // The container takes its load over the bin, and the bin leaves with it.
    void emptyTheContainer();
    void finishTrimming();
    // The tool and tray leave after `exitDelay`; `wait` s later the next tool comes through the gate.
    void leaveThenGate(int tool, float exitDelay, float wait, int next);
    // The usual end of a bar tool's step: out with the tool and the bar, the next tool 1 s later.
    std::function<void()> washStepEnd(int tool);
    void TreatmentEnd();

    std::array<eng::Sprite*, kLitter + 1> litter_{};
    Dustbin dustbin_;
    std::array<eng::Sprite*, kPluckBits + 1> pluck_bits{};
    ScratchOff hair_;
    eng::Vec2 trim_point;
    eng::Vec2 last_trim_point;
    std::array<eng::Sprite*, kStains + 1> stains_{};
    WashPass pass_a;
    WashPass pass_b;
    eng::Sprite* mud_overlay = nullptr;
    eng::ParticleSystem* hair_particle = nullptr;
    eng::ParticleSystem* spray_particle = nullptr;
    eng::ParticleSystem* soap_particle = nullptr;
    eng::ParticleSystem* shower_particle_1 = nullptr;
    eng::ParticleSystem* shower_particle_2 = nullptr;
    eng::ParticleSystem* shampoo_particle = nullptr;
    eng::ParticleSystem* eating_particle = nullptr;
};
