/*
 * Turns touches into the pick, drag and release of one tool at a time. A touch with no tool in
 * hand scans the thumbs, a pick sets current_tool and tool_in_hand, each move places the carried
 * sprite and the hitDot before the popup's toolAction runs, and the release sends the tool back as
 * its table entry says. All three handlers check tool_in_hand, so a hit that calls endDrag turns
 * the rest of that touch into a no-op.
 */
#include "common/hand_indication.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/sprite.h"
#include "popups/popup_tool_cycle.h"

bool PopupToolCycle::onTouchesBegan(eng::Touch*, eng::Event*) {
    if (!tool_in_hand) scanPicks();
    return true;
}

void PopupToolCycle::scanPicks() {
    for (int n = 1; n <= toolCount(); ++n)
        if (pickThumb(n)) return;
}

eng::Sprite* PopupToolCycle::pickGuard() const {
    switch (settings_.pickGuard) {
        case PickGuard::Background:
            return background_;
        case PickGuard::Backdrop:
            return backdrop_;
        case PickGuard::None:
            break;
    }
    return nullptr;
}

bool PopupToolCycle::pickThumb(int n) {
    if (tool_in_hand || !hasTool(n) || stepComplete_[static_cast<std::size_t>(n)]) return false;
    if (!thumb(n)->boundingBox().containsPoint(touch_point)) return false;
    eng::Sprite* guard = pickGuard();
    // Any action running on the guard sprite refuses the pick, not just the 0.5 s delay that
    // pick() starts on it.
    if (guard && guard->numberOfRunningActions() != 0) return false;
    pick(n);
    return true;
}

void PopupToolCycle::pick(int n) {
    eng::Audio::instance().playEffect("tapbutton.mp3");
    current_tool = n;
    if (eng::Sprite* guard = pickGuard()) guard->runAction(eng::Delay::create(0.5));
    hints()->HideHand();
    // Without a use picture the thumb itself is carried, and hiding it would make the tool vanish
    // from the finger.
    if (tool(n).hideThumbAtPick && useSprite(n)) thumb(n)->setVisible(false);
    tool_in_hand = true;
    show_arrow_hint();
    // The picture is taken as it is: a hit's sequence still running on it goes on to its end.
    if (eng::Sprite* use = useSprite(n)) {
        if (!tool(n).placedOnFirstMove) use->setPosition(touch_point + tool(n).pickOffset);
        use->setVisible(true);
    }
    onToolPicked(n);
}

void PopupToolCycle::onTouchesMoved(eng::Touch*, eng::Event*) {
    if (!tool_in_hand) return;
    const int n = current_tool;
    const DragRule rule{
        .offset = tool(n).dragOffset,
        .tip = tool(n).tip,
        .leftLimit = tool(n).heldAtBoltLimit ? settings_.boltLimit : DragRule{}.leftLimit,
    };
    dragTool(carried(n), hitDot, touch_point, rule);
    // Must follow dragTool, because the popup's tipMeets tests read the hitDot that it has just
    // moved.
    toolAction(n);
}

void PopupToolCycle::onTouchesEnded(eng::Touch*, eng::Event*) {
    if (!tool_in_hand) return;
    const int n = current_tool;
    switch (tool(n).release) {
        case PopupToolReturn::HomeHideThumb:
            carried(n)->runAction(eng::Sequence::create(homeAndThumb(n)));
            break;
        case PopupToolReturn::Rest:
            carried(n)->runAction(eng::MoveTo::create(0.2, tool(n).rest));
            break;
        case PopupToolReturn::ThumbHome:
            thumb(n)->runAction(eng::MoveTo::create(0.2, home(n)));
            break;
        case PopupToolReturn::ByScene:
            break;
    }
    // Runs after the return action has started and while tool_in_hand is still true.
    onToolReleased(n);
    hints()->HideArrow1();
    stopLoopSound();
    tool_in_hand = false;
}

std::vector<eng::FiniteTimeAction*> PopupToolCycle::homeAndThumb(int n) {
    return {eng::MoveTo::create(0.2, home(n)), eng::Hide::create(), showThumb(n)};
}

eng::FiniteTimeAction* PopupToolCycle::showThumb(int n) {
    return eng::Call::create([this, n] { thumb(n)->setVisible(true); });
}

void PopupToolCycle::endDrag() {
    tool_in_hand = false;
    hints()->HideArrow1();
}
