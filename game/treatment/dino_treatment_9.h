#pragma once

#include "eng/layer.h"
#include "eng/math.h"

class Hand_Indication;
class coin_panal;
namespace eng {
class Event;
class Scene;
class SkeletonNode;
class Sprite;
class Touch;
}  // namespace eng

// The hint layer and overlay of the running dinosaur 9 treatment.
extern Hand_Indication* Hand_D9;
extern coin_panal* D9_Coin;

// Dinosaur 9 at the clinic has a red eye and no tools: an arrow points at the eye, and one tap on
// it opens the eye-treatment popup, which carries the whole treatment. Once the popup has closed
// the dinosaur turns happy, the eye shows its finishing picture, the next dinosaur opens and the
// level-complete popup comes up.
class Dino_Treatment_9 : public eng::Layer {
  public:
    ENG_CLASS(Dino_Treatment_9)
    ENG_CREATE(Dino_Treatment_9)
    static eng::Scene* createScene();

    bool init() override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    virtual bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchesEnded(eng::Touch* touch, eng::Event* event);

    void EnabledKeyBack();

    eng::SkeletonNode* dinosaur() const { return dinosaur_; }
    eng::Sprite* background() const { return background_; }
    eng::Sprite* shadow() const { return shadow_; }
    eng::Sprite* redEye() const { return redEye_; }
    eng::Sprite* finishingSprite() const { return finishing_; }

  private:
    void storeTouch(eng::Touch* touch);
    void happy();
    void finish();

    eng::SkeletonNode* dinosaur_ = nullptr;
    eng::Sprite* background_ = nullptr;
    eng::Sprite* redEye_ = nullptr;
    eng::Vec2 touch_point;
    eng::Sprite* finishing_ = nullptr;
    eng::Sprite* shadow_ = nullptr;
};
