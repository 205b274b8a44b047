#pragma once

#include <optional>

#include "treatment/dustbin.h"
#include "treatment/reading_counter.h"
#include "treatment/treatment_frame.h"
#include "treatment/wash_pass.h"

class Hand_Indication;
class coin_panal;
namespace eng {
class ParticleSystem;
class Scene;
}  // namespace eng

// The hint layer and overlay of the running dinosaur 7 treatment.
extern Hand_Indication* Hand_D7;
extern coin_panal* D7_Coin;

// Dinosaur 7 at the clinic with a cold, nine tools in nine steps: a swab rubs the runny nose clean
// and flies into a dustbin, a reading tool at the mouth counts to 100 on a big display, a spray and
// a steam machine take two patches of dirt away, soap, shower and towel wash the body, a
// stethoscope listens at the chest while the heartbeat shows, and food makes the dinosaur happy.
class Dino_Treatment_7 : public TreatmentFrame {
  public:
    ENG_CLASS(Dino_Treatment_7)
    ENG_CREATE(Dino_Treatment_7)
    static eng::Scene* createScene();
    Dino_Treatment_7();

    void Tool1_Action();
    void Tool2_Action();
    void Tool3_Action();
    void Tool4_Action();
    void Tool5_Action();
    void Tool6_Action();
    void Tool7_Action();
    void Tool8_Action();
    void Tool9_Action();
    void Enter_Dustbin();
    void Exit_Dustbin();
    void Stethoscope_Animation();

    eng::Sprite* noseDirt() const { return nose_dirt; }
    const Dustbin& dustbin() const { return dustbin_; }
    eng::Sprite* binnedSwab() const { return binned_swab; }
    const ReadingCounter& reading() const { return reading_; }
    eng::Sprite* sprayDirt() const { return spray_dirt; }
    eng::Sprite* steamDirt() const { return steam_dirt; }
    eng::Sprite* washDirt() const { return wash_dirt; }
    eng::Sprite* stethoscopeDisplay() const { return stethoscope_display; }
    eng::ParticleSystem* sprayParticle() const { return spray_particle; }
    eng::ParticleSystem* steamParticle() const { return steam_particle; }
    const WashPass& wash() const { return wash_; }
    eng::ParticleSystem* soapParticle() const { return soap_particle; }
    eng::ParticleSystem* showerParticle() const { return shower_particle; }

  protected:
    void buildTargets() override;
    void toolAction(int tool) override;
    std::optional<eng::Vec2> arrowTarget(int tool) override;
    void onToolEntering(int tool, float delay) override;
    void onToolPicked(int tool) override;
    void onToolReleased(int tool) override;

  private:
    // One rub of a single patch of dirt: false when the tip misses it or it is clean already.
    bool rubDirt(eng::Sprite* dirt);
    void binTheSwab();
    void TreatmentEnd();

    eng::Sprite* nose_dirt = nullptr;
    Dustbin dustbin_;
    eng::Sprite* binned_swab = nullptr;
    ReadingCounter reading_;
    eng::Sprite* spray_dirt = nullptr;
    eng::ParticleSystem* spray_particle = nullptr;
    eng::Sprite* steam_dirt = nullptr;
    eng::ParticleSystem* steam_particle = nullptr;
    eng::Sprite* wash_dirt = nullptr;
    WashPass wash_;
    eng::ParticleSystem* soap_particle = nullptr;
    eng::ParticleSystem* shower_particle = nullptr;
    eng::Sprite* stethoscope_display = nullptr;
};
