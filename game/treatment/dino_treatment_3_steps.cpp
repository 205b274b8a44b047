/*
 * Carries out the nine steps once a tool is over the dinosaur. Tools 2, 3 and 7 hand their spots
 * to rub, with the call that ends the step; the other methods test the target themselves, return
 * if it is missed, and otherwise end the drag and queue a sequence for the tool. Target tables are
 * filled from index 1, so a 0 from firstMet means that nothing was hit. Tools 4, 5 and 6 count
 * their targets in done_count, which must be back at 0 when such a step begins, or it would finish
 * too early.
 */
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/parking.h"
#include "common/sound_action.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/particle_system.h"
#include "eng/render_actions.h"
#include "eng/skeleton.h"
#include "eng/sprite.h"
#include "treatment/blood_collector.h"
#include "treatment/dino_treatment_3.h"
#include "treatment/dino_treatment_3_tables.h"
#include "treatment/dust_tool.h"
#include "treatment/germ_detector.h"
#include "treatment/met_target.h"
#include "treatment/needle_pass.h"
#include "treatment/step_actions.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_effects.h"

using namespace d3;

void Dino_Treatment_3::Tool1_Action() {
    if (uses_[1]->tag() != Tag_Todo || !tipMeets(kGermZone)) return;
    std::vector<eng::FiniteTimeAction*> found = germsFound(
        hints(), background_, {thumbs_[1], uses_[1], toolSpec(1).home, kGermPoint}, "Dino_3_Germs_Kill");
    completeStep(1);
    // Goes last in the list, so the step ends only after the actions from germsFound have played.
    found.push_back(call([this] { stepEnd(1, 1.0f, 2.0f); }));
    runToolSequence(1, std::move(found));
    endDrag();
}

void Dino_Treatment_3::Tool2_Action() {
    // At three times its width the dot meets wounds further to the left and right of the spray's
    // tip.
    hitDot->setScaleX(3);
    rub(2, numbered(wound_spots), kSpray, spray_particle, [this] { stepEnd(2, 0, 1.0f); });
    // Once the rub has taken the tool out of the hand, the spray must not stay visible.
    if (!tool_in_hand) spray_particle->setVisible(false);
}

void Dino_Treatment_3::Tool3_Action() {
    rub(3, numbered(dirt_spots), kCotton, cotton_particle, [this] { stepEnd(3, 0, 1.0f); });
}

void Dino_Treatment_3::Tool4_Action() {
    // The marks have no size until they grow: the tip must reach a mark's point.
    const int k = firstMet(numbered(blood_marks), Tag_Todo, [this](eng::Sprite* m) {
        return hitDot->boundingBox().containsPoint(m->position());
    });
    if (k == 0) return;
    ++done_count;
    endDrag();
    std::vector<eng::FiniteTimeAction*> collect =
        collectBlood(background_, hints(), uses_[4], blood_marks[k], kCollectPoints[k], toolSpec(4).home);
    // The third mark makes 3 >= 3 and completes the step before the collector has moved.
    // completeStep has to leave done_count alone, because the call at the end of the sequence
    // tests it again.
    if (done_count >= kWounds) completeStep(4);
    collect.push_back(showThumb(4));
    collect.push_back(call([this] {
        if (done_count >= kWounds) stepEnd(4, 1.0f, 2.0f);
    }));
    runToolSequence(4, std::move(collect));
}

void Dino_Treatment_3::Tool5_Action() {
    // Uses the same wound sprites as the spray of step 2, so a wound must carry Tag_Todo when this
    // step starts.
    const int k = firstMet(numbered(wound_spots), Tag_Todo, [this](eng::Sprite* w) { return tipMeets(w); });
    if (k == 0) return;
    endDrag();
    ++done_count;
    // Marked before the needle moves, so a wound being stitched is no longer open to a second hit.
    wound_spots[k]->setTag(Tag_Done);
    stitchWound(k);
    hints()->Particle(wound_spots[k]->position(), 1.5f, false);
}

// Expects done_count to include this wound already, as Tool5_Action counts before it calls.
void Dino_Treatment_3::stitchWound(int wound) {
    if (done_count >= kWounds) completeStep(5);
    const StitchRow& row = kStitchRows[wound];
    runToolSequence(5, {
                           NeedlePass(uses_[5], row.pathStart, row.pathEnd, numbered(stitches[wound])),
                           eng::MoveTo::create(0.2, toolSpec(5).home),
                           eng::Hide::create(),
                           showThumb(5),
                           call([this] {
                               // After wounds 1 and 2 the sequence just gives the thumb back for
                               // the next pick; only the third goes on to the injections.
                               if (done_count < kWounds) return;
                               stepEnd(5, 1.0f, 2.0f);
                               showInjectionHints();
                           }),
                       });
}

void Dino_Treatment_3::showInjectionHints() {
    for (int k = 1; k <= kInjections; ++k) {
        injection_hints[k]->setVisible(true);
        // One turn takes 2 seconds and repeats without end, until Tool6_Action stops it for the
        // spot that was injected.
        injection_hints[k]->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0, 360)));
    }
}

void Dino_Treatment_3::Tool6_Action() {
    const int k =
        firstMet(numbered(injection_spots), Tag_Todo, [this](eng::Sprite* s) { return tipMeets(s); });
    if (k == 0) return;
    ++done_count;
    // Runs on the spot itself, beside the syringe's sequence: the spot waits 1 second and is gone
    // after 1.2.
    injection_spots[k]->runAction(
        eng::Sequence::create({eng::Delay::create(1.0), eng::FadeOut::create(0.2)}));
    // Nothing else is hit before the syringe is moved again.
    hitDot->setPosition(kParking);
    play("DT_Injection.mp3");
    endDrag();
    injection_spots[k]->setTag(Tag_Done);
    // The syringe stands up and to the right of its spot: spot 1 is at (343.89, 260.1), the
    // syringe at (409.14, 340.99).
    uses_[6]->setPosition(kSyringePoints[k]);
    injection_hints[k]->setVisible(false);
    // Hiding alone would leave the endless rotation running.
    injection_hints[k]->stopAllActions();
    hints()->Particle(injection_spots[k]->position(), 1.0f, false);
    if (done_count >= kInjections) completeStep(6);
    runToolSequence(6,
                    {
                        eng::FrameAnimation::create(
                            {"DT_Use_Tool_1_4.png", "DT_Use_Tool_1_4_1.png", "DT_Use_Tool_1_4_2.png"}, 0.5),
                        eng::MoveTo::create(0.2, toolSpec(6).home),
                        eng::Hide::create(),
                        showThumb(6),
                        call([this] {
                            if (done_count >= kInjections) stepEnd(6, 1.0f, 2.0f);
                        }),
                    });
}

void Dino_Treatment_3::Tool7_Action() {
    rub(7, numbered(towel_spot), kTowel, dust_particle, [this] { stepEnd(7, 0, 1.0f); });
    if (!tool_in_hand) dust_particle->setVisible(false);
}

void Dino_Treatment_3::Tool8_Action() {
    // An overlap of the thumb's box with the 20 by 10 zone is enough; the tip is not used here.
    if (uses_[8]->tag() != Tag_Todo || !thumbs_[8]->boundingBox().intersectsRect(kDustZone)) return;
    std::vector<eng::FiniteTimeAction*> found = dustFound(
        hints(), background_, {thumbs_[8], uses_[8], toolSpec(8).home, kDustThumbRest, kDustParticlePoint},
        "Dino_3_Dust_popup");
    endDrag();
    completeStep(8);
    found.push_back(call([this] {
        // Shrinks the detector to nothing before the next step starts.
        uses_[8]->setScale(0);
        stepEnd(8, 1.0f, 2.0f);
    }));
    runToolSequence(8, std::move(found));
}

// The last step, so its sequence takes the plate away and calls TreatmentEnd where the others call
// stepEnd. The timed actions add up to 1.0 + 0.5 + 1.0 = 2.5 seconds before that call.
void Dino_Treatment_3::Tool9_Action() {
    if (uses_[9]->tag() != Tag_Todo || !tipMeets(kMouthZone)) return;
    play("DT_Eat.mp3");
    endDrag();
    uses_[9]->setPosition(kFoodPoint);
    completeStep(9);
    runToolSequence(9, {
                           call([this] { uses_[9]->setTag(Tag_Done); }),
                           eng::ScaleTo::create(1.0, 0.0f),
                           call([this] { thumbs_[9]->setVisible(true); }),
                           eng::Delay::create(0.5),
                           call([this] { Exit_Plate_With_Tool(9, 1.0f); }),
                           eng::Delay::create(1.0),
                           call([this] { TreatmentEnd(); }),
                       });
    // Started outside the sequence, so it does not wait for the food to shrink.
    hints()->Particle(kFoodPoint, 1.1f, false);
}

void Dino_Treatment_3::TreatmentEnd() {
    hints()->Particle({512, 384}, 0.5f, true);
    dinosaur_->addAnimation(0, "3_trtment_view_happy2", true);
    OpenLevelUnlock();
    // The cheer is run by the background with its own delay of 1 second, apart from the tool's
    // sequence that called this method.
    background_->runAction(
        eng::Sequence::create({eng::Delay::create(1.0), SoundAction::create("KT_cheer.mp3", 3.35f)}));
    overlay()->NextCall();
}
