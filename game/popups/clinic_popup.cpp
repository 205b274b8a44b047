/*
 * Sets up what the clinic popups share and returns to the scene below when the game ends. Setup
 * runs in a fixed order: hint layer and overlay, pictures, the game's own content, then touches
 * and the delayed keyboard. The touch and key handlers here do nothing, so a game overrides the
 * ones it needs.
 */
#include "popups/clinic_popup.h"

#include "bridge/quorvex.h"
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "common/touch_forwarding.h"
#include "common/view_scale.h"
#include "eng/director.h"
#include "eng/events.h"
#include "eng/log.h"
#include "eng/sprite.h"

namespace {

// A null file name gives a null sprite, so code using these pictures has to allow for a missing
// one.
eng::Sprite* picture(eng::Node* parent, const char* file, eng::Vec2 at) {
    return file ? addSprite(parent, file, at) : nullptr;
}

}  // namespace

bool ClinicPopup::init() {
    if (!eng::Layer::init()) return false;
    hand_ = Hand_Indication::create();
    addChild(hand_, 100);
    *look_.handGlobal = hand_;
    coin_ = coin_panal::create();
    addChild(coin_, 200);
    *look_.coinGlobal = coin_;

    background_ = picture(this, look_.background, {512, 384});
    backdrop_ = picture(this, look_.backdrop, {512, 384});
    frame_ = picture(this, look_.frame, look_.frameAt);

    // The hint layer, overlay and pictures already exist here, so a game may use them while
    // building.
    buildGame();
    forwardTouches(this, &ClinicPopup::keepTouchPoint);
    scheduleOnce(&ClinicPopup::EnabledKeyBack, 1.5f);
    viewScale(this);
    Quorvex::removeQuorvexRewardListener();
    return true;
}

void ClinicPopup::keepTouchPoint(eng::Touch* touch) {
    touch_point = convertTouchToNodeSpace(touch);
}

bool ClinicPopup::onTouchesBegan(eng::Touch*, eng::Event*) {
    return true;
}
void ClinicPopup::onTouchesMoved(eng::Touch*, eng::Event*) {}
void ClinicPopup::onTouchesEnded(eng::Touch*, eng::Event*) {}
void ClinicPopup::onKeyReleased(eng::KeyCode, eng::Event*) {}
void ClinicPopup::EnabledKeyBack() {
    setKeyboardEnabled(true);
}

void ClinicPopup::PopupEnd() {
    eng::Director& director = eng::Director::instance();
    // Popping is only done with another scene underneath; otherwise the popup stays and the log
    // says why.
    if (director.stackDepth() > 1) {
        director.popScene();
    } else {
        eng::log("%s has no scene under it to return to", className());
    }
}
