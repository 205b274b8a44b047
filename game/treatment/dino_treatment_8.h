#pragma once

#include <array>
#include <optional>

#include "treatment/bin_pieces.h"
#include "treatment/treatment_frame.h"

class Hand_Indication;
class coin_panal;
namespace eng {
class ParticleSystem;
class Scene;
}  // namespace eng

// The hint layer and overlay of the running dinosaur 8 treatment.
extern Hand_Indication* Hand_D8;
extern coin_panal* D8_Coin;

// Dinosaur 8 at the clinic, eight tools in eight steps: nine dirt pieces are dragged into the bin,
// three bits plucked off, a tool opens the germ game, five spots are injected and then sprayed
// clean, blood is taken at three wounds, each wound is stitched in its own stitching game, and a
// last tool opens the dust game; when it closes the dinosaur is happy.
class Dino_Treatment_8 : public TreatmentFrame {
  public:
    ENG_CLASS(Dino_Treatment_8)
    ENG_CREATE(Dino_Treatment_8)
    static eng::Scene* createScene();
    Dino_Treatment_8();

    static constexpr int kPieces = 9;
    static constexpr int kWounds = 3;
    static constexpr int kSkinSpots = 5;

    void show_hand_hint(int tool) override;

    void Tool1_Action();
    void Tool2_Action();
    void Tool3_Action();
    void Tool4_Action();
    void Tool5_Action();
    void Tool6_Action();
    void Tool7_Action();
    void Tool8_Action();

    eng::Sprite* binPiece(int k) const { return bins_.piece(k); }
    eng::Sprite* pluckBit(int a) const { return pluck_bits[a]; }
    eng::Sprite* shotMark(int b) const { return shot_marks[b]; }
    eng::Sprite* hintMark(int b) const { return hint_marks[b]; }
    eng::Sprite* sprayDirt(int b) const { return spray_dirt[b]; }
    eng::Sprite* bloodPatch(int a) const { return blood_patches[a]; }
    eng::Sprite* wound(int a) const { return wounds_[a]; }
    eng::ParticleSystem* sprayParticle() const { return spray_particle; }

  protected:
    void buildTargets() override;
    void toolAction(int tool) override;
    std::optional<eng::Vec2> arrowTarget(int tool) override;
    void onToolEntered(int tool) override;
    void onToolLeaving(int tool, float delay) override;
    void onToolPicked(int tool) override;
    void onToolReleased(int tool) override;
    eng::Sprite* chosenDragged(int tool) override;
    bool pickBeforeThumbs() override;

  private:
    using Wounds = std::array<eng::Sprite*, kWounds + 1>;
    using SkinSpots = std::array<eng::Sprite*, kSkinSpots + 1>;
    // The step's tool leaves, and `wait` later the ad gate lets the next tool in.
    void leaveThenGate(int tool, float exitDelay, float wait);
    void TreatmentEnd();

    BinPieces bins_;
    Wounds wounds_{};
    Wounds blood_patches{};
    Wounds pluck_bits{};
    SkinSpots spray_dirt{};
    SkinSpots shot_marks{};
    SkinSpots hint_marks{};
    eng::ParticleSystem* spray_particle = nullptr;
};
