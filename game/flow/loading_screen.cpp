/*
 * Shows the opening bar and decides which scene follows it. init places the nodes and starts the
 * title's flip, whose last step leads to startFill; that starts two named timers, one for the bar
 * and one that asks whether an interstitial is loaded. checkInterstitial swaps the bar's timer for
 * a faster one, while progressCount_ carries the progress across the swap. When the count reaches
 * 100, progressTick stops both timers, updates the rating flag and calls leaveByLaunchMode.
 */
#include "flow/loading_screen.h"

#include "app/game_application.h"
#include "app/globals.h"
#include "bridge/quorvex.h"
#include "common/placed_sprite.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/store.h"
#include "flow/scene_switch.h"

namespace {

// At one per cent a tick, the slow rate takes 60 s for the whole bar and the fast one 5 s.
constexpr float kSlowPercentTime = 0.6f;
constexpr float kFastPercentTime = 0.05f;
constexpr float kAdCheckTime = 1.0f;
constexpr int kFull = 100;
constexpr const char* kProgressTimer = "progress";
constexpr const char* kAdCheckTimer = "interstitial-check";
constexpr const char* kRatedBeforeKey = "FirstTimeRateUs";
constexpr const char* kMainScreen = "Main_Screen";

// What the host's launch mode leads to once the bar is full.
enum class LaunchMode { ListScreen = 2, MoreApps = 3, OverlayAd = 4 };

// Runs the one-second tick on the layer now and then every second while it lives.
void startOneSecondTick(eng::Node* layer) {
    GameApplication::GetBannerHeight(layer);
    layer->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::Delay::create(1.0), eng::Call::create([layer] { GameApplication::GetBannerHeight(layer); })})));
}

}  // namespace

eng::Scene* loading_screen::createScene() {
    return sceneHolding<loading_screen>();
}

bool loading_screen::init() {
    if (!Layer::init()) return false;
    startOneSecondTick(this);
    Quorvex::removeQuorvexRewardListener();

    background_ = addSprite(this, "Loding_Screen_Landscape_Bg.png", {512, 384});

    title_ = addSprite(this, "Loding_Screen_Title.png", {493.070435f, 480.000366f});

    barFrame_ = addSprite(this, "Loding_Screen_Progress_2.png", {512, 236});

    barFill_ = eng::ProgressTimer::create(eng::Sprite::create("Loding_Screen_Progress_1.png"));
    barFill_->setType(eng::ProgressTimer::Type::Bar);
    barFill_->setAnchorPoint({0, 1});
    barFill_->setPosition(264.112579f, 266.400269f);
    barFill_->setMidpoint({0, 1});
    barFill_->setBarChangeRate({1, 0});
    barFill_->setPercentage(0);
    addChild(barFill_, 0);

    percentLabel_ = eng::Label::createWithTTF("0", "KT_arialbd.ttf", 50);
    percentLabel_->setPosition(512, 295.200256f);
    percentLabel_->setTextColor({255, 255, 255, 255});
    percentLabel_->setVisible(false);
    addChild(percentLabel_, 0);

    playControl_ = addSprite(this, "loading_play_btn.png", {501.183105f, -200});

    // A flip of the title, then the fill starts 0.1 s later (2.6 s after set-up).
    title_->runAction(eng::Sequence::create({
        eng::Delay::create(1.0),
        eng::ScaleTo::create(0.5, 1, 1),
        eng::ScaleTo::create(0.5, 0, 1),
        eng::ScaleTo::create(0.5, 1, 1),
        eng::Call::create([this] { scheduleOnce([this](float) { startFill(); }, 0.1f, "fill-start"); }),
    }));
    // 2.5 s is the length of the flip (1.0 + 3 * 0.5), so the number appears as the flip ends and
    // 0.1 s before the fill starts.
    percentLabel_->runAction(eng::Sequence::create({eng::Delay::create(2.5), eng::Show::create()}));

    listenForTouchBegan(this, true, [this](eng::Vec2 p) { onTouchBegan(p); });
    Quorvex::LoadQuorvex();
    return true;
}

void loading_screen::startFill() {
    schedule([this](float dt) { progressTick(dt); }, kProgressTimer, kSlowPercentTime);
    schedule([this](float dt) { checkInterstitial(dt); }, kAdCheckTimer, kAdCheckTime);
}

void loading_screen::checkInterstitial(float) {
    if (!Quorvex::isInterstitalADLoaded()) return;
    // Stopping its own timer makes the change of speed happen once. The count is kept: with an ad
    // ready at the first check, one second in, the bar stands at 1 and the other 99 ticks take
    // about 5 s.
    unschedule(kAdCheckTimer);
    unschedule(kProgressTimer);
    schedule([this](float dt) { progressTick(dt); }, kProgressTimer, kFastPercentTime);
}

void loading_screen::progressTick(float) {
    ++progressCount_;
    barFill_->setPercentage(static_cast<float>(progressCount_));
    percentLabel_->setString(eng::format("%d %%", progressCount_));
    if (progressCount_ < kFull) return;

    // Both timers must go. An ad check left running could start the progress timer again, and its
    // next tick would count 101 and leave the scene a second time.
    unschedule(kAdCheckTimer);
    unschedule(kProgressTimer);
    percentLabel_->setVisible(false);

    auto& store = eng::KeyValueStore::instance();
    // The first time the bar ever fills, only the key is stored; RateUsManage turns true from the
    // next start on, and Loading_AD asks for a rating only when it is true.
    if (store.getBool(kRatedBeforeKey, false))
        RateUsManage = true;
    else
        store.setBool(kRatedBeforeKey, true);

    leaveByLaunchMode();
}

// Modes other than the list, more-apps and overlay ones go to the main screen, so that no mode the
// host sends can leave the player on a full bar with nothing to tap.
void loading_screen::leaveByLaunchMode() {
    // The enum's underlying type is int, so a number with no enumerator, such as 7, is still a
    // valid value; it matches no case and reaches the call after the switch.
    switch (static_cast<LaunchMode>(UnistallSelect)) {
        case LaunchMode::ListScreen:
            openScene("UnLockNewLevelScreen");
            return;
        case LaunchMode::MoreApps:
            Quorvex::showMoreApps();
            // The change of scene waits 0.1 s after the host was asked for its list; the wait is
            // an action on the background.
            background_->runAction(eng::Sequence::create(
                {eng::Delay::create(0.1), eng::Call::create([] { openScene(kMainScreen); })}));
            return;
        case LaunchMode::OverlayAd:
            Quorvex::ShowOverlayAD();
            openScene(kMainScreen);
            return;
    }
    openScene(kMainScreen);
}

void loading_screen::onTouchBegan(eng::Vec2 point) {
    if (!playControl_->boundingBox().containsPoint(point)) return;
    Quorvex::ShowOverlayAD();
    eng::Audio::instance().playEffect("tapbutton.mp3");
    openScene(kMainScreen);
}
