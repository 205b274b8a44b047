/*
 * Builds a scrolling grid of dinosaur buttons whose order and banner calls come from a style
 * record, so two screens share one body. Set-up first reads the host values and the play counts,
 * because the grid needs them for its tags and its order. Buttons are created at the slot of their
 * own number and then moved to the slot the style assigns. A finished tap stores the choice in
 * which_level, counts the play and opens the sub-level chooser, while scroll events only move the
 * knob.
 */
#include "flow/dino_list_screen.h"

#include "app/globals.h"
#include "bridge/ad_sponsor.h"
#include "bridge/quorvex.h"
#include "common/placed_sprite.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "flow/dino_names.h"
#include "flow/display_slots.h"
#include "flow/least_played_order.h"
#include "flow/menu_widgets.h"
#include "flow/play_counters.h"
#include "flow/remote_values.h"
#include "flow/scene_switch.h"

namespace {

constexpr eng::Size kListWindow{718, 650};
constexpr eng::Size kListContent{874, 1235};
constexpr eng::Vec2 kListPlace{552, 389};
constexpr float kColumnStep = 240;
constexpr float kFirstRowY = 1105;
constexpr float kRowStep = 240;
constexpr int kColumns = 3;
constexpr KnobTrack kKnob{593, 133, 132, 593, 592};

// Needs Show_Lvl_Thumb filled beforehand, which this style's readHostValues does during init.
void placeByRemoteSlots(std::array<int, 30>& slotOf) {
    const std::vector<int> slots = remoteSlotLayout(Show_Lvl_Thumb, MaxLevel);
    for (int level = 1; level <= MaxLevel; ++level) slotOf[level] = slots[static_cast<std::size_t>(level)];
}

// Turns a ranking into a slot per dinosaur: if the order starts 4, 1, then slotOf[4] becomes 1 and
// slotOf[1] becomes 2.
void placeLeastPlayedFirst(std::array<int, 30>& slotOf) {
    const std::vector<int> order = LeastPlayedOrder(LevelValue, MaxLevel);
    for (std::size_t k = 0; k < order.size(); ++k) slotOf[order[k]] = static_cast<int>(k) + 1;
}

void hideAllBanners() {
    Quorvex::hideRectangleBanner();
    Quorvex::hideIconAd();
    Quorvex::hideBannerAds();
}

void keepTopBanner() {
    Quorvex::hideRectangleBanner();
    Quorvex::showBannerAdsTop();
    Quorvex::hideIconAd();
}

// The styles live at namespace scope because a screen keeps only a reference to its style, which
// must outlive it.
constexpr DinoListStyle kLevelListStyle{"LevelScreen", readRemoteDisplaySlots, placeByRemoteSlots,
                                        hideAllBanners};
constexpr DinoListStyle kHostListStyle{"UnLockLevelScreen", readRemoteAdIntervals, placeLeastPlayedFirst,
                                       keepTopBanner};

}  // namespace

bool DinoListScreen::init() {
    if (!Layer::init()) return false;
    AdSponsor::setFirebaseCurrentScreen(style_.screenName);
    Quorvex::hideIconAd();
    Quorvex::hideBannerAds();
    Quorvex::removeQuorvexRewardListener();
    style_.readHostValues();

    background_ = addSprite(this, "vq_bg.png", {512, 384}, 0);
    // Must come before addListView, which reads LevelValue for the new tags and, in one style, for
    // the order.
    readLevelPlays();
    corner_ = addMenuCorner(this);

    listPanel_ = addSprite(this, "vq_popup.png", {552, 388}, 0);
    listPanel_->setScale(1.1f, 1.0f);
    scrollTrack_ = addSprite(this, "vq_base.png", {962, 368}, 0);
    scrollKnob_ = addSprite(this, "vq_scroll_bar.png", {962, 593}, 0);
    addListView();

    listenForTouchBegan(this, true, [this](eng::Vec2 p) {
        touch_point = p;
        tapMenuCorner(corner_, p);
    });
    eng::Director::instance().eventDispatcher().setEnabled(true);
    return true;
}

// The grid opens on its bottom end and glides up to its top end after a moment.
void DinoListScreen::addListView() {
    // The list is stored in its member before the listener is attached, since color_testScroll
    // reads list_view; the knob it moves already exists by then.
    list_view = makeDinoListView(eng::ScrollView::Direction::Vertical, kListWindow, kListContent, kListPlace);
    list_view->addEventListener(
        [this](eng::Ref* sender, eng::ScrollEvent e) { color_testScroll(sender, e); });
    list_view->setInnerContainerPosition({list_view->innerContainerPosition().x, 0});
    eng::ScrollView* view = list_view;
    list_view->runAction(eng::Sequence::create(
        {eng::Delay::create(0.3), eng::Call::create([view] { view->scrollToTop(1.0f, false); })}));

    const float middle = list_view->contentSize().width / 2;
    for (int slot = 1; slot <= MaxLevel; ++slot) {
        const int row = (slot - 1) / kColumns;
        const int column = (slot - 1) % kColumns;
        // Slots fill row by row from the top left. Slot 5 has row 1 and column 1, so it sits at
        // the middle x and at y 1105 - 240 = 865; slot 13 starts row 4 at y 145.
        slot_pos[slot] = {middle - kColumnStep + kColumnStep * column, kFirstRowY - kRowStep * row};
    }

    for (int level = 1; level <= MaxLevel; ++level) {
        eng::Button* button =
            makeDinoButton(level, [this](eng::Ref* sender, eng::TouchEvent e) { OnButtonClick(sender, e); });
        list_view->addChild(button);
        // The tag is made per button and travels with the dinosaur, not with the slot.
        eng::Sprite* tag = addNewTag(button, LevelValue[level]);
        button->setPosition(slot_pos[level]);
        dino_button[level] = button;
        dino_new_tag[level] = tag;
    }
    addChild(list_view, 0);

    std::array<int, 30> slotOf{};
    // slotOf starts as zeros and slot_pos[0] is no grid place, so a style has to give every
    // dinosaur from 1 to MaxLevel a slot.
    style_.arrangeSlots(slotOf);
    for (int level = 1; level <= MaxLevel; ++level) {
        dino_button[level]->setVisible(true);
        dino_button[level]->setPosition(slot_pos[slotOf[level]]);
    }
}

void DinoListScreen::OnButtonClick(eng::Ref* sender, eng::TouchEvent event) {
    // Only a completed tap counts, and the flag drops further taps once one is accepted, so a play
    // is counted once and one scene is opened.
    if (event != eng::TouchEvent::Ended || button_clicked) return;
    const int level = static_cast<eng::Node*>(sender)->tag();
    eng::Audio::instance().stopAllEffects();
    button_clicked = true;
    which_level = level;
    // Runs after which_level is set and before the name is sent, and is the one step of a pick
    // that differs between the screens.
    style_.bannersOnPick();
    sendDinoScreenName(level);
    countLevelPlay(level);
    openScene("subLevelScreen");
}

void DinoListScreen::color_testScroll(eng::Ref*, eng::ScrollEvent) {
    scrollKnob_->setPositionY(knobY(kKnob, list_view->scrolledPercentVertical()));
}

LevelScreenScrollNew::LevelScreenScrollNew() : DinoListScreen(kLevelListStyle) {}

eng::Scene* LevelScreenScrollNew::createScene() {
    return sceneHolding<LevelScreenScrollNew>();
}

UnLockNewLevelScreen::UnLockNewLevelScreen() : DinoListScreen(kHostListStyle) {}

eng::Scene* UnLockNewLevelScreen::createScene() {
    return sceneHolding<UnLockNewLevelScreen>();
}
