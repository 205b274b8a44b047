#pragma once

#include <array>
#include <optional>

#include "treatment/treatment_frame.h"
#include "treatment/xray_frame.h"

class Hand_Indication;
class WatchLayer;
class coin_panal;
namespace eng {
class ParticleSystem;
class Scene;
}  // namespace eng

// The hint layer and overlay of the running dinosaur 10 treatment.
extern Hand_Indication* Hand_D10;
extern coin_panal* D10_Coin;

// Dinosaur 10 at the clinic, eight tools that slide in from the left one at a time, without a
// tray: tweezers pluck a bit off, a towel and a spray clean the dirt, blood is collected from four
// places and a dropper treats them, a needle stitches four wounds and bandages cover them while
// the watch shows the healing time, and the X-ray tool finds the broken wing bone and opens its
// repair popup.
class Dino_Treatment_10 : public TreatmentFrame {
  public:
    ENG_CLASS(Dino_Treatment_10)
    ENG_CREATE(Dino_Treatment_10)
    static eng::Scene* createScene();
    Dino_Treatment_10();

    static constexpr int kSpots = 4;
    static constexpr int kTowelSpots = 2;
    static constexpr int kStitchesPerWound = 3;

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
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
    void open_watch_layer();
    void close_watch_layer();

    eng::Sprite* pluckBit() const { return pluck_bit[1]; }
    eng::Sprite* towelDirt(int i) const { return towel_dirt[i]; }
    eng::Sprite* sprayDirt(int i) const { return spray_dirt[i]; }
    eng::Sprite* bloodPatch(int i) const { return blood_patches[i]; }
    eng::Sprite* wound(int i) const { return wounds[i]; }
    eng::Sprite* stitch(int wound, int k) const { return stitches[wound][k]; }
    eng::Sprite* bandage(int i) const { return bandages[i]; }
    eng::ParticleSystem* sprayParticle() const { return spray_particle; }
    eng::ParticleSystem* dustParticle() const { return dust_particle; }
    eng::ParticleSystem* dropParticle() const { return drop_particle; }
    WatchLayer* watch() const { return watch_; }
    const XrayFrame& xray() const { return xray_; }

  protected:
    void buildTargets() override;
    void toolAction(int tool) override;
    std::optional<eng::Vec2> arrowTarget(int tool) override;
    void onToolPicked(int tool) override;
    void onToolReleased(int tool) override;

  private:
    using Places = std::array<eng::Sprite*, kSpots + 1>;
    void buildPlaces();
    // Once the tool's last place is treated: it leaves after 1 s and the next tool comes 2 s later.
    void stepEndAfterHit(int tool);
    void afterPopup();
    void tidyUp();
    void TreatmentEnd();

    // A table of one, so that it is plucked like the bits of other scenes.
    std::array<eng::Sprite*, 2> pluck_bit{};
    std::array<eng::Sprite*, kTowelSpots + 1> towel_dirt{};
    eng::ParticleSystem* dust_particle = nullptr;
    Places spray_dirt{};
    eng::ParticleSystem* spray_particle = nullptr;
    Places blood_patches{};
    eng::ParticleSystem* drop_particle = nullptr;
    std::array<std::array<eng::Sprite*, kStitchesPerWound + 1>, kSpots + 1> stitches{};
    Places wounds{};
    Places bandages{};
    WatchLayer* watch_ = nullptr;
    XrayFrame xray_;
};
