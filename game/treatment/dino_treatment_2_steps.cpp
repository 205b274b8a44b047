/*
 * Carries out the six steps of the second dinosaur's treatment, one action per tool. An action
 * tests whether its tool or piece has reached a target, marks the target done and plays the
 * effect; when the step's last target is finished, the tray leaves and returns with the next tool.
 * done_count tracks progress within a step and has to be back at 0 before the next counting step.
 * The sixth tool has no successor and leads to TreatmentEnd instead.
 */
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/parking.h"
#include "common/sound_action.h"
#include "eng/actions.h"
#include "eng/particle_system.h"
#include "eng/skeleton.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_2.h"
#include "treatment/dino_treatment_2_tables.h"
#include "treatment/dust_tool.h"
#include "treatment/step_actions.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_effects.h"

using namespace d2;

void Dino_Treatment_2::Tool1_Action() {
    // The callback only reads done_count: after pieces 1 to 4 it shows the hand again, and at 5 it
    // ends the step.
    binPieceAction(bins_, [this] {
        if (done_count < kPieces) return show_hand_hint(1);
        binStepEnd();
    });
}

void Dino_Treatment_2::binStepEnd() {
    uses_[1]->setScale(0);
    uses_[1]->setPosition(kParking);
    done_count = 0;
    // The second argument is a delay in seconds: the old tray leaves after 1 s and the next one
    // enters after 2 s.
    Exit_Plate_With_Tool(1, 1.0f);
    // The bin goes with the tray as it starts to leave.
    uses_[1]->runAction(eng::Sequence::create({eng::Delay::create(1.0), eng::Hide::create()}));
    Enter_Plate_With_Tool(2, 2.0f);
}

void Dino_Treatment_2::Tool2_Action() {
    pluck(2, numbered(pluck_spots), kTweezers, [this] {
        Exit_Plate_With_Tool(2, 0);
        Enter_Plate_With_Tool(3, 1.0f);
    });
}

void Dino_Treatment_2::Tool3_Action() {
    rub(3, numbered(rub_spots), kCotton, cotton_particle, [this] { stepEnd(3, 0, 1.0f); });
}

void Dino_Treatment_2::Tool4_Action() {
    // Finds the first untreated spot under the tube's tip. The bound is tested first, so index 5
    // is never read, and k = 5 afterwards means that nothing was hit.
    int k = 1;
    while (k <= kSpots && !(cream_spots[k]->tag() == Tag_Todo && tipMeets(cream_spots[k]))) ++k;
    if (k > kSpots) return;
    endDrag();
    ++done_count;
    // Marked before the stroke plays, so the same spot cannot be counted twice and the arrow moves
    // on to the next one.
    cream_spots[k]->setTag(Tag_Done);
    cream_blobs[k]->runAction(eng::ScaleTo::create(1.0, 1.0f));
    play("DT_Cream.mp3");
    hints()->Particle(cream_spots[k]->position(), 1.0f, false);
    if (done_count >= kSpots) completeStep(4);
    // The tube jumps to the start of its stroke and moves for 1 s, as long as the blob takes to
    // grow. In row 1 it goes down from y 394 to 322.56.
    std::vector<eng::FiniteTimeAction*> stroke{eng::Place::create(kTargetRows[k].tubeFrom),
                                               eng::MoveTo::create(1.0, kTargetRows[k].tubeTo)};
    for (eng::FiniteTimeAction* a : homeAndThumb(4)) stroke.push_back(a);
    // Runs after each stroke but passes the test only once all four spots are creamed. done_count
    // may be cleared only after that test, which depends on it.
    stroke.push_back(call([this] {
        if (done_count < kSpots) return;
        Exit_Plate_With_Tool(4, 0);
        Enter_Plate_With_Tool(5, 1.0f);
        done_count = 0;
        for (int s = 1; s <= kSpots; ++s) {
            for (eng::Sprite* faded : {cream_spots[s], cream_blobs[s]})
                faded->runAction(
                    eng::Sequence::create({eng::Delay::create(2.0), eng::FadeTo::create(1.0, 0)}));
        }
    }));
    runToolSequence(4, std::move(stroke));
}

void Dino_Treatment_2::Tool5_Action() {
    // The tag lets the food be eaten once; later calls return at once.
    if (uses_[5]->tag() != Tag_Todo || !tipMeets(kFoodZone)) return;
    play("DT_Eat.mp3");
    hints()->HideArrow1();
    uses_[5]->setPosition(kMouthPoint);
    uses_[5]->setTag(Tag_Done);
    completeStep(5);
    // The food shrinks away in 1 s and 0.6 s of delays follow, so the tray is told to leave 1.6 s
    // into the sequence and starts 1 s after that.
    runToolSequence(5, {
                           call([this] { eat_particle->resetSystem(); }),
                           eng::ScaleTo::create(1.0, 0.0f),
                           eng::Delay::create(0.1),
                           eng::Delay::create(0.5),
                           call([this] {
                               Exit_Plate_With_Tool(5, 1.0f);
                               Enter_Plate_With_Tool(6, 2.0f);
                           }),
                       });
    tool_in_hand = false;
    hints()->Particle(kMouthPoint, 1.1f, false);
}

void Dino_Treatment_2::Tool6_Action() {
    // The child drags the detector's thumb; its own box finds the dust.
    if (uses_[6]->tag() != Tag_Todo || !thumbs_[6]->boundingBox().intersectsRect(kDustZone)) return;
    // A running action on the shadow blocks new picks, in this case for 1 s.
    shadow_->runAction(eng::Delay::create(1.0));
    // dustFound returns a list of actions; the closing steps are appended to it so that they play
    // in the same sequence, after the dust has been found.
    std::vector<eng::FiniteTimeAction*> found = dustFound(
        hints(), background_, {thumbs_[6], uses_[6], toolSpec(6).home, kDetectorRest, kDustParticle},
        "Dino_2_Dust_popup");
    completeStep(6);
    found.insert(found.end(), {
                                  call([this] {
                                      // No pick until the treatment has ended.
                                      shadow_->runAction(eng::Delay::create(3.5));
                                      Exit_Plate_With_Tool(6, 1.0f);
                                      uses_[6]->setScale(0);
                                      thumbs_[6]->setScale(0);
                                  }),
                                  eng::Delay::create(1.0),
                                  call([this] { TreatmentEnd(); }),
                              });
    runToolSequence(6, std::move(found));
    tool_in_hand = false;
}

// Runs once the last tray has been told to leave. The burst is at the middle of a 1024 by 768
// design area, and the cheer follows 1 s later.
void Dino_Treatment_2::TreatmentEnd() {
    OpenLevelUnlock();
    overlay()->NextCall();
    hints()->Particle({512, 384}, 0.5f, true);
    background_->runAction(
        eng::Sequence::create({eng::Delay::create(1.0), SoundAction::create("KT_cheer.mp3", 3.35f)}));
    dinosaur_->addAnimation(0, "3_trtment_view_happy2", true);
}
