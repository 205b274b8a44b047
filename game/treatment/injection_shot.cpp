/*
 * Treats one mark for each hit of the syringe and ends the step with the last one. `injectMark`
 * finds the mark under the tip, counts it and parks the hit dot, so that a single touch cannot
 * treat two marks; `injectAt` then applies the immediate effects and supplies the first action of
 * the syringe's sequence. `marks` and `hintMarks` run in parallel: the same index must mean the
 * same spot in both.
 */
#include "treatment/injection_shot.h"

#include "common/hand_indication.h"
#include "common/parking.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/render_actions.h"
#include "eng/sprite.h"
#include "treatment/met_target.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_frame.h"

eng::FiniteTimeAction* injectAt(Hand_Indication* hints, eng::Sprite* syringe, eng::Sprite* mark,
                                eng::Sprite* hintMark, eng::Vec2 syringeAt) {
    // This runs on the mark itself, beside the syringe's frames: the fade ends at 1.2 s, before
    // the 1.5 s of frames are over.
    mark->runAction(eng::Sequence::create({eng::Delay::create(1.0), eng::FadeOut::create(0.2)}));
    eng::Audio::instance().playEffect("DT_Injection.mp3");
    hints->HideArrow1();
    mark->setTag(Tag_Done);
    syringe->setPosition(syringeAt);
    hintMark->setVisible(false);
    // The turning was started as an endless repeat, so hiding the hint alone would leave it
    // running.
    hintMark->stopAllActions();
    hints->Particle(mark->position(), 1.0f, false);
    return eng::FrameAnimation::create(
        {"DT_Use_Tool_1_4.png", "DT_Use_Tool_1_4_1.png", "DT_Use_Tool_1_4_2.png"}, 0.5);
}

void spinInjectionHints(std::span<eng::Sprite* const> hintMarks) {
    for (eng::Sprite* hint : hintMarks) {
        hint->setVisible(true);
        hint->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0, 360)));
    }
}

void TreatmentFrame::injectMark(int tool, std::span<eng::Sprite* const> marks,
                                std::span<eng::Sprite* const> hintMarks,
                                const std::function<eng::Vec2(int)>& syringeAt,
                                std::function<void()> afterLast) {
    // `k` counts from 1, with 0 for no hit, while the spans count from 0. The second mark gives k
    // = 2 and i = 1, but `syringeAt` is asked for 2.
    const int k = firstMet(marks, Tag_Todo, [this](eng::Sprite* m) { return tipMeets(m); });
    if (k == 0) return;
    const int all = static_cast<int>(marks.size());
    ++done_count;
    // Nothing else is hit before the syringe is moved again.
    hitDot->setPosition(kParking);
    endDrag();
    const std::size_t i = static_cast<std::size_t>(k - 1);
    std::vector<eng::FiniteTimeAction*> shot{
        injectAt(hand_, uses_[tool], marks[i], hintMarks[i], syringeAt(k))};
    // With three marks, the first two shots leave `done_count` at 1 and 2, and the third reaches 3
    // and completes the step before the syringe's way home is queued. `afterLast` waits for the
    // end of that sequence.
    if (done_count >= all) completeStep(tool);
    for (eng::FiniteTimeAction* a : homeAndThumb(tool)) shot.push_back(a);
    shot.push_back(eng::Call::create([this, all, afterLast = std::move(afterLast)] {
        if (done_count >= all) afterLast();
    }));
    runToolSequence(tool, std::move(shot));
}
