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

// The hint layer and overlay of the running dinosaur 2 treatment.
extern Hand_Indication* Hand_D2;
extern coin_panal* D2_Coin;

// Dinosaur 2 at the clinic, six tools in six steps: five dirt pieces are dragged into a bin, four
// spots are plucked off, four rubbed away with cotton, four creamed, the food is eaten, and a
// detector finds the dust, which opens the dust-plucking game; when it closes the dinosaur is happy.
class Dino_Treatment_2 : public TreatmentFrame {
  public:
    ENG_CLASS(Dino_Treatment_2)
    ENG_CREATE(Dino_Treatment_2)
    static eng::Scene* createScene();
    Dino_Treatment_2();

    void show_hand_hint(int tool) override;

    void Tool1_Action();
    void Tool2_Action();
    void Tool3_Action();
    void Tool4_Action();
    void Tool5_Action();
    void Tool6_Action();

    static constexpr int kPieces = 5;
    static constexpr int kSpots = 4;
    eng::Sprite* binPiece(int k) const { return bins_.piece(k); }
    eng::Sprite* pluckSpot(int k) const { return pluck_spots[k]; }
    eng::Sprite* rubSpot(int k) const { return rub_spots[k]; }
    eng::Sprite* creamSpot(int k) const { return cream_spots[k]; }
    eng::Sprite* creamBlob(int k) const { return cream_blobs[k]; }
    eng::ParticleSystem* cottonParticle() const { return cotton_particle; }
    eng::ParticleSystem* eatParticle() const { return eat_particle; }

  protected:
    void buildTargets() override;
    void toolAction(int tool) override;
    std::optional<eng::Vec2> arrowTarget(int tool) override;
    void onToolEntered(int tool) override;
    void onToolPicked(int tool) override;
    void onToolReleased(int tool) override;
    eng::Sprite* chosenDragged(int tool) override;
    bool pickBeforeThumbs() override;

  private:
    using Spots = std::array<eng::Sprite*, kSpots + 1>;
    void binStepEnd();
    void TreatmentEnd();

    BinPieces bins_;
    Spots pluck_spots{};
    Spots rub_spots{};
    Spots cream_spots{};
    Spots cream_blobs{};
    eng::ParticleSystem* eat_particle = nullptr;
    eng::ParticleSystem* cotton_particle = nullptr;
};
