#pragma once

#include "eng/layer.h"
#include "eng/math.h"

class Hand_Indication;
class coin_panal;
namespace eng {
class Event;
class Sprite;
class Touch;
}  // namespace eng

// The look every clinic popup starts from: its two globals, and the pictures laid over each other
// at the centre (a null name: none).
struct PopupLook {
    Hand_Indication** handGlobal;
    coin_panal** coinGlobal;
    const char* background;
    const char* backdrop;
    const char* frame;
    eng::Vec2 frameAt;
};

// A small mini-game pushed over a treatment scene in the middle of one of its steps. It carries
// its own hint layer and overlay, stores nothing and passes nothing back; when its game is done it
// pops itself and the treatment goes on with the rest of that step.
class ClinicPopup : public eng::Layer {
  public:
    bool init() override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    // Each handler gets the touch already stored in `touch_point`, in the layer's space.
    virtual bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchesEnded(eng::Touch* touch, eng::Event* event);

    void EnabledKeyBack();

    eng::Sprite* backgroundSprite() const { return background_; }
    eng::Sprite* frameSprite() const { return frame_; }

  protected:
    explicit ClinicPopup(const PopupLook& look) : look_(look) {}

    // The game's own content, built after the pictures and before the touch plumbing.
    virtual void buildGame() = 0;
    // Ends the popup: the treatment scene under it resumes.
    void PopupEnd();

    Hand_Indication* hints() const { return hand_; }
    coin_panal* overlay() const { return coin_; }

    eng::Vec2 touch_point;
    eng::Sprite* background_ = nullptr;
    eng::Sprite* backdrop_ = nullptr;
    eng::Sprite* frame_ = nullptr;

  private:
    void keepTouchPoint(eng::Touch* touch);

    const PopupLook& look_;
    Hand_Indication* hand_ = nullptr;
    coin_panal* coin_ = nullptr;
};
