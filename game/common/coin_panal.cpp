/*
 * Builds the level overlay and turns taps and the back key into scene changes. The top-bar buttons
 * are plain sprites, hit-tested when a touch begins; a tap on Level or Next starts a pulse whose
 * last step calls the navigation method. A node's count of running actions serves as the busy
 * flag, both for those buttons and for the back key. The two popups are built once in init and
 * wait parked until they are needed.
 */
#include "common/coin_panal.h"

#include "app/globals.h"
#include "app/screens.h"
#include "bridge/quorvex.h"
#include "common/banner_room.h"
#include "common/overlay_layout.h"
#include "common/placed_sprite.h"
#include "common/touch_forwarding.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "eng/events.h"
#include "eng/sprite.h"

namespace {

constexpr const char* kTapSound = "tapbutton.mp3";
constexpr float kBackKeyQuiet = 2.0f;
constexpr float kKeyBackDelay = 1.5f;

bool runsNoAction(const eng::Node* n) {
    return n->numberOfRunningActions() == 0;
}

}  // namespace

bool coin_panal::init() {
    if (!eng::Layer::init()) return false;
    buildTopBar();
    buildNativeAdPopup();
    buildLevelCompletePopup();

    iconFrame_ = eng::Sprite::create("Frame.png");
    addChild(iconFrame_, 10);
    iconFrame_->setGlobalZOrder(overlay::kAboveScene);
    iconFrame_->setPosition(overlay::kIconFrame);
    // The frame has to exist by now, because placeIconAd shows or hides it together with the ad.
    placeIconAd(iconFrame_, overlay::kIconAd.x, overlay::kIconAd.y, overlay::kIconAdSize,
                overlay::kIconAdSize);

    forwardTouches(this);
    // The back key is switched on by EnabledKeyBack 1.5 seconds later.
    scheduleOnce(&coin_panal::EnabledKeyBack, kKeyBackDelay);
    return true;
}

void coin_panal::buildTopBar() {
    // Serves as a timer rather than a picture: it has scale 0, and a delay running on it marks the
    // back key as busy.
    backKeyGuard_ = eng::Sprite::create("ZR_Next.png");
    backKeyGuard_->setScale(0);
    addChild(backKeyGuard_);
    nextBtn_ = addSprite(this, "ZR_Next.png", overlay::kNextParked);
    levelBtn_ = addSprite(this, "ZR_Level.png", overlay::kLevelButton);
    moreBtn_ = addSprite(this, "ZR_More.png", overlay::kMoreButton);
}

void coin_panal::onExit() {
    eng::Layer::onExit();
    // Leaving while the native-ad popup still scales in would leave the whole app without input.
    if (nativeAdOpening_) {
        nativeAdOpening_ = false;
        eng::Director::instance().eventDispatcher().setEnabled(true);
    }
}

bool coin_panal::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    lastTouch_ = convertTouchToNodeSpace(touch);
    if (levelBtn_->boundingBox().containsPoint(lastTouch_) && runsNoAction(levelBtn_)) {
        pulse(levelBtn_, &coin_panal::Replace_Level);
    } else if (nextBtn_->boundingBox().containsPoint(lastTouch_) && runsNoAction(nextBtn_)) {
        pulse(nextBtn_, &coin_panal::Replace_Next);
    } else if (moreBtn_->boundingBox().containsPoint(lastTouch_) && runsNoAction(moreBtn_)) {
        eng::Audio::instance().playEffect(kTapSound);
        Quorvex::showMoreApps();
    }
    return true;
}

void coin_panal::onTouchesMoved(eng::Touch* touch, eng::Event*) {
    lastTouch_ = convertTouchToNodeSpace(touch);
}

void coin_panal::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    lastTouch_ = convertTouchToNodeSpace(touch);
}

// Grows the button to 1.1 and back over 0.4 seconds, then calls `then`, so the scene changes after
// the animation. Until that call the button has a running action, and onTouchesBegan ignores
// further taps on it. The pulse ends at scale 1.0 whatever the scale was before, so a button
// passed here should rest at 1.0.
void coin_panal::pulse(eng::Sprite* button, void (coin_panal::*then)()) {
    eng::Audio::instance().playEffect(kTapSound);
    button->runAction(eng::Sequence::create({
        eng::EaseBackOut::create(eng::ScaleTo::create(0.2, 1.1f)),
        eng::EaseBackOut::create(eng::ScaleTo::create(0.2, 1.0f)),
        eng::Call::create([this, then] { (this->*then)(); }),
    }));
}

void coin_panal::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code != eng::KeyCode::Back || !runsNoAction(backKeyGuard_)) return;
    eng::Director::instance().pushScene(screens::pausePopup());
    // For the next 2 seconds of this delay a further back release returns early, so a quick double
    // press does not push two pause popups.
    backKeyGuard_->runAction(eng::Delay::create(kBackKeyQuiet));
}

void coin_panal::EnabledKeyBack() {
    setKeyboardEnabled(true);
}

void coin_panal::Enter_Next_Btn() {
    // The button exists from init on at a parked position. Since taps are tested against its
    // bounding box, moving it here also makes it tappable on screen.
    nextBtn_->setPosition(overlay::kNextShown);
}

void coin_panal::Replace_Level() {
    // Pushed rather than replaced, so the level stays on the scene stack beneath the pause popup.
    eng::Director::instance().pushScene(screens::pausePopup());
}

void coin_panal::Replace_Next() {
    // Raised before the loading scene is created, so anything that scene reads from the counter is
    // already the new sub-level.
    ++sub_which_level;
    eng::Director::instance().replaceScene(screens::loadingAd());
}

void coin_panal::showTopBar(bool shown) {
    levelBtn_->setVisible(shown);
    moreBtn_->setVisible(shown);
}
