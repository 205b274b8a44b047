/*
 * Carries out the six steps of the dinosaur 6 check-up. A step first tests its tag and whether the
 * tip meets the target, then marks the target, completes the step and lets a timed sequence or a
 * count bring in the next tool. Step 3 is the exception: it arms the monitor's button, and tool 4
 * enters after the trace that the tap starts. done_count, current_tool and loop_sfx_id are shared
 * between steps, so a count has to be back at 0 before the next step uses it.
 */
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/parking.h"
#include "common/sound_action.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/render_actions.h"
#include "eng/skeleton.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_6.h"
#include "treatment/dino_treatment_6_tables.h"
#include "treatment/step_actions.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_effects.h"

using namespace d6;

void Dino_Treatment_6::Tool1_Action() {
    if (uses_[1]->tag() != Tag_Todo || !tipMeets(scan_target)) return;
    hints()->HideArrow1();
    // Marked before the sequence starts, so further calls during the same touch return at the
    // guard above.
    uses_[1]->setTag(Tag_Done);
    DoubleBeep(background_);
    completeStep(1);
    // After the pulses the scanner rests 1 s, leaves in 0.2 s, and 0.5 s after the particle the
    // next tool is called in. Tool 2 enters from the last callback, so shortening the sequence
    // brings it sooner.
    runToolSequence(1, {
                           eng::Place::create(kScannerAtWork),
                           PulseTwice(1.05f),
                           eng::Delay::create(1.0),
                           eng::MoveTo::create(0.2, kScannerExit),
                           call([this] { hints()->Particle(kScanPoint, 0.5f, false); }),
                           eng::Delay::create(0.5),
                           call([this] {
                               Enter_Plate_With_Tool(2, 1.0f);
                               // Scaled to nothing, so neither the scanner nor its thumb can be
                               // seen again whatever their visibility.
                               uses_[1]->setScale(0);
                               thumbs_[1]->setScale(0);
                           }),
                       });
    tool_in_hand = false;
}

eng::Rect Dino_Treatment_6::spotBox(const eng::Sprite* electrode) {
    const eng::Rect box = electrode->boundingBox();
    // Starts at the middle of the box and not at its corner: a box from (100, 200) to (160, 240)
    // gives a square with its lower left corner at (130, 220).
    return {box.midX(), box.midY(), kElectrodeBox, kElectrodeBox};
}

// Returns the electrode's number, or 0 for none, which works because index 0 is never used. Where
// two boxes overlap the lower number wins.
int Dino_Treatment_6::electrodeMet(int tag, bool smallBox) const {
    for (int k = 1; k <= kElectrodes; ++k) {
        if (electrodes[k]->tag() != tag) continue;
        if (smallBox ? tipMeets(spotBox(electrodes[k])) : tipMeets(electrodes[k])) return k;
    }
    return 0;
}

void Dino_Treatment_6::Tool2_Action() {
    // The small box asks for a closer aim while the electrode is still hidden. The lead step tests
    // the whole box.
    const int k = electrodeMet(Tag_Todo, true);
    if (k == 0) return;
    // Moves the hit dot away once an electrode is taken, so it does not stay over the targets.
    hitDot->setPosition(kParking);
    play("DT_Put_Sound.mp3");
    hints()->HideArrow1();
    electrodes[k]->setTag(Tag_Done);
    electrodes[k]->setVisible(true);
    // Thumb 2 stays on the tray: each electrode is a new pick.
    uses_[2]->setVisible(false);
    // Put back home for the next of the three picks.
    uses_[2]->setPosition(toolSpec(2).home);
    hints()->Particle(kElectrodePoints[k], 0.1f, false);
    // The count goes up first, so the third electrode gives 3 > 2 and ends the step.
    if (++done_count > 2) {
        // Tool3_Action() counts its leads in the same variable.
        done_count = 0;
        completeStep(2);
        Exit_Plate_With_Tool(2, 1.0f);
        Enter_Plate_With_Tool(3, 2.0f);
        // The monitor starts sliding in at once and needs 1 s, while tool 3 is given a delay of 2
        // s.
        Machine_Enter();
    }
    tool_in_hand = false;
}

void Dino_Treatment_6::Machine_Enter() {
    heart_monitor->runAction(eng::MoveTo::create(1.0, kMonitorAtWork));
}

void Dino_Treatment_6::Tool3_Action() {
    // Accepts just electrodes placed by tool 2. One that already has its lead is tagged
    // Tag_Done_Twice and is passed over.
    const int k = electrodeMet(Tag_Done, false);
    if (k == 0) return;
    hitDot->setPosition(kParking);
    tool_in_hand = false;
    play("DT_Put_Sound.mp3");
    hints()->HideArrow1();
    electrodes[k]->setTag(Tag_Done_Twice);
    leads[k]->setVisible(true);
    uses_[3]->setVisible(false);
    uses_[3]->setPosition(toolSpec(3).home);
    hints()->Particle(kLeadPoints[k], 0.1f, false);
    if (++done_count < kElectrodes) return;
    done_count = 0;
    // Thumb 3 takes no pick now, so no release can stop the heart beat that the button starts.
    completeStep(3);
    Exit_Plate_With_Tool(3, 1.0f);
    // This tag arms the button for onTouchesBegan(). No next tool is called here, because
    // Hide_Heart_Machine() does that after the trace.
    monitor_button->setTag(Tag_Done_Twice);
    hints()->Arrow1Indi(kMonitorButtonArrow, 0.0f, 0.6f, -1);
}

void Dino_Treatment_6::Start_Heart_Machine() {
    hints()->HideArrow1();
    eng::FiniteTimeAction* trace = eng::FrameAnimation::create(
        {"DT_Machine_Tool_1.png", "DT_Machine_Tool_2.png", "DT_Machine_Tool_3.png", "DT_Machine_Tool_4.png",
         "DT_Machine_Tool_5.png", "DT_Machine_Tool_6.png", "DT_Machine_Tool_7.png", "DT_Machine_Tool_8.png"},
        0.5);
    // The trace runs twice and the callback then clears the monitor away, so the length of the
    // trace also sets how long the heart beat sounds.
    heart_monitor->runAction(
        eng::Sequence::create({eng::Repeat::create(trace, 2), call([this] { Hide_Heart_Machine(); })}));
    loop_sfx_id = eng::Audio::instance().playEffect("DT_heart_beat.mp3", true);
}

void Dino_Treatment_6::Hide_Heart_Machine() {
    hints()->Particle(kHeartParticle, 0.1f, false);
    // The heart beat loops, so it goes on until it is stopped here. loop_sfx_id must still hold
    // the id stored at the start of the trace.
    eng::Audio::instance().stopEffect(loop_sfx_id);
    heart_monitor->setVisible(false);
    for (int k = 1; k <= kElectrodes; ++k) {
        electrodes[k]->setVisible(false);
        leads[k]->setVisible(false);
    }
    // With current_tool still at 3 this brings in tool 4.
    Enter_Plate_With_Tool(current_tool + 1, 2.0f);
}

void Dino_Treatment_6::Tool4_Action() {
    if (uses_[4]->tag() != Tag_Todo || !tipMeets(kReadingZone)) return;
    DoubleBeep(background_);
    hints()->HideArrow1();
    uses_[4]->setTag(Tag_Done);
    completeStep(4);
    // The counter supplies the steps of its own run, and the closing call is added behind them so
    // that the tool leaves after the reading.
    std::vector<eng::FiniteTimeAction*> sequence =
        reading_.toolSequence(kReadingPoint, toolSpec(4).home, done_count);
    sequence.push_back(call([this] {
        thumbs_[4]->setVisible(true);
        Exit_Plate_With_Tool(4, 1.0f);
        Enter_Plate_With_Tool(5, 2.0f);
        hints()->Particle(kReadingPoint, 0, false);
        uses_[4]->setScale(0);
    }));
    // The list is moved away here and must not be used afterwards.
    runToolSequence(4, std::move(sequence));
    tool_in_hand = false;
}

void Dino_Treatment_6::Tool5_Action() {
    if (uses_[5]->tag() != Tag_Todo || !tipMeets(kCuffZone)) return;
    hints()->HideArrow1();
    play("DT_Put_Sound.mp3");
    uses_[5]->setTag(Tag_Done);
    completeStep(5);
    // The pumping runs beside this sequence as an action of its own. The sequence does not wait
    // for its end but allows it a fixed 2 s, so a longer pumping needs a longer delay.
    runToolSequence(5, {
                           eng::Place::create(kCuffPoint),
                           call([this] { Blood_Pressure_Animation(); }),
                           eng::Delay::create(2.0),
                           eng::MoveTo::create(0.2, toolSpec(5).home),
                           eng::Hide::create(),
                           call([this] {
                               thumbs_[5]->setVisible(true);
                               Exit_Plate_With_Tool(5, 1.0f);
                               Enter_Plate_With_Tool(6, 2.0f);
                               hints()->Particle(kCuffPoint, 0, false);
                           }),
                       });
    tool_in_hand = false;
}

void Dino_Treatment_6::Blood_Pressure_Animation() {
    eng::FiniteTimeAction* pump =
        eng::FrameAnimation::create({"DT_Use_Tool_6_5.png", "DT_Use_Tool_6_5_1.png"}, 0.2);
    // The sound follows the two pictures within each round, and the whole round is played three
    // times.
    uses_[5]->runAction(eng::Repeat::create(
        eng::Sequence::create({pump, SoundAction::create("DT_snd_liquidsuck.mp3", 0.2f)}), 3));
}

void Dino_Treatment_6::Tool6_Action() {
    if (uses_[6]->tag() != Tag_Todo || !tipMeets(kSurgeryZone)) return;
    hints()->HideArrow1();
    play("DT_Put_Sound.mp3");
    uses_[6]->setTag(Tag_Done);
    hints()->Particle(kSurgeryHint, 0, false);
    completeStep(6);
    // The popup is pushed before the tool is hidden, and the treatment ends as the last step, so
    // TreatmentEnd() must stay behind PopupPush.
    runToolSequence(6, {
                           eng::Place::create(kSurgeryPoint),
                           eng::Delay::create(1.0),
                           PopupPush("Dino_6_Popup"),
                           eng::Delay::create(0.1),
                           eng::Hide::create(),
                           call([this] { TreatmentEnd(); }),
                       });
    tool_in_hand = false;
}

void Dino_Treatment_6::TreatmentEnd() {
    // Uses current_tool, so it must run while the surgery tool is still the current one.
    Exit_Plate_With_Tool(current_tool, 1.0f);
    scan_target->setOpacity(0);
    hints()->Particle({512, 384}, 1.0f, true);
    overlay()->NextCall();
    OpenLevelUnlock();
    // Queued on track 0 and looping, so the dinosaur stays happy from then on.
    dinosaur_->addAnimation(0, "3_trtment_view_happy2", true);
}
