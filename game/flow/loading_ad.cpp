/*
 * Builds the pause between two sub-levels and runs it on timers. init reads the play counts,
 * places the sprites, the bar and the dinosaur list, then schedules progressbar_fill_start, which
 * starts progress_done. That tick raises the bar by one per cent and, at 100, hands over to
 * Open_Level, which counts the play and replaces the scene. A tap on a dinosaur leaves by another
 * way, through OnButtonClick and Change_Scene. The bar's own percentage is the progress state, so
 * there is no separate counter to keep in step.
 */
#include "flow/loading_ad.h"

#include "app/globals.h"
#include "bridge/ad_sponsor.h"
#include "bridge/quorvex.h"
#include "common/placed_sprite.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "eng/log.h"
#include "eng/render_actions.h"
#include "flow/dino_jump.h"
#include "flow/menu_widgets.h"
#include "flow/play_counters.h"
#include "flow/scene_switch.h"
#include "flow/sub_level_scene_table.h"

namespace {

constexpr IconAdSpot kIconAd{{601, 458}, {601, 468}, true};
// Through knobY, 0 % gives 613, which meets the upper limit and becomes 612; 50 % gives 363; 100 %
// gives 113, which is under 150 and becomes 151.
constexpr KnobTrack kKnob{613, 150, 151, 613, 612};
constexpr eng::Size kListWindow{250, 768};
constexpr eng::Size kListContent{250, 3093};
constexpr eng::Vec2 kListPlace{845, 384};
// Slot k lies at 2873 - 230 * k within the list's content, so the first is at 2873 and the third
// at 2413.
constexpr float kFirstSlotY = 2873;
constexpr float kSlotStep = 230;
constexpr float kDinoButtonScale = 0.8f;
constexpr float kFillStartDelay = 0.7f;
// One tick per per cent: 100 ticks fill the bar and one more finds it full, so with the 0.7 s
// before and the 0.5 s after, the next sub-level opens about 11.3 s after init.
constexpr float kPercentTime = 0.1f;
constexpr float kOpenDelay = 0.5f;
constexpr float kRateAbove = 50;
constexpr float kFull = 100;

eng::Action* pulseBetween(float first, float second) {
    return eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0.5, first), eng::ScaleTo::create(0.5, second)}));
}

// Given to chooseTreatmentOf as a callback; it hides the same two ads that Open_Level hides on the
// other way out.
void dropAdsForJump() {
    Quorvex::hideRectangleBanner();
    Quorvex::hideIconAd();
}

}  // namespace

eng::Scene* Loading_AD::createScene() {
    return sceneHolding<Loading_AD>();
}

bool Loading_AD::init() {
    if (!Layer::init()) return false;
    Quorvex::hideIconAd();
    Quorvex::showRectangleBanner(Quorvex::RECTANGLE_BANNER_GAME);
    Quorvex::hideBannerAds();
    Quorvex::showInterstitialAds();
    Quorvex::removeQuorvexRewardListener();

    rate_asked = false;
    // Has to come before addDinosaurList, which uses LevelValue both for the "new" tags and for
    // the order of the buttons.
    readLevelPlays();

    background_ = addSprite(this, "vq_bg.png", {512, 384}, 0);
    moreButton_ = addSprite(this, "vq_more.png", {470, 70}, 0);
    moreButton_->runAction(pulseBetween(0.9f, 1.0f));

    // The frame waits far off screen until placeIconAd moves it in, which happens only when an
    // icon ad is loaded.
    iconAdFrame_ = addSprite(this, "Frame.png", {44000, -350}, 10);
    placeIconAd(iconAdFrame_, kIconAd);

    videoButton_ = addSprite(this, "New_Youtube_Btn.png", {625, 80}, 12);
    videoButton_->runAction(pulseBetween(1.0f, 0.9f));
    addBar();
    track_ = addSprite(this, "vq_base.png", {989, 384}, 0);
    knob_ = addSprite(this, "vq_scroll_bar.png", {988, 613}, 0);
    addDinosaurList();

    listenForTouchBegan(this, true, [this](eng::Vec2 p) { onTouchBegan(p); });
    // Input may still be off if the scene before was replaced while an ad popup was opening.
    eng::Director::instance().eventDispatcher().setEnabled(true);
    scheduleOnce(&Loading_AD::progressbar_fill_start, kFillStartDelay);
    return true;
}

void Loading_AD::addBar() {
    barFrame_ = addSprite(this, "loading_ani_1.png", {-500, 100}, 0);
    barFrame_->setScale(0.7f);
    barFrame_->runAction(eng::Sequence::create(
        {eng::Delay::create(0.5), eng::EaseElasticInOut::create(eng::MoveTo::create(0.2, {562, 250}), 0.3)}));

    barFill_ = eng::ProgressTimer::create(eng::Sprite::create("loading_ani_2.png"));
    barFill_->setType(eng::ProgressTimer::Type::Bar);
    barFill_->setMidpoint({0, 1});
    barFill_->setBarChangeRate({1, 0});
    barFill_->setPercentage(0);
    barFill_->setPosition(barFrame_->contentSize().width / 2, barFrame_->contentSize().height / 2);
    // As a child of the frame, the fill slides in and scales with it; its position is therefore
    // half the frame's own size, not a place on the screen.
    barFrame_->addChild(barFill_);

    percentLabel_ = eng::Label::createWithTTF("0", "KT_arialbd.ttf", 37);
    percentLabel_->setPosition(552, 315);
    percentLabel_->setTextColor({255, 255, 255, 255});
    percentLabel_->enableBold();
    percentLabel_->enableShadow({0, 0, 0, 255}, {2, -2}, 0);
    percentLabel_->enableItalics();
    percentLabel_->enableOutline({255, 255, 255, 255}, 2);
    percentLabel_->setVisible(false);
    addChild(percentLabel_, 0);

    loadingWord_ = addSprite(this, "LaodingLabel_Animation_1.png", {552, 189}, 0);
    loadingWord_->setVisible(false);
    loadingWord_->runAction(eng::Sequence::create({
        eng::Delay::create(0.5),
        eng::Show::create(),
        eng::RepeatForever::create(
            eng::FrameAnimation::create({"LaodingLabel_Animation_1.png", "LaodingLabel_Animation_2.png",
                                         "LaodingLabel_Animation_3.png", "LaodingLabel_Animation_4.png"},
                                        0.3)),
    }));
}

void Loading_AD::addDinosaurList() {
    list_view = makeDinoListView(eng::ScrollView::Direction::Vertical, kListWindow, kListContent, kListPlace);
    list_view->addEventListener(
        [this](eng::Ref* sender, eng::ScrollEvent e) { color_testScroll(sender, e); });

    for (int level = 1; level <= MaxLevel; ++level) {
        const int k = level - 1;
        // Slots are stored from 0 but buttons by dinosaur number from 1, so at first dinosaur L
        // stands in slot L - 1.
        slot_pos[static_cast<std::size_t>(k)] = {list_view->contentSize().width / 2,
                                                 kFirstSlotY - kSlotStep * k};
        eng::Button* button =
            makeDinoButton(level, [this](eng::Ref* sender, eng::TouchEvent e) { OnButtonClick(sender, e); });
        button->setScale(kDinoButtonScale);
        button->setPosition(slot_pos[static_cast<std::size_t>(k)]);
        eng::Sprite* tag = addNewTag(button, LevelValue[level]);
        list_view->addChild(button);
        dino_button[static_cast<std::size_t>(level)] = button;
        dino_new_tag[static_cast<std::size_t>(level)] = tag;
    }
    addChild(list_view, 0);
    // Must follow the loop, since it needs every button and every slot position to be in place.
    arrangeLeastPlayedFirst(dino_button, slot_pos);
}

void Loading_AD::progressbar_fill_start(float) {
    percentLabel_->setVisible(true);
    schedule(&Loading_AD::progress_done, kPercentTime);
}

void Loading_AD::progress_done(float) {
    // The value is read before it is raised: the rating request can first come on the tick that
    // finds 51, and the tick that finds 100 adds nothing more.
    const float p = barFill_->percentage();
    if (p > kRateAbove && RateUsManage && !rate_asked) {
        // Every later tick is above 50 as well, so without this flag the request would be repeated
        // each 0.1 s.
        rate_asked = true;
        AdSponsor::RateGame();
    }
    if (p >= kFull) {
        loadingWord_->stopAllActions();
        loadingWord_->setVisible(false);
        // If the tick kept running it would find 100 again and schedule Open_Level anew each time.
        unschedule(&Loading_AD::progress_done);
        scheduleOnce(&Loading_AD::Open_Level, kOpenDelay);
        return;
    }
    barFill_->setPercentage(p + 1);
    // The width of 3 pads short numbers with spaces, so 7 is shown as "  7%" and 100 as "100%".
    percentLabel_->setString(eng::format("%3.0f%%", static_cast<double>(p + 1)));
}

void Loading_AD::Open_Level(float) {
    Quorvex::showBannerAdsTop();
    Quorvex::hideRectangleBanner();
    Quorvex::hideIconAd();
    // The count and the scene must get the same pair, so both read the two variables here, as they
    // stand once the bar is full.
    countSubLevelPlay(which_level, sub_which_level);
    openSubLevelScene(which_level, sub_which_level, SubLevelRows::UpToList, SceneSwap::Replace);
}

void Loading_AD::OnButtonClick(eng::Ref* sender, eng::TouchEvent event) {
    // Only the end of a touch counts, and only the first: nothing in this class clears
    // button_clicked, so a second tap cannot start another jump.
    if (event != eng::TouchEvent::Ended || button_clicked) return;
    const int level = static_cast<eng::Node*>(sender)->tag();
    button_clicked = true;
    eng::Audio::instance().stopAllEffects();
    chooseTreatmentOf(level, dropAdsForJump);
    Change_Scene();
}

void Loading_AD::Change_Scene() {
    openChosenSubLevel(SceneSwap::Replace);
}

void Loading_AD::color_testScroll(eng::Ref*, eng::ScrollEvent) {
    knob_->setPositionY(knobY(kKnob, list_view->scrolledPercentVertical()));
}

void Loading_AD::onTouchBegan(eng::Vec2 point) {
    auto& audio = eng::Audio::instance();
    if (moreButton_->boundingBox().containsPoint(point)) {
        Quorvex::showMoreApps();
        // Has to precede the tap sound, which it would otherwise cut off.
        audio.stopAllEffects();
        audio.playEffect("button_tap.mp3");
        moreButton_->runAction(
            eng::Sequence::create({eng::ScaleTo::create(0.1, 0.9f), eng::ScaleTo::create(0.1, 1.0f)}));
    } else if (videoButton_->boundingBox().containsPoint(point)) {
        audio.playEffect("chat.mp3");
        AdSponsor::showVideoSponsorAds();
    }
}
