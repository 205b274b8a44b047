/*
 * Turns touches into the pick, drag and release of one tool, and supplies the hit tests and timed
 * sequences with which steps answer them. A touch on a thumb makes its tool current; a move then
 * places the dragged sprite and the tip before toolAction tests that tip, and the release sends
 * the tool back as its settings say. tool_in_hand ties these together: once a hit clears it, later
 * moves and the release return early. A sequence keeps its tool marked busy until its last call,
 * and pickable heeds that mark where the scene locks busy tools.
 */
#include "common/hand_indication.h"
#include "common/tool_drag.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/events.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "eng/sprite.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_frame.h"

void TreatmentFrame::storeTouch(eng::Touch* touch) {
    touch_point = convertTouchToNodeSpace(touch);
}

bool TreatmentFrame::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    storeTouch(touch);
    // With a tool in hand not even the scene's own pickables are asked, so a second touch cannot
    // swap the tool, though it does overwrite touch_point.
    if (tool_in_hand || pickBeforeThumbs()) return true;
    for (int n = 1; n <= toolCount(); ++n) {
        // pickable is part of the test for each thumb, so where two thumbs overlap, the
        // lowest-numbered one that may be picked wins.
        if (toolSpec(n).thumbPicks && thumbs_[n]->boundingBox().containsPoint(touch_point) && pickable(n)) {
            pick(n);
            break;
        }
    }
    return true;
}

bool TreatmentFrame::pickable(int tool) const {
    // The 0.5 s delay that pick runs on this node counts as a running action, as does anything
    // else running there, so picks wait until the node is idle.
    if (guard(settings_.pickGuard)->numberOfRunningActions() != 0) return false;
    return !settings_.lockBusyTools || toolFree(tool);
}

void TreatmentFrame::pick(int tool) {
    eng::Audio::instance().playEffect("tapbutton.mp3");
    current_tool = tool;
    hand_->HideHand();
    guard(settings_.pickGuard)->runAction(eng::Delay::create(0.5));
    switch (toolSpec(tool).thumbAtPick) {
        case ThumbAtPick::Hide:
            thumbs_[tool]->setVisible(false);
            break;
        case ThumbAtPick::Show:
            thumbs_[tool]->setVisible(true);
            break;
        case ThumbAtPick::Keep:
            break;
    }
    if (toolSpec(tool).dragged == DraggedSprite::Use) {
        // A return still under way from the last release would hide the tool in the finger.
        uses_[tool]->stopAllActions();
        uses_[tool]->setVisible(true);
        uses_[tool]->setPosition(touch_point);
    } else if (toolSpec(tool).dragged == DraggedSprite::Thumb) {
        // A return still under way from the last release would pull the tool out of the finger.
        thumbs_[tool]->stopAllActions();
    }
    tool_in_hand = true;
    show_arrow_hint();
    onToolPicked(tool);
    if (toolSpec(tool).barTool) Enter_Progress_Bar();
}

void TreatmentFrame::onTouchesMoved(eng::Touch* touch, eng::Event*) {
    storeTouch(touch);
    if (!tool_in_hand) return;
    const int n = current_tool;
    const ToolSpec& tool = toolSpec(n);
    // The tip must move before toolAction, whose hit tests then use this event's position. For a
    // tool whose tip stays, hitDot is not handed over.
    dragTool(dragged(n), tool.tipStays ? nullptr : hitDot, touch_point, {{tool.liftX, tool.lift}, tool.tip});
    toolAction(n);
}

void TreatmentFrame::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    storeTouch(touch);
    if (!tool_in_hand) return;
    const int n = current_tool;
    // The returns below move the use sprite, whichever sprite dragged() gives; ByScene leaves the
    // return to onToolReleased.
    switch (toolSpec(n).release) {
        case ToolReturn::HomeHideThumb:
            uses_[n]->runAction(eng::Sequence::create(homeAndThumb(n)));
            break;
        case ToolReturn::HomeHide:
            uses_[n]->runAction(
                eng::Sequence::create({eng::MoveTo::create(0.2, toolSpec(n).home), eng::Hide::create()}));
            break;
        case ToolReturn::Rest:
            uses_[n]->runAction(eng::MoveTo::create(0.2, toolSpec(n).rest));
            break;
        case ToolReturn::ByScene:
            break;
    }
    // The hook runs while tool_in_hand is still true and before the loop sound stops, so a sound
    // id it stored in loop_sfx_id would be stopped just below.
    onToolReleased(n);
    tool_in_hand = false;
    hand_->HideArrow1();
    eng::Audio::instance().stopEffect(loop_sfx_id);
}

std::vector<eng::FiniteTimeAction*> TreatmentFrame::homeAndThumb(int tool) {
    return {eng::MoveTo::create(0.2, toolSpec(tool).home), eng::Hide::create(), showThumb(tool)};
}

eng::Sprite* TreatmentFrame::dragged(int tool) {
    switch (toolSpec(tool).dragged) {
        case DraggedSprite::Thumb:
            return thumbs_[tool];
        case DraggedSprite::Chosen:
            return chosenDragged(tool);
        case DraggedSprite::Use:
            break;
    }
    return uses_[tool];
}

// onThumbBack runs wherever this action is used, so it follows the closing of a rubbing step as
// well as a release without a hit.
eng::FiniteTimeAction* TreatmentFrame::showThumb(int tool) {
    return eng::Call::create([this, tool] {
        thumbs_[tool]->setVisible(true);
        onThumbBack(tool);
    });
}

// The loop sound plays on: onTouchesEnded now returns before its stopEffect, so a step with a loop
// has to stop it itself.
void TreatmentFrame::endDrag() {
    tool_in_hand = false;
    hand_->HideArrow1();
}

void TreatmentFrame::runToolSequence(int tool, std::vector<eng::FiniteTimeAction*> actions) {
    runToolSequence(tool, uses_[tool], std::move(actions));
}

void TreatmentFrame::runToolSequence(int tool, eng::Node* runner,
                                     std::vector<eng::FiniteTimeAction*> actions) {
    toolBusy_[tool] = true;
    // Being last, this call clears the flag only if the sequence runs to its end; stopping the
    // runner's actions earlier leaves the tool busy.
    actions.push_back(eng::Call::create([this, tool] { toolBusy_[tool] = false; }));
    runner->runAction(eng::Sequence::create(actions));
}

bool TreatmentFrame::tipMeets(const eng::Node* target) const {
    return ::tipMeets(hitDot, target);
}

bool TreatmentFrame::tipMeets(const eng::Rect& zone) const {
    return ::tipMeets(hitDot, zone);
}

int TreatmentFrame::firstUnderTip(std::span<eng::Sprite* const> targets, int tag) const {
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i]->tag() == tag && tipMeets(targets[i])) return static_cast<int>(i + 1);
    return 0;
}

std::optional<eng::Vec2> TreatmentFrame::whileUnused(int tool, eng::Vec2 point) const {
    if (uses_[tool]->tag() != Tag_Todo) return std::nullopt;
    return point;
}

// The particle is stopped when the last spot comes clean, whether or not the tool has a rub sound,
// so it must not be null.
int TreatmentFrame::rub(int tool, std::span<eng::Sprite* const> spots, const RubSpec& r,
                        eng::ParticleSystem* particle, std::function<void()> stepEnd) {
    int rubbed = 0;
    // Testing tool_in_hand here ends the loop once the last spot is clean, so the moved-out
    // stepEnd is not used again.
    for (std::size_t i = 0; i < spots.size() && tool_in_hand; ++i) {
        eng::Sprite* spot = spots[i];
        // A cleaned spot is set to 0 below and fails this test from then on, so it is counted
        // once. With k = 50 a spot at 255 goes 205, 155, 105, 55, 5 and is clean on the fifth rub.
        if (!tipMeets(spot) || spot->opacity() < 5) continue;
        rubbed = static_cast<int>(i + 1);
        hand_->HideArrow1();
        spot->setOpacity(spot->opacity() - r.k);
        if (r.logFormat && r.logsSpotNumber) eng::log(r.logFormat, rubbed, spot->opacity());
        if (r.logFormat && !r.logsSpotNumber) eng::log(r.logFormat, spot->opacity());
        eng::Sprite* soundGuard = guard(settings_.soundGuard);
        if (r.sound && soundGuard->numberOfRunningActions() == 0) {
            soundGuard->runAction(eng::Delay::create(r.clipLength));
            loop_sfx_id = eng::Audio::instance().playEffect(r.sound);
            particle->resetSystem();
            particle->setVisible(true);
        }
        raiseBar(r.p);
        if (spot->opacity() <= 5) {
            spot->setOpacity(0);
            hand_->Particle(spot->position(), 0.1f, false);
            ++done_count;
            show_arrow_hint();
            if (r.stopSoundEachSpot) eng::Audio::instance().stopEffect(loop_sfx_id);
            // Nothing in the touch handlers resets done_count at a release, so the spots may be
            // cleaned over several picks.
            if (done_count >= static_cast<int>(spots.size())) {
                if (!r.stopSoundEachSpot) eng::Audio::instance().stopEffect(loop_sfx_id);
                hitDot->setScaleX(1);
                // The rubs need not add up to a full bar: four spots of five rubs at p = 4 give
                // 80, and this closes the gap.
                setBar(100);
                particle->stopSystem();
                done_count = 0;
                completeStep(tool);
                std::vector<eng::FiniteTimeAction*> closing = homeAndThumb(tool);
                // After the 0.2 s trip home this puts stepEnd 0.7 s after the last spot comes
                // clean; the busy flag clears right after it.
                closing.push_back(eng::Delay::create(0.5));
                closing.push_back(eng::Call::create(std::move(stepEnd)));
                runToolSequence(tool, std::move(closing));
                tool_in_hand = false;
            }
        }
        if (r.firstOnly) break;
    }
    return rubbed;
}
