#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "treatment/treatment_frame.h"
#include "treatment/xray_lens.h"

class Hand_Indication;
class WatchLayer;
class coin_panal;
namespace eng {
class ParticleSystem;
class Scene;
}  // namespace eng

// The hint layer and overlay of the running dinosaur 1 treatment.
extern Hand_Indication* Hand_D1;
extern coin_panal* D1_Coin;

// Dinosaur 1 at the clinic, ten tools in ten steps: cotton rubs the dirt away, cream and dressings
// go on four wounds while the watch shows the healing time, four injections, a scanner that opens
// the germ game, eye drops, two portions of food, an X-ray lens that opens the bone puzzle, and a
// last tool on the mended bone that makes the dinosaur happy.
class Dino_Treatment_1 : public TreatmentFrame {
  public:
    ENG_CLASS(Dino_Treatment_1)
    ENG_CREATE(Dino_Treatment_1)
    static eng::Scene* createScene();
    Dino_Treatment_1();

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
    void open_watch_layer();
    void close_watch_layer();
    void visit_bg();
    void Eye_Drop_Fall();

    static constexpr int kTargets = 4;
    eng::Sprite* dirt(int i) const { return Tool1_Dirt[i]; }
    eng::Sprite* wound(int i) const { return wounds_[i]; }
    eng::Sprite* creamMark(int i) const { return creamMarks_[i]; }
    eng::Sprite* dressing(int i) const { return dressings_[i]; }
    eng::Sprite* injectionSpot(int i) const { return injectionSpots_[i]; }
    eng::Sprite* hintMark(int i) const { return hintMarks_[i]; }
    eng::Sprite* eyeDrop() const { return eyeDrop_; }
    eng::ParticleSystem* cottonParticle() const { return cottonParticle_; }
    eng::ParticleSystem* eatingParticle() const { return eatingParticle_; }
    WatchLayer* watch() const { return watch_; }
    const XrayLens& lens() const { return lens_; }

  protected:
    void buildTargets() override;
    void toolAction(int tool) override;
    std::optional<eng::Vec2> arrowTarget(int tool) override;
    void onToolEntered(int tool) override;
    void onToolPicked(int tool) override;
    void onToolReleased(int tool) override;
    void onThumbBack(int tool) override;

  private:
    using Targets = std::array<eng::Sprite*, kTargets + 1>;
    void buildWoundsAndSpots();
    void eat(int tool, eng::Vec2 at, bool restartsEating, std::vector<eng::FiniteTimeAction*> after);
    void Tool9_Hit();
    void Tool10_Hit();

    Targets Tool1_Dirt{};
    eng::ParticleSystem* cottonParticle_ = nullptr;
    Targets wounds_{};
    Targets creamMarks_{};
    Targets dressings_{};
    WatchLayer* watch_ = nullptr;
    Targets injectionSpots_{};
    Targets hintMarks_{};
    eng::Sprite* eyeDrop_ = nullptr;
    eng::ParticleSystem* eatingParticle_ = nullptr;
    XrayLens lens_;
};
