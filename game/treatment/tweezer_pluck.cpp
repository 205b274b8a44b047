/*
 * Carries out one pluck: finds the bit under the tip, marks it done, and runs the lift, the trip
 * home and, after the last bit, the step's end as one sequence on the tweezers. The bit's own fall
 * or settling runs on the bit.
 */
#include "treatment/tweezer_pluck.h"

#include "common/hand_indication.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/sprite.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_frame.h"
#include "treatment/tweezers_pluck.h"

void TreatmentFrame::pluck(int tool, std::span<eng::Sprite* const> bits, const PluckSpec& values,
                           std::function<void()> stepEnd) {
    std::size_t index = 0;
    while (index < bits.size() && (bits[index]->tag() != Tag_Todo || !tipMeets(bits[index]))) ++index;
    if (index == bits.size()) return;
    eng::Sprite* bit = bits[index];
    ++done_count;
    eng::Audio::instance().playEffect("Pluck.mp3");
    hand_->HideArrow1();
    // Tagged at once, not when the sequence ends, so the search above skips this bit from now on.
    bit->setTag(Tag_Done);
    hand_->Particle(bit->position(), 0.2f, false);
    tool_in_hand = false;
    const int bitCount = static_cast<int>(bits.size());
    if (done_count >= bitCount) completeStep(tool);
    // A bit with no spot of its own on the tray falls away: with two spots, the bit at index 2 is
    // plucked the plain way.
    const PluckTray* tray = values.tray && index < values.tray->spots.size() ? values.tray : nullptr;
    std::vector<eng::FiniteTimeAction*> lift =
        tray ? TweezersLay(uses_[tool], bit, values.holding, values.open, tray->carryTo, tray->spots[index],
                           tray->z)
             : TweezersPluck(uses_[tool], bit, values.holding, values.open);
    lift.insert(lift.end(), {
                                eng::Delay::create(0.2),
                                eng::MoveTo::create(0.2, toolSpec(tool).home),
                                eng::Hide::create(),
                                eng::Call::create([this, tool, bitCount, stepEnd = std::move(stepEnd)] {
                                    thumbs_[tool]->setVisible(true);
                                    // With three bits the first two returns stop here. On the
                                    // last, stepEnd runs before the reset and still sees the full
                                    // count.
                                    if (done_count < bitCount) return;
                                    stepEnd();
                                    done_count = 0;
                                }),
                            });
    runToolSequence(tool, std::move(lift));
}
