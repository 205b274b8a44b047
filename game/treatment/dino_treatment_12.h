#pragma once

#include <array>
#include <optional>

#include "treatment/xray_tool_scene.h"

class Hand_Indication;
class WatchLayer;
class coin_panal;
namespace eng {
class ParticleSystem;
class Scene;
}  // namespace eng

// The hint layer and overlay of the running dinosaur 12 treatment.
extern Hand_Indication* Hand_D12;
extern coin_panal* D12_Coin;

// Dinosaur 12 at the clinic, eight tools that slide in from the left one at a time: two pairs of
// tweezers pluck dirt bits off and lay them on the tray, a towel and a spray clean the dirt, the
// stitching tool opens the stitching game once for each of three wounds, a dropper treats the
// stitched wounds and bandages cover them while the watch shows the healing time, and the X-ray
// tool finds two broken bones, each opening its own bolt-fixing game.
class Dino_Treatment_12 : public XrayToolScene {
  public:
    ENG_CLASS(Dino_Treatment_12)
    ENG_CREATE(Dino_Treatment_12)
    static eng::Scene* createScene();
    Dino_Treatment_12();
    bool init() override;

    static constexpr int kFirstBits = 10;
    static constexpr int kSecondBits = 6;
    static constexpr int kSpraySpots = 4;
    static constexpr int kWounds = 3;
    static constexpr int kAreas = 2;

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

    eng::Sprite* firstBit(int k) const { return first_bits[k]; }
    eng::Sprite* secondBit(int k) const { return second_bits[k]; }
    eng::Sprite* towelDirt() const { return towel_dirt; }
    eng::Sprite* spraySpot(int k) const { return spray_spots[k]; }
    eng::Sprite* wound(int k) const { return wounds[k]; }
    eng::Sprite* bandage(int k) const { return bandages[k]; }
    eng::ParticleSystem* sprayParticle() const { return spray_particle; }
    eng::ParticleSystem* dustParticle() const { return dust_particle; }
    eng::ParticleSystem* dropParticle() const { return drop_particle; }
    WatchLayer* watch() const { return watch_; }

  protected:
    void buildTargets() override;
    void toolAction(int tool) override;
    std::optional<eng::Vec2> arrowTarget(int tool) override;
    void onToolPicked(int tool) override;
    void onToolReleased(int tool) override;

  private:
    using Wounds = std::array<eng::Sprite*, kWounds + 1>;
    void buildWoundsAndBits();
    // The plucked bits leave with the tray.
    template <std::size_t N>
    void sendAwayWithTheTray(const std::array<eng::Sprite*, N>& bits);
    void afterStitch(int wound);
    void afterPopup(int area);
    void TreatmentEnd();

    std::array<eng::Sprite*, kFirstBits + 1> first_bits{};
    std::array<eng::Sprite*, kSecondBits + 1> second_bits{};
    eng::Sprite* towel_dirt = nullptr;
    eng::ParticleSystem* dust_particle = nullptr;
    std::array<eng::Sprite*, kSpraySpots + 1> spray_spots{};
    eng::ParticleSystem* spray_particle = nullptr;
    Wounds wounds{};
    eng::ParticleSystem* drop_particle = nullptr;
    Wounds bandages{};
    WatchLayer* watch_ = nullptr;
};
