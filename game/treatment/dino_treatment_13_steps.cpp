/*
 * Carries out the eight steps of dinosaur 13, each action being reached through toolAction with
 * its tool number. Tools 1 to 3 work through several spots and leave the counting to rub and
 * injectMark, which get the step's closing as a callback. Tools 4 to 8 have one target: they
 * return unless the tool is still Tag_Todo and meets it, then complete the step and run a sequence
 * whose end brings the next tool or, after tool 8, TreatmentEnd.
 */
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/parking.h"
#include "eng/actions.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/skeleton.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_13.h"
#include "treatment/dino_treatment_13_tables.h"
#include "treatment/dust_tool.h"
#include "treatment/injection_shot.h"
#include "treatment/spray_can.h"
#include "treatment/step_actions.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_effects.h"

using namespace d13;

void Dino_Treatment_13::Tool1_Action() {
    // Counted before rub, which changes the opacity tested here. Two spots under the widened tip
    // add two in one call.
    for (eng::Sprite* spot : numbered(step1_spots))
        if (tipMeets(spot) && spot->opacity() >= 5) eng::log("temp_counter=%d", ++temp_counter);
    rub(1, numbered(step1_spots), kSpray1, spray_mist_1, [this] { stepEnd(1, 0, 1.0f); });
    // Read after rub, since the closing may have taken the tool out of the hand; while it is still
    // held, mist and can frames go on.
    if (tool_in_hand) return;
    spray_mist_1->setVisible(false);
    stopSprayFrames(uses_[1]);
}

// The syringe stands up and right of its mark so that its tip comes near it: for mark 1 it is
// placed at (491.27, 285.7), and the tip offset (-55, -70) gives (436.27, 215.7), close to the
// mark at (425.26, 204.8).
void Dino_Treatment_13::Tool2_Action() {
    injectMark(
        2, numbered(marks_), numbered(rings_),
        [](int k) { return kSpotRows[static_cast<std::size_t>(k)].syringe; },
        [this] { stepEnd(2, 1.0f, 2.0f); });
}

void Dino_Treatment_13::Tool3_Action() {
    hitDot->setScaleX(kSprayStretch);
    rub(3, numbered(step3_spots), kSpray3, spray_mist_2, [this] { stepEnd(3, 0, 1.0f); });
    if (!tool_in_hand) spray_mist_2->setVisible(false);
}

void Dino_Treatment_13::Tool4_Action() {
    // The child drags the dust tool's thumb; its own box finds the dust.
    if (uses_[4]->tag() != Tag_Todo || !thumbs_[4]->boundingBox().intersectsRect(kDustZone)) return;
    std::vector<eng::FiniteTimeAction*> found =
        dustFound(hints(), background_, {thumbs_[4], uses_[4], toolSpec(4).home, kDustPoint, kDustPoint},
                  "Dino_3_Dust_popup");
    completeStep(4);
    // Appended last, so the step closes after the actions dustFound returned; scale 0 then takes
    // the use picture out of view.
    found.push_back(call([this] {
        stepEnd(4, 1.0f, 2.0f);
        uses_[4]->setScale(0);
    }));
    runToolSequence(4, std::move(found));
    tool_in_hand = false;
}

void Dino_Treatment_13::Tool5_Action() {
    if (uses_[5]->tag() != Tag_Todo || !tipMeets(kFoodZone)) return;
    hints()->HideArrow1();
    play("DT_Eat.mp3");
    // Marked before the sequence starts, so a second call during the meal returns at the guard.
    // The food shrinks for 1.0 s and waits 0.5 s, which puts stepEnd 1.5 s after the start.
    uses_[5]->setTag(Tag_Done);
    uses_[5]->setPosition(kMouthPoint);
    completeStep(5);
    runToolSequence(5, {
                           call([this] { eating_particle->resetSystem(); }),
                           eng::ScaleTo::create(1.0, 0.0f),
                           eng::Delay::create(0.5),
                           call([this] { stepEnd(5, 1.0f, 2.0f); }),
                       });
    tool_in_hand = false;
    hints()->Particle(kMouthPoint, 1.1f, false);
}

void Dino_Treatment_13::Tool6_Action() {
    if (uses_[6]->tag() != Tag_Todo || !tipMeets(kScannerZone)) return;
    hints()->HideArrow1();
    uses_[6]->setTag(Tag_Done);
    DoubleBeep(background_);
    completeStep(6);
    // The scanner leaves far to the left with no exit of its own: tool 7's entry brings the tray back.
    runToolSequence(6, {
                           eng::Place::create(kScannerAtWork),
                           PulseTwice(1.05f),
                           PopupPush("Dino_4_Xray_Puzzle"),
                           eng::Delay::create(0.1),
                           eng::MoveTo::create(0.2, kScannerExit),
                           call([this] {
                               uses_[6]->setScale(0);
                               thumbs_[6]->setScale(0);
                               // Fades the mark but must not remove or shrink it: Tool7_Action
                               // tests the tip against this sprite.
                               patch_mark->runAction(eng::FadeOut::create(1.0));
                               hints()->Particle(kPatchMarkPoint, 0.5f, false);
                           }),
                           eng::Delay::create(0.5),
                           call([this] { Enter_Plate_With_Tool(7, 1.0f); }),
                       });
    tool_in_hand = false;
}

void Dino_Treatment_13::Tool7_Action() {
    // The faded mark keeps its box: the patch goes where it was.
    if (uses_[7]->tag() != Tag_Todo || !tipMeets(patch_mark)) return;
    // The carried picture gives way to the applied patch before it is placed. The full turn ends
    // at the starting angle, and with the 1.5 s wait stepEnd comes 2.0 s after the start.
    uses_[7]->setTexture("DT_Use_Tool_13_7.png");
    play("DT_Put_Sound.mp3");
    hints()->HideArrow1();
    uses_[7]->setTag(Tag_Done);
    completeStep(7);
    runToolSequence(7, {
                           eng::Place::create(kPatchPoint),
                           eng::RotateBy::create(0.5, 360),
                           eng::Delay::create(1.5),
                           call([this] { stepEnd(7, 1.0f, 2.0f); }),
                       });
    hints()->Particle(kPatchPoint, 0.1f, false);
    tool_in_hand = false;
}

void Dino_Treatment_13::Tool8_Action() {
    if (uses_[8]->tag() != Tag_Todo || !tipMeets(kEyeZone)) return;
    hints()->HideArrow1();
    // With the tip offset (-30, -45) the bottle's tip comes to (254, 490), near kEyePoint. It
    // stays 2.5 s for the drop, returns in 0.2 s and waits 0.5 s, so TreatmentEnd runs after 3.2
    // s.
    uses_[8]->setPosition(kBottleAtEye);
    completeStep(8);
    runToolSequence(8, {
                           call([this] {
                               uses_[8]->setTag(Tag_Done);
                               Eye_Drop_Fall();
                           }),
                           eng::Delay::create(2.5),
                           eng::MoveTo::create(0.2, kBottleRest),
                           eng::Delay::create(0.5),
                           call([this] { TreatmentEnd(); }),
                       });
    tool_in_hand = false;
}

void Dino_Treatment_13::Eye_Drop_Fall() {
    // buildTargets left the drop parked at opacity 0, so whatever is seen of the fall is up to
    // this action.
    drop_->runAction(EyeDropFall(kEyePoint));
}

void Dino_Treatment_13::TreatmentEnd() {
    Exit_Plate_With_Tool(8, 1.0f);
    // The bottle is sent off by an action of its own: after 1.0 s it slides right at its resting
    // height, then hides. No further tool is entered, as this was the last step.
    uses_[8]->runAction(eng::Sequence::create({
        eng::Delay::create(1.0),
        eng::MoveTo::create(0.5, kBottleExit),
        eng::Hide::create(),
    }));
    hints()->Particle({512, 384}, 0.5f, true);
    dinosaur_->addAnimation(0, "3_trtment_view_happy2", true);
    overlay()->NextCall();
}
