/*
 * Runs a pause popup that silences the game, swaps the banners and offers ways out. Resume and
 * Close share one path that pops this scene; Home and a dinosaur tap replace the scene stack
 * instead, so the paused scene is not returned to. These exits share button_clicked, and the first
 * one accepted shuts out the others. More, Video and Chat leave the popup open and neither test
 * nor set the flag. The dinosaur row is built from the play counts, which init reads first.
 */
#include "flow/exit_popup_ad_view.h"

#include "app/globals.h"
#include "bridge/ad_sponsor.h"
#include "bridge/banner_ad.h"
#include "bridge/quorvex.h"
#include "common/placed_sprite.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "eng/log.h"
#include "flow/dino_jump.h"
#include "flow/menu_widgets.h"
#include "flow/play_counters.h"
#include "flow/scene_switch.h"

namespace {

constexpr const char* kClickSound = "Button_Click.ogg";
constexpr eng::Size kListWindow{850, 300};
constexpr eng::Size kListContent{3166, 320};
constexpr eng::Vec2 kListPlace{512, 540};
constexpr float kFirstSlotX = 130;
constexpr float kSlotStep = 235;
constexpr float kSlotY = 185;
constexpr float kIconAdWidth = 100;
constexpr float kIconAdHeight = 95;

bool isBegan(eng::TouchEvent event) {
    return event == eng::TouchEvent::Began;
}

void playClick() {
    eng::Audio::instance().playEffect(kClickSound);
}

// Passed to chooseTreatmentOf as its banner step, so it runs after the dinosaur's play is counted
// and before its screen name is sent.
void dropAdsForJump() {
    BannerAd::hidebannerad();
    Quorvex::hideIconAd();
    Quorvex::hideRectangleBanner();
    Quorvex::showInterstitialAds();
    Quorvex::showBannerAdsTop();
}

}  // namespace

eng::Scene* Exit_PopUp_Ad_View::scene() {
    return sceneHolding<Exit_PopUp_Ad_View>();
}

bool Exit_PopUp_Ad_View::init() {
    if (!Layer::init()) return false;
    auto& audio = eng::Audio::instance();
    // Effects and music are paused separately, and resumeGame lifts only the pause on effects.
    audio.pauseAllEffects();
    audio.pauseMusic();
    BannerAd::showBannerAd();
    Quorvex::hideBannerAds();
    Quorvex::hideIconAd();
    Quorvex::removeQuorvexRewardListener();

    background_ = addSprite(this, "WOLP_bg_Splash.png", {512, 384});
    pausePanel_ = eng::Button::create("WOLP_pop_pause.png", "WOLP_pop_pause.png");
    pausePanel_->setPosition(512, 434);
    pausePanel_->setScale(1.1f, 1.15f);
    addChild(pausePanel_);
    closeButton_ = addButton("WOLP_close.png", {943, 721}, &Exit_PopUp_Ad_View::Close_touchEvent);
    resumeButton_ = addButton("WOLP_Resume.png", {212, 295}, &Exit_PopUp_Ad_View::Resume_touchEvent);
    homeButton_ = addButton("WOLP_Home.png", {362, 295}, &Exit_PopUp_Ad_View::Home_touchEvent);
    moreButton_ = addButton("WOLP_More.png", {512, 295}, &Exit_PopUp_Ad_View::More_touchEvent);
    videoButton_ = addButton("WOLP_Video.png", {662, 295}, &Exit_PopUp_Ad_View::Video_touchEvent);
    shareButton_ = addButton("WOLP_Chat.png", {812, 295}, &Exit_PopUp_Ad_View::Chat_touchEvent);

    // Fills LevelValue, which addDinosaurList reads for the new tags.
    readLevelPlays();
    addDinosaurList();
    eng::Director::instance().eventDispatcher().setEnabled(true);
    return true;
}

eng::Button* Exit_PopUp_Ad_View::addButton(const char* image, eng::Vec2 position, Handler handler) {
    eng::Button* button = eng::Button::create(image, image);
    button->setPosition(position);
    // The member pointer is bound to this popup here, so each handler keeps the plain sender and
    // event signature.
    button->addTouchEventListener(
        [this, handler](eng::Ref* sender, eng::TouchEvent e) { (this->*handler)(sender, e); });
    addChild(button);
    return button;
}

void Exit_PopUp_Ad_View::addDinosaurList() {
    dinosaurList_ =
        makeDinoListView(eng::ScrollView::Direction::Horizontal, kListWindow, kListContent, kListPlace);

    for (int level = 1; level <= MaxLevel; ++level) {
        const auto k = static_cast<std::size_t>(level - 1);
        // Slot positions count from 0 while buttons and tags are indexed by dinosaur number.
        // Dinosaur 1 stands at x 130, dinosaur 2 at 365, and a thirteenth at 130 + 235 * 12 =
        // 2950, inside the content width of 3166.
        slotPositions_[k] = {kFirstSlotX + kSlotStep * static_cast<float>(k), kSlotY};
        eng::Button* button =
            makeDinoButton(level, [this](eng::Ref* sender, eng::TouchEvent e) { OnButtonClick(sender, e); });
        button->setPosition(slotPositions_[k]);
        dinosaurList_->addChild(button);
        eng::Sprite* tag = addNewTag(button, LevelValue[level]);
        dinosaurButtons_[static_cast<std::size_t>(level)] = button;
        newTags_[static_cast<std::size_t>(level)] = tag;
    }
    addChild(dinosaurList_);
    // Moves the buttons from number order to play order, so it needs both arrays complete.
    arrangeLeastPlayedFirst(dinosaurButtons_, slotPositions_);
}

void Exit_PopUp_Ad_View::Resume_touchEvent(eng::Ref*, eng::TouchEvent event) {
    if (isBegan(event)) resumeGame();
}

void Exit_PopUp_Ad_View::Close_touchEvent(eng::Ref*, eng::TouchEvent event) {
    if (isBegan(event)) resumeGame();
}

// Back to the paused scene. The music stays paused; the scene's own one-second tick starts it again.
void Exit_PopUp_Ad_View::resumeGame() {
    // A second press would otherwise pop another scene off the stack, beyond this popup.
    if (button_clicked) return;
    playClick();
    button_clicked = true;
    eng::Audio::instance().resumeAllEffects();
    BannerAd::hidebannerad();
    Quorvex::hideRectangleBanner();
    Quorvex::showBannerAdsTop();
    Quorvex::hideIconAd();
    // The icon returns only when one is loaded and a positive x is stored for it.
    if (Quorvex::isIconADLoaded() && StoreiconadX > 0) {
        const float bannerHeight = static_cast<float>(Quorvex::getBannerHeight());
        // The banner's share of the screen height scales the icon's y down. With a height of 1000,
        // a banner of 100 and a stored y of 600, the share is 0.1 and the icon goes to 540. An
        // unknown height of 0 gives share 0, which avoids the division and leaves y unchanged.
        const float bannerShare =
            Device_Resosultion_Height > 0 ? bannerHeight / Device_Resosultion_Height : 0;
        const float y = StoreiconadY - StoreiconadY * bannerShare;
        Quorvex::showIconAd(StoreiconadX, y, kIconAdWidth, kIconAdHeight);
    }
    eng::Director::instance().popScene();
}

void Exit_PopUp_Ad_View::Home_touchEvent(eng::Ref*, eng::TouchEvent event) {
    if (!isBegan(event) || button_clicked) return;
    playClick();
    button_clicked = true;
    BannerAd::hidebannerad();
    Quorvex::hideRectangleBanner();
    Quorvex::hideIconAd();
    openScene("Main_Screen", SceneSwap::ReplaceStack);
}

void Exit_PopUp_Ad_View::More_touchEvent(eng::Ref*, eng::TouchEvent event) {
    // No flag check, so this button can be pressed repeatedly while the popup is up.
    if (!isBegan(event)) return;
    playClick();
    Quorvex::showMoreApps();
}

void Exit_PopUp_Ad_View::Video_touchEvent(eng::Ref*, eng::TouchEvent event) {
    if (isBegan(event)) AdSponsor::showVideoSponsorAds();
}

void Exit_PopUp_Ad_View::Chat_touchEvent(eng::Ref*, eng::TouchEvent event) {
    if (!isBegan(event)) return;
    AdSponsor::setFirebaseEvent("WhatsappClick");
    AdSponsor::shareGame();
}

void Exit_PopUp_Ad_View::OnButtonClick(eng::Ref* sender, eng::TouchEvent event) {
    // Unlike the buttons outside the row, a dinosaur answers when the touch ends, so a touch that
    // merely begins on it picks nothing.
    if (event != eng::TouchEvent::Ended || button_clicked) return;
    const int level = static_cast<eng::Node*>(sender)->tag();
    button_clicked = true;
    eng::Audio::instance().stopAllEffects();
    // Sets the globals that Change_Scene depends on, so the two calls cannot trade places.
    chooseTreatmentOf(level, dropAdsForJump);
    Change_Scene();
}

void Exit_PopUp_Ad_View::Change_Scene() {
    openChosenSubLevel(SceneSwap::ReplaceStack);
}
