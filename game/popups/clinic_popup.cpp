#include "popups/clinic_popup.h"

#include "bridge/quorvex.h"
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/view_scale.h"
#include "eng/director.h"
#include "eng/events.h"
#include "eng/log.h"
#include "eng/sprite.h"

namespace {

eng::Sprite* picture(eng::Node* parent, const char* file, eng::Vec2 at) {
    if (!file) return nullptr;
    eng::Sprite* s = eng::Sprite::create(file);
    s->setPosition(at);
    parent->addChild(s, 0);
    return s;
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

    buildGame();
    listenToTouches();
    scheduleOnce(&ClinicPopup::EnabledKeyBack, 1.5f);
    viewScale(this);
    Quorvex::removeQuorvexRewardListener();
    return true;
}

void ClinicPopup::listenToTouches() {
    eng::TouchListener* listener = eng::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onBegan = [this](eng::Touch* t, eng::Event* e) {
        touch_point = convertTouchToNodeSpace(t);
        return onTouchesBegan(t, e);
    };
    listener->onMoved = [this](eng::Touch* t, eng::Event* e) {
        touch_point = convertTouchToNodeSpace(t);
        onTouchesMoved(t, e);
    };
    auto ended = [this](eng::Touch* t, eng::Event* e) {
        touch_point = convertTouchToNodeSpace(t);
        onTouchesEnded(t, e);
    };
    listener->onEnded = ended;
    // A cancelled touch ends like a release, so a held piece never sticks to the next finger.
    listener->onCancelled = ended;
    eng::Director::instance().eventDispatcher().addListener(listener, this);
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
    if (director.stackDepth() > 1) {
        director.popScene();
    } else {
        eng::log("%s has no scene under it to return to", className());
    }
}
