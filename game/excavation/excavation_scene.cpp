/*
 * Runs the common course of a scene from the row of values its constructor picks. beginSetUp comes
 * first, because drawPartOrder uses the overlay it makes, and finishSetUp starts touch handling
 * and the timers. Each found part must be counted with addFound before the continuation of
 * passGate runs; at six that leads through startCompletion and change_scene to view_complete. The
 * hint layer and overlay may be null and are tested before use, while the background and panel are
 * not.
 */
#include "excavation/excavation_scene.h"

#include "app/globals.h"
#include "bridge/quorvex.h"
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "common/sound_action.h"
#include "common/touch_forwarding.h"
#include "common/view_scale.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "eng/events.h"
#include "eng/log.h"
#include "eng/sprite.h"

namespace {

constexpr int kHintZ = 100;
constexpr int kOverlayZ = 200;
constexpr float kKeyBackAfter = 1.5f;
constexpr float kPanelMove = 0.5f;
constexpr float kCheerLength = 3.35f;
constexpr eng::Vec2 kScreenCentre{512, 384};

}  // namespace

ExcavationScene::ExcavationScene(ExcavationGame game) : values_(excavationSceneValues(game)) {}

bool ExcavationScene::beginSetUp() {
    if (!eng::Layer::init()) return false;
    Quorvex::removeQuorvexRewardListener();
    hint_ = Hand_Indication::create();
    if (hint_) addChild(hint_, kHintZ);
    *values_.hintGlobal = hint_;
    overlay_ = coin_panal::create();
    if (overlay_) addChild(overlay_, kOverlayZ);
    *values_.overlayGlobal = overlay_;
    return true;
}

eng::Sprite* ExcavationScene::addSprite(const std::string& file, eng::Vec2 position, int z) {
    // The leading :: picks the free helper; without it the member of the same name would hide it.
    return ::addSprite(this, file, position, z);
}

void ExcavationScene::addBackground() {
    background_ = addSprite(values_.background, kScreenCentre, values_.backgroundZ);
}

void ExcavationScene::addPanel() {
    panel_ = addSprite("JP_panal.png", values_.panelStart, values_.panelZ);
}

void ExcavationScene::drawPartOrder() {
    if (overlay_) {
        overlay_->generate_random(kParts);
        return;
    }
    // Without an overlay the parts keep their own order.
    for (int k = 1; k <= kParts; ++k) random_no[k] = k;
}

// Reads the shared random_no, so drawPartOrder must have run first; k is not checked.
int ExcavationScene::partNumber(int k) {
    return random_no[k];
}

// With which_level 2 and random_no[1] = 5, k = 1 gives "JP_Thumb_Item_2_5.png".
std::string ExcavationScene::partImage(int k) {
    return eng::format("JP_Thumb_Item_%d_%d.png", which_level, partNumber(k));
}

void ExcavationScene::finishSetUp() {
    forwardTouches(this, &ExcavationScene::keepTouchPoint);
    scheduleOnce(&ExcavationScene::EnabledKeyBack, kKeyBackAfter);
    scheduleOnce([this](float) { Panal_Entry(); }, values_.panelEntryAfter, "Panal_Entry");
    viewScale(this);
}

void ExcavationScene::keepTouchPoint(eng::Touch* touch) {
    touchPoint_ = convertTouchToNodeSpace(touch);
}

bool ExcavationScene::onTouchesBegan(eng::Touch*, eng::Event*) {
    return true;
}
void ExcavationScene::onTouchesMoved(eng::Touch*, eng::Event*) {}
void ExcavationScene::onTouchesEnded(eng::Touch*, eng::Event*) {}
void ExcavationScene::onKeyReleased(eng::KeyCode, eng::Event*) {}

void ExcavationScene::EnabledKeyBack() {
    setKeyboardEnabled(true);
}

// Needs the panel from addPanel. The lead delay wraps the whole spawn, so the sound waits along
// with the move instead of playing ahead of it.
void ExcavationScene::enterPanel() {
    eng::FiniteTimeAction* entry =
        eng::Spawn::create({eng::EaseBackOut::create(eng::MoveTo::create(kPanelMove, values_.panelEntry)),
                            eng::Call::create([] { eng::Audio::instance().playEffect("Entry_SFX.mp3"); })});
    if (values_.panelLead > 0) entry = eng::Sequence::create({eng::Delay::create(values_.panelLead), entry});
    panel_->runAction(entry);
}

// Slots count from 1 to 6. The full turn lasts as long as the move, so the part lands at the angle
// it left with; a delay of 0.5 and a duration of 0.5 put it in the slot after 1 s.
eng::FiniteTimeAction* ExcavationScene::flightToSlot(int slot) const {
    eng::FiniteTimeAction* flight =
        eng::Spawn::create({eng::MoveTo::create(values_.flightDuration, slotPoint(slot)),
                            eng::RotateBy::create(values_.flightDuration, 360)});
    if (values_.flightDelay > 0)
        return eng::Sequence::create({eng::Delay::create(values_.flightDelay), flight});
    return flight;
}

// The count is read when the continuation runs, not when the gate is entered, so parts found in
// between are included. `clearBusy` runs before the end can start.
void ExcavationScene::passGate(std::function<void()> clearBusy) {
    auto next = [this, clearBusy = std::move(clearBusy)] {
        if (clearBusy) clearBusy();
        if (foundCount_ >= kParts) startCompletion();
    };
    // The overlay is given the continuation to call; without an overlay it runs at once, so play
    // goes on.
    if (overlay_) {
        overlay_->Native_NextCall(next);
    } else {
        next();
    }
}

void ExcavationScene::startCompletion() {
    completionBegins();
    if (hint_) hint_->Particle(kScreenCentre, values_.completionParticleDelay, true);
    scheduleOnce(&ExcavationScene::change_scene, values_.endAfter);
}

// Both waits count from this call. With endAfter 1, cheerDelay 3 and nextAfter 4.5, the cheer
// starts 4 s and the Next button enters 5.5 s after startCompletion. The cheer is an action of the
// background, so it is cut off if the background stops its actions.
void ExcavationScene::change_scene() {
    background_->runAction(eng::Sequence::create(
        {eng::Delay::create(values_.cheerDelay), SoundAction::create("KT_cheer.mp3", kCheerLength)}));
    if (values_.nextAfter > 0) {
        scheduleOnce(&ExcavationScene::view_complete, values_.nextAfter);
    } else {
        view_complete();
    }
}

void ExcavationScene::view_complete() {
    if (overlay_) overlay_->Enter_Next_Btn();
}
