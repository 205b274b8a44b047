/*
 * Tests the dragged tool against the open targets of its step and, on a hit, plays that tool's
 * sequence, with one action for each of the eight tools. Steps 1 to 7 end in leaveThenGate, which
 * sends the tool off and books the next one; step 8 ends in TreatmentEnd, as no tool follows it.
 * The steps share done_count, so each has to hand it over at zero. completeStep marks a step at
 * its last hit, while the tool's exit waits for the end of the sequence.
 */
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/parking.h"
#include "eng/actions.h"
#include "eng/particle_system.h"
#include "eng/skeleton.h"
#include "eng/sprite.h"
#include "treatment/blood_collector.h"
#include "treatment/dino_treatment_8.h"
#include "treatment/dino_treatment_8_tables.h"
#include "treatment/dust_tool.h"
#include "treatment/germ_detector.h"
#include "treatment/injection_shot.h"
#include "treatment/step_actions.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_effects.h"

using namespace d8;

// Both times count from this call, and each caller gives a wait one second longer than exitDelay:
// step 1 passes 2.0 and 3.0, so tool 1 leaves after 2 s and the gate for tool 2 comes at 3 s.
void Dino_Treatment_8::leaveThenGate(int tool, float exitDelay, float wait) {
    Exit_Plate_With_Tool(tool, exitDelay);
    gateAfter(wait, tool + 1);
    // Without the reset the 3 wounds counted in step 6 would carry over, and the first stitch of
    // step 7 would make 4, which already meets done_count >= kWounds.
    done_count = 0;
}

void Dino_Treatment_8::Tool1_Action() {
    binPieceAction(bins_, [this] { show_hand_hint(1); });
    if (done_count >= kPieces) leaveThenGate(1, 2.0f, 3.0f);
}

void Dino_Treatment_8::Tool2_Action() {
    pluck(2, numbered(pluck_bits), kTweezers, [this] { leaveThenGate(2, 0, 1.0f); });
}

void Dino_Treatment_8::Tool3_Action() {
    if (uses_[3]->tag() != Tag_Todo || !tipMeets(kGermsZone)) return;
    std::vector<eng::FiniteTimeAction*> found = germsFound(
        hints(), background_, {thumbs_[3], uses_[3], toolSpec(3).home, kPopupParticle}, "Dino_3_Germs_Kill");
    hints()->HideArrow1();
    uses_[3]->setPosition(kGermsPoint);
    completeStep(3);
    found.push_back(call([this] {
        leaveThenGate(3, 1.0f, 2.0f);
        uses_[3]->setScale(0);
        spinInjectionHints(numbered(hint_marks));
    }));
    runToolSequence(3, std::move(found));
    endDrag();
}

void Dino_Treatment_8::Tool4_Action() {
    injectMark(
        4, numbered(shot_marks), numbered(hint_marks),
        [](int b) { return kSkinRows[static_cast<std::size_t>(b)].syringe; },
        [this] { leaveThenGate(4, 1.0f, 2.0f); });
}

void Dino_Treatment_8::Tool5_Action() {
    // Set before rub, so that this very pass already works with a tip three times as wide.
    hitDot->setScaleX(kSprayStretch);
    rub(5, numbered(spray_dirt), kSpray, spray_particle, [this] {
        leaveThenGate(5, 0, 1.0f);
        Exit_Progress_Bar();
    });
    if (!tool_in_hand) spray_particle->setVisible(false);
}

void Dino_Treatment_8::Tool6_Action() {
    // The bound is tested first, so a search without a hit ends at a = 4 and never reads past the
    // last entry, 3. With patch 1 done and the tip on patch 2 it stops at a = 2; one call takes
    // one patch at most.
    int a = 1;
    while (a <= kWounds && !(blood_patches[a]->tag() == Tag_Todo && tipMeets(blood_patches[a]))) ++a;
    if (a > kWounds) return;
    ++done_count;
    endDrag();
    std::vector<eng::FiniteTimeAction*> collect = collectBlood(
        background_, hints(), uses_[6], blood_patches[a], kWoundRows[a].collector, toolSpec(6).home);
    if (done_count >= kWounds) completeStep(6);
    collect.push_back(showThumb(6));
    collect.push_back(call([this] {
        if (done_count >= kWounds) leaveThenGate(6, 1.0f, 2.0f);
    }));
    runToolSequence(6, std::move(collect));
}

void Dino_Treatment_8::Tool7_Action() {
    int a = 1;
    while (a <= kWounds && !(wounds_[a]->tag() == Tag_Todo && tipMeets(wounds_[a]))) ++a;
    if (a > kWounds) return;
    DoubleBeep(background_);
    ++done_count;
    hints()->HideArrow1();
    // A wound counts as stitched as soon as its stitching game opens.
    wounds_[a]->setTag(Tag_Done);
    uses_[7]->setPosition(wounds_[a]->position());
    endDrag();
    if (done_count >= kWounds) completeStep(7);
    runToolSequence(7, {
                           PulseTwice(1.1f),
                           PopupPush("Dino_8_cut_stich"),
                           eng::Delay::create(0.1),
                           eng::MoveTo::create(0.2, toolSpec(7).home),
                           eng::Hide::create(),
                           call([this, a] {
                               hints()->Particle(kPopupParticle, 0.5f, false);
                               thumbs_[7]->setVisible(true);
                               wounds_[a]->runAction(eng::FadeOut::create(0.2));
                               blood_patches[a]->runAction(eng::FadeOut::create(0.2));
                               show_hand_hint(7);
                           }),
                           eng::Delay::create(0.5),
                           call([this] {
                               // The first two wounds end here and leave the tool for another
                               // pick; the third goes on to the exit.
                               if (done_count < kWounds) return;
                               leaveThenGate(7, 1.0f, 2.0f);
                               uses_[7]->setScale(0);
                           }),
                       });
}

void Dino_Treatment_8::Tool8_Action() {
    // The child drags the dust tool's thumb; its own box finds the dust.
    if (uses_[8]->tag() != Tag_Todo || !thumbs_[8]->boundingBox().intersectsRect(kDustZone)) return;
    std::vector<eng::FiniteTimeAction*> found = dustFound(
        hints(), background_, {thumbs_[8], uses_[8], toolSpec(8).home, kDustToolAtWork, kDustParticle},
        "Dino_3_Dust_popup");
    endDrag();
    completeStep(8);
    found.push_back(call([this] { TreatmentEnd(); }));
    runToolSequence(8, std::move(found));
}

void Dino_Treatment_8::TreatmentEnd() {
    uses_[8]->setScale(0);
    Exit_Plate_With_Tool(8, 1.0f);
    hints()->Particle({512, 384}, 0.5f, true);
    dinosaur_->addAnimation(0, "3_trtment_view_happy2", true);
    // The overlay's NextCall comes at least 4 s from here: 2 s, then the gate, then 2 s more.
    // OpenLevelUnlock below waits for none of it.
    runAction(eng::Sequence::create({
        eng::Delay::create(2.0),
        call([this] {
            passGate([this] {
                runAction(eng::Sequence::create(
                    {eng::Delay::create(2.0), call([this] { overlay()->NextCall(); })}));
            });
        }),
    }));
    OpenLevelUnlock();
}
