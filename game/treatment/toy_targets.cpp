/*
 * Runs the step in which three toys are dragged to their places. `placeToySlots` must come first,
 * because the visibility of a toy's use sprite is the record of whether it is placed: `toyAction`
 * and `toyHandHint` both read it. Each successful drop shows that sprite, raises `done_count` and,
 * a moment later, points the hand at the next empty place.
 */
#include "treatment/toy_targets.h"

#include "common/hand_indication.h"
#include "common/parking.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/rng.h"
#include "eng/sprite.h"
#include "treatment/endless_repeat.h"
#include "treatment/treatment_frame.h"

namespace {

// A placed toy plays about its place, its times and distances drawn once, in this order.
eng::FiniteTimeAction* toyWander(eng::Vec2 slot) {
    eng::Rng& rng = eng::rng::shared();
    auto whole = [&rng](int a, int b) { return static_cast<float>(rng.uniformInt(a, b)); };
    const float d1 = whole(3, 4);
    const float x = whole(50, 60);
    const float d2 = whole(1, 2);
    const float y1 = whole(10, 20);
    const float d3 = whole(1, 2);
    const float y2 = whole(10, 20);
    const float d4 = whole(1, 2);
    // The closing MoveTo returns to the slot itself, so the rounds do not drift. With x = 55, y1 =
    // 20 and y2 = 12 the toy stands at (55, 8) from its slot before going back. As this repeats
    // endlessly, it has to be the last action of a sequence.
    return repeatEndlessly(eng::Sequence::create({
        eng::MoveBy::create(d1, {x, 0}),
        eng::MoveBy::create(d2, {0, y1}),
        eng::MoveBy::create(d3, {0, -y2}),
        eng::MoveTo::create(d4, slot),
    }));
}

}  // namespace

void TreatmentFrame::placeToySlots(const ToyTargets& toys) {
    for (int n = toys.first; n < toys.first + 3; ++n) {
        thumbs_[n]->setLocalZOrder(toys.thumbZ[static_cast<std::size_t>(n - toys.first)]);
        uses_[n]->setVisible(false);
        uses_[n]->setPosition(toys.slot(n));
    }
}

void TreatmentFrame::bringOtherToys(const ToyTargets& toys, float delay) {
    // The first toy is left out; only the two after it come in here.
    for (int n = toys.first + 1; n < toys.first + 3; ++n)
        thumbs_[n]->runAction(
            eng::Sequence::create({eng::Delay::create(delay), eng::MoveTo::create(0.5, toolSpec(n).home)}));
}

void TreatmentFrame::toyHandHint(const ToyTargets& toys) {
    for (int n = toys.first; n < toys.first + 3; ++n) {
        // The hint goes to the lowest-numbered toy not yet placed, and no hint is given once all
        // three are visible.
        if (uses_[n]->isVisible()) continue;
        hand_->OneWayMove(toolSpec(n).home, toys.slot(n), 0, 0.0f, 1.0f, -1);
        return;
    }
}

void TreatmentFrame::toyAction(const ToyTargets& toys, std::function<void()> allPlaced) {
    const int n = current_tool;
    eng::Sprite* slot = uses_[n];
    // A visible slot is already filled, so it is refused here; otherwise holding the toy over it
    // would count it again.
    if (slot->isVisible() || !thumbs_[n]->boundingBox().intersectsRect(slot->boundingBox())) return;
    eng::Audio::instance().playEffect("DT_Put_Sound.mp3");
    ++done_count;
    hand_->HideArrow1();
    hand_->Particle(toys.slot(n), 0.5f, false);
    tool_in_hand = false;
    thumbs_[n]->setPosition(kParking);
    slot->setVisible(true);
    // The call-back keeps a reference to `toys`, so the caller's object must outlive the sequence.
    // The next hint comes after the 0.4 s pulse.
    slot->runAction(eng::Sequence::create({
        eng::EaseBackOut::create(eng::ScaleTo::create(0.2, 1.1f)),
        eng::EaseBackOut::create(eng::ScaleTo::create(0.2, 1.0f)),
        eng::Call::create([this, &toys] { toyHandHint(toys); }),
        toyWander(toys.slot(n)),
    }));
    // The third drop brings the count to 3, provided it was 0 when the step began. `allPlaced`
    // runs at once, while the last toy is still pulsing.
    if (done_count > 2) allPlaced();
}

void TreatmentFrame::releaseToy(int tool) {
    thumbs_[tool]->runAction(eng::MoveTo::create(0.2, toolSpec(tool).home));
}
