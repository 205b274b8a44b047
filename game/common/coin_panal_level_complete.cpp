/*
 * Builds the level-complete popup at init and plays it when a treatment ends. NextCall clears the
 * ads and the top bar, then starts two sequences side by side: one scales the popup in and fires
 * the particles, the other waits, grows the Next button and starts its looping burst. The first
 * touch on Next raises the sub-level counter and replaces the scene, so the popup has no closing
 * step. The finish and fireworks particles belong to the overlay itself, so the popup's scale does
 * not affect them.
 */
#include "app/globals.h"
#include "app/screens.h"
#include "bridge/quorvex.h"
#include "common/coin_panal.h"
#include "common/overlay_layout.h"
#include "common/parking.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/button.h"
#include "eng/director.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/rng.h"
#include "eng/sprite.h"

namespace {

// A stopped particle system above the scene, emitting for `duration` seconds once restarted.
eng::ParticleSystem* stoppedParticle(eng::Node* parent, const char* file, eng::Vec2 at, float duration) {
    eng::ParticleSystem* p = eng::ParticleSystem::create(file);
    p->setPosition(at);
    p->setDuration(duration);
    // Stays quiet until show_Task_Particle resets it.
    p->stopSystem();
    p->setGlobalZOrder(overlay::kAboveScene);
    parent->addChild(p);
    return p;
}

// A scale of 0 creates the button unseen, for a later ScaleTo to bring up; the Next button is made
// this way.
eng::Button* popupButton(eng::Node* parent, const char* file, eng::Vec2 at, float scale) {
    eng::Button* b = eng::Button::create(file, file);
    b->setPosition(at);
    b->setScale(scale);
    b->setGlobalZOrder(overlay::kAboveScene);
    parent->addChild(b);
    return b;
}

}  // namespace

void coin_panal::buildLevelCompletePopup() {
    levelPopup_ = eng::Layer::create();
    levelPopup_->setPosition(overlay::kPopupParked);
    levelPopup_->setScale(0);
    addChild(levelPopup_);

    levelBlocker_ = popupButton(levelPopup_, "RM_BG_Trans.png", overlay::kScreenCentre, 1);
    // A child of the popup, so it moves and scales with it. Unlike the timed particles below, it
    // keeps emitting once it is reset.
    textParticle_ = stoppedParticle(levelPopup_, "LevelComplateTextPartical.plist", {512, 625},
                                    eng::ParticleConfig::kUntilStopped);

    panel_ = eng::Sprite::create("lv_panel_use_1.png");
    panel_->setPosition(overlay::kScreenCentre);
    panel_->setGlobalZOrder(overlay::kAboveScene);
    levelPopup_->addChild(panel_);

    popupNextBtn_ = popupButton(levelPopup_, "New_next_button.png", {512, 194}, 0);
    popupNextBtn_->addTouchEventListener(
        [this](eng::Ref* s, eng::TouchEvent t) { PopupNextBtn_touchEvent(s, t); });

    burst_ = eng::ParticleSystem::create("8.plist");
    const eng::Size buttonSize = popupNextBtn_->contentSize();
    // The burst is a child of the button, so its position is in the button's own space: for a 200
    // by 80 button this is (100, 40), the centre. It also grows along with the button.
    burst_->setPosition(buttonSize.width / 2, buttonSize.height / 2);
    burst_->stopSystem();
    burst_->setGlobalZOrder(2100);
    popupNextBtn_->addChild(burst_);

    finish1_ = stoppedParticle(this, "NV_finish1.plist", kParking, 0.3f);
    finish1_->setPosition(575, 285);
    // The negative x scale mirrors this one, so a single particle file serves both sides.
    finish1_->setScale(-1, 1);
    finish2_ = stoppedParticle(this, "NV_finish1.plist", kParking, 0.3f);
    finish2_->setPosition(945, 285);
    fireworks1_ = stoppedParticle(this, "FireworksPopup1.plist", {585, 477}, 0.1f);
    fireworks2_ = stoppedParticle(this, "FireworksPopup1.plist", {940, 477}, 0.1f);
}

void coin_panal::NextCall() {
    Quorvex::hideRectangleBanner();
    Quorvex::hideIconAd();
    showTopBar(false);
    iconFrame_->setVisible(false);
    Quorvex::hideIconAd();

    eng::Audio::instance().playEffect("tournamentLevelUp.mp3");
    const int look = static_cast<int>(eng::rng::shared().uniformInt(1, 3));
    panel_->setTexture(eng::format("lv_panel_use_%d.png", look));
    panel_->setPosition(overlay::kScreenCentre);

    // These replace the positions given at init: the finish pair goes to the two lower ends of the
    // 1024-wide design space, the fireworks higher up at y 587.
    finish1_->setPosition(0, 10);
    finish2_->setPosition(1000, 10);
    fireworks1_->setPosition(280, 587);
    fireworks2_->setPosition(752, 587);

    // The popup jumps to the origin at scale 0, then grows for 0.6 seconds and rests for 0.2, so
    // the particles fire at about 0.8 seconds.
    levelPopup_->runAction(eng::Sequence::create({
        eng::Place::create({0, 0}),
        eng::EaseBackOut::create(eng::ScaleTo::create(0.6, 1.0f)),
        eng::Delay::create(0.2),
        eng::Call::create([this] { show_Task_Particle(); }),
    }));
    // Timed against the sequence above: the button starts to grow at 1.0 second, after the
    // particles have fired, and is full size at 1.5.
    popupNextBtn_->runAction(eng::Sequence::create({
        eng::Delay::create(1.0),
        eng::ScaleTo::create(0.5, 1.0f),
        eng::Call::create([this] {
            // An endless action has no end for a sequence to wait on, so a call step starts it on
            // the burst itself, where it resets the particle once a second.
            burst_->runAction(eng::RepeatForever::create(eng::Sequence::create({
                eng::Call::create([this] { burst_->resetSystem(); }),
                eng::Delay::create(1.0),
            })));
        }),
    }));
}

// After the reset the finish pair emits for 0.3 seconds and the fireworks for 0.1, while the text
// particle goes on.
void coin_panal::show_Task_Particle() {
    finish1_->resetSystem();
    finish2_->resetSystem();
    fireworks1_->resetSystem();
    fireworks2_->resetSystem();
    textParticle_->resetSystem();
}

void coin_panal::PopupNextBtn_touchEvent(eng::Ref*, eng::TouchEvent) {
    // The first touch of any kind wins; the opacity marks that the scene change is on its way.
    if (popupNextBtn_->opacity() != 255) return;
    // The eye cannot tell 254 from 255, but the test above can: the later events of the same tap
    // return there, so the counter rises by one and the scene is replaced once.
    popupNextBtn_->setOpacity(254);
    eng::Audio::instance().playEffect("toolPickUp.mp3");
    ++sub_which_level;
    eng::Director::instance().replaceScene(screens::loadingAd());
}
