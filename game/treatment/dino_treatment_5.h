#pragma once

#include <array>
#include <optional>

#include "treatment/bin_pieces.h"
#include "treatment/treatment_frame.h"
#include "treatment/wash_pass.h"

class Hand_Indication;
class coin_panal;
namespace eng {
class ParticleSystem;
class Scene;
}  // namespace eng

// The hint layer and overlay of the running dinosaur 5 treatment.
extern Hand_Indication* Hand_D5;
extern coin_panal* D5_Coin;

// Dinosaur 5 at the clinic, ten steps with twelve tools: seven drifting dirt pieces are dragged into
// a bin, four bits plucked off, seven stains sprayed away, then two washes of soap, shower and
// towel, on 19 spots and on 9, and three toys are put on their places; then the dinosaur is happy.
class Dino_Treatment_5 : public TreatmentFrame {
  public:
    ENG_CLASS(Dino_Treatment_5)
    ENG_CREATE(Dino_Treatment_5)
    static eng::Scene* createScene();
    Dino_Treatment_5();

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
    void Tool10_Toy_Action();

    static constexpr int kTools = 12;
    static constexpr int kPieces = 7;
    static constexpr int kPluckBits = 4;
    static constexpr int kSprayDirt = 7;
    static constexpr int kSpotsA = 19;
    static constexpr int kSpotsB = 9;

    const BinPieces& bins() const { return bins_; }
    eng::Sprite* pluckBit(int k) const { return pluck_bits[k]; }
    eng::Sprite* sprayDirt(int k) const { return spray_dirt[k]; }
    const WashPass& passA() const { return pass_a; }
    const WashPass& passB() const { return pass_b; }
    eng::Sprite* mudOverlay(int pass) const { return pass == 1 ? mud_overlay_1 : mud_overlay_2; }
    eng::ParticleSystem* sprayParticle() const { return spray_particle; }
    eng::ParticleSystem* soapParticle() const { return soap_particle; }
    eng::ParticleSystem* showerParticle(int pass) const {
        return pass == 1 ? shower_particle_1 : shower_particle_2;
    }

  protected:
    void buildTargets() override;
    void toolAction(int tool) override;
    std::optional<eng::Vec2> arrowTarget(int tool) override;
    void onToolEntered(int tool) override;
    void onToolEntering(int tool, float delay) override;
    void onToolLeaving(int tool, float delay) override;
    void onToolPicked(int tool) override;
    void onToolReleased(int tool) override;
    bool pickBeforeThumbs() override;
    eng::Sprite* chosenDragged(int tool) override;

  private:
    void TreatmentEnd();

    BinPieces bins_;
    std::array<eng::Sprite*, kPluckBits + 1> pluck_bits{};
    std::array<eng::Sprite*, kSprayDirt + 1> spray_dirt{};
    WashPass pass_a;
    WashPass pass_b;
    eng::Sprite* mud_overlay_1 = nullptr;
    eng::Sprite* mud_overlay_2 = nullptr;
    eng::ParticleSystem* spray_particle = nullptr;
    eng::ParticleSystem* soap_particle = nullptr;
    eng::ParticleSystem* shower_particle_1 = nullptr;
    eng::ParticleSystem* shower_particle_2 = nullptr;
};
