/*
 * Runs the ad gate between two steps of a scene. Native_NextCall either runs the step at once or
 * keeps it and opens the native-ad popup, whose scale-in ends by asking for the rectangle banner
 * and bringing up Continue. Tapping Continue swaps the banners back, closes the popup and runs the
 * kept step. App-wide input is off from the opening until the scale-in ends, and the same popup
 * nodes are reused each time.
 */
#include "app/globals.h"
#include "bridge/quorvex.h"
#include "common/banner_room.h"
#include "common/coin_panal.h"
#include "common/overlay_layout.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/button.h"
#include "eng/director.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/rng.h"
#include "eng/sprite.h"

namespace {

void setInputEnabled(bool on) {
    eng::Director::instance().eventDispatcher().setEnabled(on);
}

}  // namespace

void coin_panal::buildNativeAdPopup() {
    nativePopup_ = eng::Layer::create();
    nativePopup_->setPosition(overlay::kPopupParked);
    nativePopup_->setScale(0);
    addChild(nativePopup_);

    nativeBlocker_ = eng::Button::create("RM_BG_Trans.png", "RM_BG_Trans.png");
    nativeBlocker_->setPosition(overlay::kScreenCentre);
    nativeBlocker_->setGlobalZOrder(overlay::kAboveScene);
    nativePopup_->addChild(nativeBlocker_);

    nativeText_ = eng::Sprite::create("Text_1.png");
    nativeText_->setPosition(742, 364);
    nativeText_->setScale(0.95f);
    nativeText_->setGlobalZOrder(overlay::kAboveScene);
    nativePopup_->addChild(nativeText_);

    continueBtn_ = eng::Button::create("continue.png");
    continueBtn_->setPosition(762, 174);
    // Stays at scale 0 until NativeAdShowMethod grows it, so the popup opens without its button.
    continueBtn_->setScale(0);
    continueBtn_->setGlobalZOrder(overlay::kAboveScene);
    continueBtn_->addTouchEventListener(
        [this](eng::Ref* s, eng::TouchEvent t) { ContinueBtn_touchEvent(s, t); });
    nativePopup_->addChild(continueBtn_);

    paperParticle_ = eng::ParticleSystem::create("paperparticle.plist");
    paperParticle_->setPosition(512, 768);
    paperParticle_->setScale(1);
    paperParticle_->setDuration(2.0f);
    paperParticle_->setGlobalZOrder(overlay::kAboveScene);
    addChild(paperParticle_);
    // Held back until NativeAdCall resets it; it then emits for the 2 seconds set above.
    paperParticle_->stopSystem();
}

void coin_panal::Native_NextCall(std::function<void()> next) {
    // Kept even when the step runs at once below. The call there uses the parameter, not the
    // member, so a step that passes the gate again can replace storedNext_ without destroying the
    // function being run.
    storedNext_ = next;
    // With an interval of 90, a clock at 89 runs the step directly and 90 opens the popup.
    if (NativeADTimeCount < Firebase_NativeADTimeCount) {
        if (next) next();
        return;
    }
    // The interval restarts when the popup opens, so the time the popup stays open belongs to the
    // next interval.
    NativeADTimeCount = 0;
    NativeAdCall();
}

void coin_panal::NativeAdCall() {
    showTopBar(false);
    iconFrame_->setVisible(false);
    Quorvex::hideIconAd();

    // No touch or key reaches the app while the popup scales in.
    setInputEnabled(false);
    // Tells onExit that input is still off, in case the scene is left before the sequence below
    // finishes.
    nativeAdOpening_ = true;

    paperParticle_->resetSystem();
    eng::Audio::instance().playEffect("tournamentLevelUp.mp3");
    const int text = static_cast<int>(eng::rng::shared().uniformInt(1, 4));

    // The text is changed and the popup moved to the origin while its scale is still 0, so neither
    // step is seen. The scale-in then ends about 0.7 seconds after the start, and the last call
    // clears the flag and gives input back.
    nativePopup_->runAction(eng::Sequence::create({
        eng::Delay::create(0.1),
        eng::Call::create([this, text] { nativeText_->setTexture(eng::format("Text_%d.png", text)); }),
        eng::Place::create({0, 0}),
        eng::EaseBackOut::create(eng::ScaleTo::create(0.6, 1.0f)),
        eng::Call::create([this] {
            NativeAdShowMethod();
            nativeAdOpening_ = false;
            setInputEnabled(true);
        }),
    }));
}

void coin_panal::NativeAdShowMethod() {
    Quorvex::showRectangleBanner(Quorvex::RECTANGLE_BANNER_GAME);
    Quorvex::hideBannerAds();
    Quorvex::hideIconAd();
    // Continue starts to grow after 1 second and reaches full size at 1.5 seconds, so the banner
    // is requested well before the child can move on.
    continueBtn_->runAction(
        eng::Sequence::create({eng::Delay::create(1.0), eng::ScaleTo::create(0.5, 1.0f)}));
}

void coin_panal::ContinueBtn_touchEvent(eng::Ref*, eng::TouchEvent type) {
    // One tap delivers several event types; acting on the first alone keeps the stored step from
    // running twice.
    if (type != eng::TouchEvent::Began) return;
    eng::Audio::instance().playEffect("toolPickUp.mp3");

    Quorvex::hideRectangleBanner();
    Quorvex::hideIconAd();
    Quorvex::showBannerAdsTop();
    // This request has its own clock and may return without reaching the host.
    Quorvex::showInterstitialAds();
    restoreIconAd(iconFrame_, overlay::kIconAdSize, overlay::kIconAdSize);
    showTopBar(true);

    fireworks1_->stopSystem();
    finish1_->stopSystem();
    finish2_->stopSystem();

    // The popup is put away before the step runs, because the step may open it again through the
    // gate, and closing it afterwards would undo that.
    nativePopup_->setPosition(overlay::kNativePopupClosed);
    nativePopup_->setScale(0);
    continueBtn_->setScale(0);

    // The step may pass the gate again and replace what is stored, so run a copy.
    if (std::function<void()> next = storedNext_) next();
}
