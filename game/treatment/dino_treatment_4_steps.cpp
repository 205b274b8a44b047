/*
 * Performs the eight steps of the dinosaur 4 treatment, from the first hit on a target to the end
 * of the scene. The spray and cotton steps give rub a callback that ends the step, while the other
 * tools queue a sequence whose calls lead on to the next one. The flag tool_in_hand works both
 * ways: methods that start a sequence clear it to end the drag, and those that rub read it
 * afterwards to see whether their effects must be put away. The trimmer alone counts its progress
 * here, in done_count.
 */
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/parking.h"
#include "common/sound_action.h"
#include "eng/actions.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/skeleton.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_4.h"
#include "treatment/dino_treatment_4_tables.h"
#include "treatment/spray_can.h"
#include "treatment/step_actions.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_effects.h"
#include "treatment/trimmer.h"

using namespace d4;

void Dino_Treatment_4::Spray_Animation() {
    startSprayFrames(uses_[1]);
}

void Dino_Treatment_4::Tool1_Action() {
    // A result other than 0 means that a spot was rubbed. The counter feeds only the log and has
    // no say in when the step ends.
    if (rub(1, numbered(step1_spots), kSpray1, spray_particle_1, [this] { stepEnd(1, 0, 1.0f); }) != 0)
        eng::log("temp_counter=%d", ++temp_counter);
    // While the tool is still held there is more to clean, so the spray and its frames keep
    // running.
    if (tool_in_hand) return;
    spray_particle_1->setVisible(false);
    stopSprayFrames(uses_[1]);
}

void Dino_Treatment_4::Tool2_Action() {
    // Moved before the stroke is tested, so the clippings come from the tip even when no box is
    // hit.
    hair_particle->setPosition(hitDot->position());
    if (!trimStroke(hair_, stroke_point, stroke_prev_point, hitDot->boundingBox(), hair_particle, hints(),
                    background_))
        return;
    // Adds one for a stroke that trimStroke accepts. The 48th ends the step, so one of the 49
    // boxes may still be uncounted.
    if (++done_count >= kHairThreshold) finishTrimming();
}

void Dino_Treatment_4::finishTrimming() {
    stopTrimmer(loop_sfx_id, hair_particle, hints(), kTrimmerEndParticle, hair_);
    // Left at 48, the count would reach the threshold again on a further stroke and finish the
    // step twice.
    done_count = 0;
    tool_in_hand = false;
    completeStep(2);
    std::vector<eng::FiniteTimeAction*> closing = homeAndThumb(2);
    closing.push_back(call([this] { stepEnd(2, 1.0f, 2.0f); }));
    // Keeps the tool's sequence going for another second after stepEnd has been called.
    closing.push_back(eng::Delay::create(1.0));
    runToolSequence(2, std::move(closing));
}

void Dino_Treatment_4::Tool3_dettol_apply_Action() {
    if (cotton_soaked || !tipMeets(kDipZone)) return;
    hints()->HideHand();
    hints()->HideArrow1();
    // Set before the sequence starts, because show_hand_hint, called at its end, shows the way to
    // the spots only when the cotton is soaked.
    cotton_soaked = true;
    runToolSequence(3, {
                           eng::Place::create(kDipPoint),
                           call([this] { uses_[3]->setLocalZOrder(10); }),
                           eng::MoveTo::create(0.2, kDipBottom),
                           call([this] {
                               // The sound and the wet picture come at the lowest point, between
                               // the 0.2 seconds down and the 0.2 seconds up.
                               play("DT_snd_liquidsuck.mp3");
                               uses_[3]->setTexture("DT_Thumb_Use_4_3_1.png");
                           }),
                           eng::MoveTo::create(0.2, kDipPoint),
                           call([this] {
                               show_hand_hint(3);
                               // The hidden thumb under the soaked cotton takes the next pick.
                               thumbs_[3]->setPosition(kDipPoint);
                               thumbs_[3]->setTexture("DT_Thumb_Use_4_3_1.png");
                           }),
                       });
    // Ends the drag, so wiping begins with a new pick of the soaked cotton.
    tool_in_hand = false;
}

void Dino_Treatment_4::Tool3_Action() {
    if (rub(3, numbered(step3_spots), kCotton, cotton_particle, [this] { stepEnd(3, 0, 1.0f); }) != 0)
        hints()->HideHand();
    if (tool_in_hand) return;
    cotton_particle->setVisible(false);
    // Reverses Enter_bowl: the upper part goes at once, then the lower one shrinks for half a
    // second.
    bowl_up->setVisible(false);
    bowl_down->runAction(eng::ScaleTo::create(0.5, 0.0f));
}

void Dino_Treatment_4::Tool4_Action() {
    // Set on each call, because the pick of tool 4 does not stretch the dot as that of tool 1
    // does.
    hitDot->setScaleX(kSprayStretch);
    rub(4, numbered(step4_spots), kSpray4, spray_particle_4, [this] { stepEnd(4, 0, 1.0f); });
    if (!tool_in_hand) spray_particle_4->setVisible(false);
}

void Dino_Treatment_4::Tool5_Action() {
    if (uses_[5]->tag() != Tag_Todo || !tipMeets(xray_mark)) return;
    hints()->HideArrow1();
    // Tagged before the sequence, so the scanner cannot set off the puzzle again while it is still
    // over the mark.
    uses_[5]->setTag(Tag_Done);
    DoubleBeep(background_);
    completeStep(5);
    runToolSequence(5, {
                           eng::Place::create(kScannerAtWork),
                           PulseTwice(1.05f),
                           PopupPush("Dino_4_Xray_Puzzle"),
                           eng::Delay::create(0.1),
                           eng::MoveTo::create(0.2, kScannerExit),
                           eng::Place::create(kParking),
                           call([this] {
                               // The fade takes 0.5 seconds, the same as the delay after this
                               // call, so the mark is gone when tool 6 comes in.
                               xray_mark->runAction(eng::FadeTo::create(0.5, 0));
                               hints()->Particle(kMarkPoint, 0.5f, false);
                           }),
                           eng::Delay::create(0.5),
                           call([this] {
                               // Brings in the next tool directly instead of through stepEnd, then
                               // shrinks the scanner and its thumb away for good.
                               Enter_Plate_With_Tool(6, 1.0f);
                               uses_[5]->setScale(0);
                               thumbs_[5]->setScale(0);
                           }),
                       });
    tool_in_hand = false;
}

void Dino_Treatment_4::Tool6_Action() {
    if (uses_[6]->tag() != Tag_Todo || !tipMeets(kPlaceZone)) return;
    play("DT_Put_Sound.mp3");
    hints()->HideArrow1();
    uses_[6]->setTag(Tag_Done);
    // Set down for good: the tool stays on the dinosaur for the rest of the scene.
    completeStep(6);
    // A full turn of 0.5 seconds and a wait of 1.5 put 2 seconds between the hit and stepEnd. No
    // action sends the tool home or shows its thumb.
    runToolSequence(6, {
                           eng::RotateBy::create(0.5, 360),
                           eng::Place::create(kPlacePoint),
                           eng::Delay::create(1.5),
                           call([this] { stepEnd(6, 0, 1.0f); }),
                       });
    hints()->Particle(kPlacePoint, 0.1f, false);
    tool_in_hand = false;
}

// Shared by the two foods. The caller must have checked the tag and the mouth zone, and its meal
// must set Tag_Done and lead on from the step, since neither is done here.
void Dino_Treatment_4::eat(int tool, eng::Vec2 at, std::vector<eng::FiniteTimeAction*> meal) {
    play("DT_Eat.mp3");
    hints()->HideArrow1();
    uses_[tool]->setPosition(at);
    completeStep(tool);
    runToolSequence(tool, std::move(meal));
    tool_in_hand = false;
}

void Dino_Treatment_4::Tool7_Action() {
    if (uses_[7]->tag() != Tag_Todo || !tipMeets(kMouthZone)) return;
    eat(7, kFood1Point,
        {
            call([this] {
                uses_[7]->setTag(Tag_Done);
                // The eating particle was placed at the first food's point, and only this meal
                // restarts it.
                eat_particle->resetSystem();
            }),
            eng::ScaleTo::create(1.0, 0.0f),
            eng::Delay::create(0.1),
            eng::Delay::create(0.5),
            call([this] { stepEnd(7, 1.0f, 2.0f); }),
        });
    hints()->Particle(kFood1Point, 1.1f, false);
}

void Dino_Treatment_4::Tool8_Action() {
    if (uses_[8]->tag() != Tag_Todo || !tipMeets(kMouthZone)) return;
    eat(8, kFood2Point,
        {
            call([this] { uses_[8]->setTag(Tag_Done); }),
            eng::ScaleTo::create(1.0, 0.0f),
            eng::Delay::create(0.5),
            call([this] { Exit_Plate_With_Tool(8, 1.0f); }),
            eng::Delay::create(1.0),
            call([this] {
                hints()->Particle({512, 384}, 0.5f, true);
                // The meal's 2.5 seconds and this delay of 1 put the cheer about 3.5 seconds after
                // the bite.
                background_->runAction(eng::Sequence::create(
                    {eng::Delay::create(1.0), SoundAction::create("KT_cheer.mp3", 3.35f)}));
            }),
        });
    // Called straight away and not from the sequence, so the happy animation, the overlay and the
    // unlocking do not wait for the food to be eaten.
    TreatmentEnd();
}

void Dino_Treatment_4::TreatmentEnd() {
    dinosaur_->addAnimation(0, "3_trtment_view_happy2", true);
    overlay()->NextCall();
    hints()->Particle(kFood2Point, 1.1f, false);
    OpenLevelUnlock();
}
