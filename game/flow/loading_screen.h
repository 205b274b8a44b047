#pragma once

#include "eng/label.h"
#include "eng/layer.h"
#include "eng/progress_timer.h"
#include "eng/scene.h"
#include "eng/sprite.h"

// The first scene: a title and a bar that fills slowly, or fast once the host has an interstitial
// ready, then leads on by the launch mode the host gave at start-up.
class loading_screen : public eng::Layer {
  public:
    ENG_CLASS(loading_screen)
    static eng::Scene* createScene();
    static loading_screen* create() { return eng::make<loading_screen>(); }
    bool init() override;

  private:
    void startFill();
    void checkInterstitial(float dt);
    void progressTick(float dt);
    void leaveByLaunchMode();
    void onTouchBegan(eng::Vec2 point);

    eng::Sprite* background_ = nullptr;
    eng::Sprite* title_ = nullptr;
    eng::Sprite* barFrame_ = nullptr;
    eng::ProgressTimer* barFill_ = nullptr;
    eng::Label* percentLabel_ = nullptr;
    eng::Sprite* playControl_ = nullptr;
    int progressCount_ = 0;
};
