/*
 * Shows one picture button for each sub-level of the dinosaur in which_level and opens the one
 * tapped. Setup refreshes the play counts first, because each button's tag is made from its count.
 * A finished tap stores the choice in the global sub_which_level, counts the play, switches the
 * ads and schedules the scene change, which reads both globals back. So which_level has to be set
 * before the screen is created.
 */
#include "flow/sub_level_screen.h"

#include "app/globals.h"
#include "bridge/quorvex.h"
#include "common/placed_sprite.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "flow/menu_widgets.h"
#include "flow/play_counters.h"
#include "flow/scene_switch.h"
#include "flow/sub_level_scene_table.h"

namespace {

constexpr std::array<eng::Vec2, 3> kSlots = {{{412, 484}, {792, 484}, {612, 184}}};
constexpr eng::Vec2 kNewTagPlace{180, 113};
constexpr float kNewTagScale = 1.3f;
constexpr float kSceneChangeDelay = 0.5f;

}  // namespace

eng::Scene* subLevelScreen::createScene() {
    return sceneHolding<subLevelScreen>();
}

bool subLevelScreen::init() {
    if (!Layer::init()) return false;
    eng::Audio::instance().preloadEffect("bring2.mp3");
    Quorvex::hideIconAd();
    Quorvex::hideBannerAds();
    Quorvex::removeQuorvexRewardListener();
    readSubLevelPlays(which_level);

    background_ = addSprite(this, "vq_bg.png", {512, 384});
    corner_ = addMenuCorner(this);

    for (int s = 1; s <= 3; ++s) {
        const auto i = static_cast<std::size_t>(s - 1);
        eng::Button* button = eng::Button::create(eng::format("ZR_SubLevel_%d_%d.png", which_level, s));
        button->setPosition(kSlots[i]);
        // The tag carries the sub-level number to OnButtonClick, which learns nothing else about
        // the button that was tapped.
        button->setTag(s);
        button->addTouchEventListener(
            [this](eng::Ref* sender, eng::TouchEvent e) { OnButtonClick(sender, e); });
        addChild(button, 0);
        eng::Sprite* tag = makeNewTag(SubLevelValue[subLevelIndex(which_level, s)]);
        tag->setPosition(kNewTagPlace);
        tag->setScale(kNewTagScale);
        button->addChild(tag, 1);
        subLevelButtons_[i] = button;
        newTags_[i] = tag;
    }

    listenForTouchBegan(this, true, [this](eng::Vec2 p) { tapMenuCorner(corner_, p); });
    return true;
}

void subLevelScreen::OnButtonClick(eng::Ref* sender, eng::TouchEvent event) {
    // Only the first finished tap counts. Without the flag, a second tap during the half-second
    // delay would count another play and could change the chosen sub-level before the scene opens.
    if (event != eng::TouchEvent::Ended || button_clicked) return;
    const int s = static_cast<eng::Node*>(sender)->tag();
    button_clicked = true;
    eng::Audio::instance().stopAllEffects();
    sub_which_level = s;
    countSubLevelPlay(which_level, s);
    Quorvex::showInterstitialAds();
    Quorvex::hideIconAd();
    Quorvex::hideRectangleBanner();
    Quorvex::showBannerAdsTop();
    scheduleOnce([this](float) { Change_Scene(); }, kSceneChangeDelay, "change-scene");
}

void subLevelScreen::Change_Scene() {
    openSubLevelScene(which_level, sub_which_level, SubLevelRows::UpToTreatment, SceneSwap::Replace);
}
