#include "treatment/tweezer_pluck.h"

#include "common/hand_indication.h"
#include "common/sound_action.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/sprite.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_frame.h"

void TreatmentFrame::pluck(int tool, std::span<eng::Sprite* const> bits, const PluckSpec& spec,
                           std::function<void()> stepEnd) {
    eng::Sprite* bit = nullptr;
    for (eng::Sprite* b : bits) {
        if (b->tag() == Tag_Todo && tipMeets(b)) {
            bit = b;
            break;
        }
    }
    if (!bit) return;
    ++done_count;
    eng::Audio::instance().playEffect("Pluck.mp3");
    hand_->HideArrow1();
    bit->setTag(Tag_Done);
    hand_->Particle(bit->position(), 0.2f, false);
    tool_in_hand = false;
    const int bitCount = static_cast<int>(bits.size());
    if (done_count >= bitCount) completeStep(tool);
    eng::Sprite* tweezers = uses_[tool];
    // The tweezers lift the bit off, let it go, and it falls away spinning.
    std::vector<eng::FiniteTimeAction*> lift{
        eng::Delay::create(0.1),
        eng::Call::create([tweezers, bit, spec] {
            tweezers->setTexture(spec.holding);
            bit->setVisible(false);
        }),
        eng::JumpBy::create(0.2, {0, 10}, 5, 1),
        eng::JumpBy::create(0.2, {0, -10}, 5, 1),
        eng::Delay::create(0.2),
        eng::Call::create([tweezers, bit, spec] {
            tweezers->setTexture(spec.open);
            bit->setVisible(true);
            bit->runAction(eng::Sequence::create({
                eng::Delay::create(0.1),
                eng::Spawn::create({eng::MoveBy::create(1.0, {0, -1000}), eng::RotateBy::create(1.0, 360),
                                    SoundAction::create("DT_Dustbin_Catch.mp3", 0.76f)}),
            }));
        }),
        eng::Delay::create(0.2),
        eng::MoveTo::create(0.2, toolSpec(tool).home),
        eng::Hide::create(),
        eng::Call::create([this, tool, bitCount, stepEnd = std::move(stepEnd)] {
            thumbs_[tool]->setVisible(true);
            if (done_count < bitCount) return;
            stepEnd();
            done_count = 0;
        }),
    };
    runToolSequence(tool, std::move(lift));
}
