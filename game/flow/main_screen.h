#pragma once

#include "eng/layer.h"
#include "eng/particle_system.h"
#include "eng/scene.h"
#include "eng/sprite.h"

// The title screen: play leads to the dinosaur list; more games, share and a sponsored video stand
// at the side. Each opening reads the remote ad intervals.
class Main_Screen : public eng::Layer {
  public:
    ENG_CLASS(Main_Screen)
    static eng::Scene* createScene();
    static Main_Screen* create() { return eng::make<Main_Screen>(); }
    bool init() override;

  private:
    void addScreenNodes();
    void animateTitle();
    void pulseSideButton();
    void onTouchBegan(eng::Vec2 point);

    eng::Sprite* background_ = nullptr;
    eng::Sprite* title_ = nullptr;
    eng::Sprite* titleStar_ = nullptr;
    eng::ParticleSystem* burst_ = nullptr;
    eng::Sprite* sidePanel_ = nullptr;
    eng::Sprite* playButton_ = nullptr;
    eng::Sprite* moreButton_ = nullptr;
    eng::Sprite* shareButton_ = nullptr;
    eng::Sprite* videoButton_ = nullptr;
    eng::Sprite* iconAdFrame_ = nullptr;
};
