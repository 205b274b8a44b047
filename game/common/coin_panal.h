#pragma once

#include <functional>
#include <vector>

#include "eng/layer.h"
#include "eng/math.h"
#include "eng/widget.h"

namespace eng {
class Button;
class ParticleSystem;
class Sprite;
class Touch;
}  // namespace eng

// The level overlay every play scene carries (z-order 200): the top bar (level, more and Next
// buttons, the icon-ad frame), the back key, the ad gate between steps with its native-ad popup,
// and the level-complete popup. Its touch listener does not swallow, so the scene's own listener
// still sees every touch.
class coin_panal : public eng::Layer {
  public:
    ENG_CLASS(coin_panal)
    ENG_CREATE(coin_panal)
    bool init() override;
    void onExit() override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    virtual bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchesEnded(eng::Touch* touch, eng::Event* event);

    // The ad gate between two steps of a play scene. Runs `next` before returning unless the
    // native-ad interval has run out; then the native-ad popup opens and `next` runs when the
    // child taps Continue. Only the latest `next` is kept.
    void Native_NextCall(std::function<void()> next);
    void NativeAdCall();
    void NativeAdShowMethod();
    void ContinueBtn_touchEvent(eng::Ref* sender, eng::TouchEvent type);

    // Brings the top-bar Next button on screen; its tap leads to the next sub-level.
    void Enter_Next_Btn();
    void Replace_Level();
    void Replace_Next();
    void EnabledKeyBack();

    // The level-complete popup at the end of a treatment; its Next leads to the next sub-level.
    void NextCall();
    void show_Task_Particle();
    void PopupNextBtn_touchEvent(eng::Ref* sender, eng::TouchEvent type);

    // Writes a random order of 1..n (n from 1 to 14) to random_no[1..n].
    void generate_random(int n);

    eng::Sprite* levelButton() const { return levelBtn_; }
    eng::Sprite* nextButton() const { return nextBtn_; }
    eng::Sprite* moreButton() const { return moreBtn_; }
    eng::Sprite* iconAdFrame() const { return iconFrame_; }
    eng::Layer* nativeAdPopup() const { return nativePopup_; }
    eng::Button* continueButton() const { return continueBtn_; }
    eng::Layer* levelCompletePopup() const { return levelPopup_; }
    eng::Button* popupNextButton() const { return popupNextBtn_; }

  private:
    void buildTopBar();
    void buildNativeAdPopup();
    void buildLevelCompletePopup();
    // Pulses a top-bar button and then runs `then`; the pulse is the button's busy guard.
    void pulse(eng::Sprite* button, void (coin_panal::*then)());
    void showTopBar(bool shown);

    eng::Sprite* backKeyGuard_ = nullptr;
    eng::Sprite* levelBtn_ = nullptr;
    eng::Sprite* nextBtn_ = nullptr;
    eng::Sprite* moreBtn_ = nullptr;
    std::vector<unsigned> work_;
    eng::Vec2 lastTouch_;
    eng::Sprite* iconFrame_ = nullptr;
    std::function<void()> storedNext_;
    eng::Layer* nativePopup_ = nullptr;
    eng::Sprite* nativeText_ = nullptr;
    eng::Button* nativeBlocker_ = nullptr;
    eng::Button* continueBtn_ = nullptr;
    eng::ParticleSystem* paperParticle_ = nullptr;
    eng::Layer* levelPopup_ = nullptr;
    eng::Button* levelBlocker_ = nullptr;
    eng::Button* popupNextBtn_ = nullptr;
    eng::ParticleSystem* finish1_ = nullptr;
    eng::ParticleSystem* finish2_ = nullptr;
    eng::ParticleSystem* fireworks1_ = nullptr;
    eng::ParticleSystem* fireworks2_ = nullptr;
    eng::ParticleSystem* textParticle_ = nullptr;
    eng::Sprite* panel_ = nullptr;
    eng::ParticleSystem* burst_ = nullptr;
    // Input is off while the native-ad popup scales in; set until it is switched on again.
    bool nativeAdOpening_ = false;
};

// The index function of generate_random's second pass: the next number of the process-wide C-style
// generator, reduced modulo k (k 0: the number itself; k -1: 0).
int myrandom1(int k);
