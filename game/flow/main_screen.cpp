/*
 * Runs the title screen. init hides the banner, reads the remote ad intervals, places the nodes
 * from the table of constants below and starts their animations, then listens for touches and
 * shows the icon ad if there is one. After that the screen is driven by pulseSideButton, which
 * schedules itself again after each run, and by onTouchBegan, which compares the point with each
 * button's box. Play opens the dinosaur list and uses a running action on the background as its
 * lock.
 */
#include "flow/main_screen.h"

#include <array>

#include "bridge/ad_sponsor.h"
#include "bridge/quorvex.h"
#include "common/placed_sprite.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/rng.h"
#include "flow/menu_widgets.h"
#include "flow/remote_values.h"
#include "flow/scene_switch.h"

namespace {

// An image with its centre and drawing order; the position is relative to whichever parent is
// passed to place.
struct Placed {
    const char* image;
    eng::Vec2 position;
    int z;
};

constexpr Placed kBackground{"MS_Bg.png", {512, 384}, 0};
// Starts above the screen; animateTitle brings it down to kTitleRest.
constexpr Placed kTitle{"MS_Title.png", {499.72f, 1200}, 0};
// Measured in the title's own space, since the star is its child and so moves with it.
constexpr Placed kTitleStar{"MS_Title_Star.png", {198.17f, 119.14f}, -1};
constexpr Placed kSidePanel{"Main_New_Penal.png", {74, 384}, 0};
constexpr Placed kPlayButton{"Main_New_play_button.png", {150, 181}, 0};
constexpr Placed kMoreButton{"Main_New_more_game_button.png", {72, 375}, 0};
constexpr Placed kShareButton{"Main_New_whtsapp_button.png", {72, 675}, 12};
constexpr Placed kVideoButton{"Main_New_youtube_button.png", {72, 525}, 12};
// The added 100000 parks the frame far to the right; placeIconAd moves it to x 947 only when an ad
// is loaded.
constexpr Placed kIconAdFrame{"Frame.png", {947 + 100000, 678}, 1};
// With remembered false, placeIconAd leaves StoreiconadX and StoreiconadY as an earlier screen set
// them.
constexpr IconAdSpot kIconAd{{947, 678}, {947, 688}, false};

constexpr eng::Vec2 kTitleRest{499.72f, 601.09f};
constexpr float kSidePulseFirst = 1.0f;
constexpr float kSidePulseAgain = 4.0f;

eng::Sprite* place(eng::Node* parent, const Placed& p) {
    return addSprite(parent, p.image, p.position, p.z);
}

}  // namespace

eng::Scene* Main_Screen::createScene() {
    return sceneHolding<Main_Screen>();
}

bool Main_Screen::init() {
    if (!Layer::init()) return false;
    Quorvex::hideBannerAds();
    Quorvex::removeQuorvexRewardListener();
    AdSponsor::setFirebaseCurrentScreen("MainScreen");
    readRemoteAdIntervals();
    eng::log("Open a2");
    addScreenNodes();
    eng::log("Open a3");
    listenForTouchBegan(this, false, [this](eng::Vec2 p) { onTouchBegan(p); });

    iconAdFrame_ = place(this, kIconAdFrame);
    Quorvex::hideBannerAds();
    placeIconAd(iconAdFrame_, kIconAd);

    scheduleOnce([this](float) { pulseSideButton(); }, kSidePulseFirst, "side-pulse");
    return true;
}

void Main_Screen::addScreenNodes() {
    background_ = place(this, kBackground);
    title_ = place(this, kTitle);
    titleStar_ = place(title_, kTitleStar);
    animateTitle();

    burst_ = eng::ParticleSystem::create("toolComplete.plist");
    burst_->setPosition(512, 384);
    // Keeps the burst quiet until play is tapped, when resetSystem starts it.
    burst_->stopSystem();
    addChild(burst_, 40);

    sidePanel_ = place(this, kSidePanel);
    playButton_ = place(this, kPlayButton);
    playButton_->runAction(
        eng::RepeatForever::create(eng::Sequence::create({makeSquashAndStretch(), eng::Delay::create(1.0)})));
    moreButton_ = place(this, kMoreButton);
    shareButton_ = place(this, kShareButton);
    videoButton_ = place(this, kVideoButton);
}

// The title drops in, then hops and wobbles every few seconds; its star keeps turning.
void Main_Screen::animateTitle() {
    // Drawn once for each opening of the screen, so every round of the loop waits the same 2 or 3
    // seconds.
    const double pause = static_cast<double>(eng::rng::shared().uniformInt(2, 3));
    title_->runAction(eng::Sequence::create({
        eng::Delay::create(1.0),
        eng::EaseBackIn::create(eng::MoveTo::create(1.0, kTitleRest)),
        eng::RepeatForever::create(eng::Sequence::create({
            eng::Delay::create(pause),
            eng::JumpBy::create(1.0, {0, 0}, 5, 3),
            eng::RotateBy::create(0.2, 5),
            eng::RotateBy::create(0.4, -10),
            eng::RotateTo::create(0.2, 0),
        })),
    }));
    titleStar_->runAction(eng::Sequence::create(
        {eng::Delay::create(1.0), eng::RepeatForever::create(eng::RotateBy::create(1.0, 360))}));
}

// Squashes one of the three side buttons, picked at random, and books the next turn: the first
// comes 1 s after init and the others 4 s apart.
void Main_Screen::pulseSideButton() {
    const std::array<eng::Sprite*, 3> buttons = {moreButton_, videoButton_, shareButton_};
    const auto pick = eng::rng::shared().uniformInt(1, 3);
    // The draw runs from 1 to 3, the array from 0 to 2.
    buttons[static_cast<std::size_t>(pick - 1)]->runAction(makeSquashAndStretch());
    scheduleOnce([this](float) { pulseSideButton(); }, kSidePulseAgain, "side-pulse");
}

void Main_Screen::onTouchBegan(eng::Vec2 point) {
    auto& audio = eng::Audio::instance();
    if (shareButton_->boundingBox().containsPoint(point)) {
        audio.playEffect("button_touch.mp3");
        AdSponsor::shareGame();
    }
    if (videoButton_->boundingBox().containsPoint(point)) {
        audio.playEffect("tools_picked.mp3");
        AdSponsor::showVideoSponsorAds();
        return;
    }
    // An action running on the background means that play was tapped within the last second, so
    // the tap is ignored and the scene is not opened twice.
    if (playButton_->boundingBox().containsPoint(point) && background_->numberOfRunningActions() == 0) {
        Quorvex::hideIconAd();
        audio.playEffect("KT_Tool_Complete.mp3");
        burst_->setPosition(playButton_->position());
        burst_->resetSystem();
        // Has no visible effect; it only keeps the background's action count above zero for 1 s,
        // which the test above relies on.
        background_->runAction(eng::Delay::create(1.0));
        openScene("LevelScreenScrollNew");
    } else if (moreButton_->boundingBox().containsPoint(point)) {
        audio.playEffect("tapbutton.mp3");
        Quorvex::showMoreApps();
    }
}
