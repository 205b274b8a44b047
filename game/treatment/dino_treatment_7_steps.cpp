/*
 * Carries out the nine steps of the dinosaur 7 treatment. A step method first checks that the
 * tool's tip meets a target that still needs work, then changes the target, reports completeStep
 * and queues the closing movements, whose last callback calls stepEnd. Tools 1 and 3 wear dirt
 * away over many calls, tools 2, 4, 8 and 9 do their work at one touch, and tools 5 to 7 leave the
 * spot handling to shared wash helpers. Step 9 closes with TreatmentEnd instead of stepEnd.
 */
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/sound_action.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/render_actions.h"
#include "eng/skeleton.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_7.h"
#include "treatment/dino_treatment_7_tables.h"
#include "treatment/step_actions.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_effects.h"

using namespace d7;

// A rub takes 5 off the opacity and adds 2 to the bar. A patch that starts at 255 is down to 5
// after 50 rubs, when the bar has gained 100; the callers then finish the step and set the opacity
// to 0. The test against 5 keeps the subtraction from going below zero and turns away rubs on a
// finished patch, so the step can't complete twice.
bool Dino_Treatment_7::rubDirt(eng::Sprite* dirt) {
    if (!tipMeets(dirt) || dirt->opacity() < 5) return false;
    hints()->HideArrow1();
    dirt->setOpacity(dirt->opacity() - 5);
    raiseBar(2);
    return true;
}

void Dino_Treatment_7::Tool1_Action() {
    if (!rubDirt(nose_dirt)) return;
    // The delay on background_ serves as a timer: while it or another action runs there, no new
    // rub sound starts, so the calls that follow during a drag don't pile up sounds.
    if (background_->numberOfRunningActions() == 0) {
        background_->runAction(eng::Delay::create(0.63));
        loop_sfx_id = eng::Audio::instance().playEffect("DT_cotton_rub.mp3");
    }
    if (nose_dirt->opacity() > 5) return;
    Exit_Progress_Bar();
    // The tool takes on the picture that binned_swab already has, so the swap between the two
    // sprites over the bin doesn't show as a change of picture.
    uses_[1]->setTexture("DT_Use_Tool_7_1_2.png");
    nose_dirt->setOpacity(0);
    tool_in_hand = false;
    hints()->Particle(kNosePoint, 0.5f, false);
    eng::Audio::instance().stopEffect(loop_sfx_id);
    completeStep(1);
    runToolSequence(1, {eng::MoveTo::create(0.3, kOverTheBin), call([this] { binTheSwab(); })});
}

// Swaps the flying tool for the swab that is a child of the bin, so the swab leaves together with
// the bin. It drops 200 in 0.3 seconds and the bin is sent off after 0.5, which leaves 0.2 seconds
// of rest in between.
void Dino_Treatment_7::binTheSwab() {
    binned_swab->setVisible(true);
    binned_swab->runAction(eng::MoveBy::create(0.3, {0, -200}));
    uses_[1]->setVisible(false);
    scheduleOnce(&Dino_Treatment_7::Exit_Dustbin, kBinLeavesAfter);
    // The bar went at the last rub; the step's end sends it out once more, with its sound.
    stepEnd(1, 1.0f, 2.0f);
}

void Dino_Treatment_7::Tool2_Action() {
    if (uses_[2]->tag() != Tag_Todo || !tipMeets(kMouthZone)) return;
    DoubleBeep(background_);
    hints()->HideArrow1();
    // The tag is what shuts out a second reading, since the first line of the method accepts
    // Tag_Todo alone.
    uses_[2]->setTag(Tag_Done);
    completeStep(2);
    std::vector<eng::FiniteTimeAction*> reading =
        reading_.toolSequence(kReadingPoint, toolSpec(2).home, done_count);
    reading.push_back(showThumb(2));
    reading.push_back(call([this] {
        hints()->Particle(kReadingPoint, 0, false);
        uses_[2]->setScale(0);
        stepEnd(2, 1.0f, 2.0f);
    }));
    runToolSequence(2, std::move(reading));
    endDrag();
}

void Dino_Treatment_7::Tool3_Action() {
    // The order matters: rubDirt does the rubbing, and the rest waits for the rub that brings the
    // opacity down to 5.
    if (!rubDirt(spray_dirt) || spray_dirt->opacity() > 5) return;
    spray_dirt->setOpacity(0);
    hitDot->setScaleX(1);
    eng::Audio::instance().stopEffect(loop_sfx_id);
    tool_in_hand = false;
    hints()->Particle(kSprayPoint, 0.2f, false);
    completeStep(3);
    std::vector<eng::FiniteTimeAction*> closing = homeAndThumb(3);
    // The spray is stopped in the last callback, so it keeps running while the tool travels home.
    closing.push_back(call([this] {
        spray_particle->setVisible(false);
        spray_particle->stopSystem();
        stepEnd(3, 1.0f, 2.0f);
    }));
    runToolSequence(3, std::move(closing));
}

void Dino_Treatment_7::Tool4_Action() {
    if (steam_dirt->tag() != Tag_Todo || !tipMeets(steam_dirt)) return;
    play("DT_Put_Sound.mp3");
    hints()->HideArrow1();
    // The patch takes a second to fade, so its opacity can't tell that the step is done; the tag
    // does so at once.
    steam_dirt->setTag(Tag_Done);
    steam_dirt->runAction(eng::FadeOut::create(1.0));
    hints()->Particle(kSteamPoint, 2.0f, false);
    completeStep(4);
    std::vector<eng::FiniteTimeAction*> closing{
        eng::Delay::create(0.1),
        eng::Spawn::create({
            eng::RotateTo::create(0.2, kSteamTilt),
            eng::MoveTo::create(0.2, kSteamAt),
            SoundAction::create("DT_steam machine.mp3", kSteamSoundLength),
        }),
    };
    for (eng::FiniteTimeAction* a : homeAndThumb(4)) closing.push_back(a);
    closing.push_back(call([this] {
        steam_particle->setVisible(false);
        steam_particle->stopSystem();
        stepEnd(4, 1.0f, 2.0f);
    }));
    runToolSequence(4, std::move(closing));
    endDrag();
}

void Dino_Treatment_7::Tool5_Action() {
    // The closing callback is passed in, because the step ends with the whole pass and not with
    // this one spot.
    soapSpot(5, wash_, soap_particle, [this] { stepEnd(5, 0, 1.0f); });
}

void Dino_Treatment_7::Tool6_Action() {
    rinseSpot(6, wash_, shower_particle, [this] { stepEnd(6, 0, 1.0f); });
}

void Dino_Treatment_7::Tool7_Action() {
    dryDrop(7, wash_, [this] { stepEnd(7, 0, 1.0f); });
}

void Dino_Treatment_7::Tool8_Action() {
    if (uses_[8]->tag() != Tag_Todo || !tipMeets(kChestZone)) return;
    play("DT_Put_Sound.mp3");
    hints()->HideArrow1();
    uses_[8]->setTag(Tag_Done);
    uses_[8]->setPosition(kChestPoint);
    completeStep(8);
    // The sequence runs on the display, not on the tool, so the stethoscope stays on the chest
    // meanwhile. The display takes 0.5 seconds to come in, is listened to for 3 and takes 0.5 to
    // leave; after these 4 seconds the tool starts home.
    stethoscope_display->runAction(eng::Sequence::create({
        eng::MoveTo::create(0.5, kStethoscopeShown),
        call([this] { Stethoscope_Animation(); }),
        eng::Delay::create(kHeartbeatListened),
        call([this] {
            eng::Audio::instance().stopEffect(loop_sfx_id);
            hints()->Particle(kHeartHint, 0.1f, false);
        }),
        eng::MoveTo::create(0.5, kStethoscopeParked),
        call([this] {
            std::vector<eng::FiniteTimeAction*> back = homeAndThumb(8);
            back.push_back(call([this] { stepEnd(8, 0, 1.0f); }));
            runToolSequence(8, std::move(back));
        }),
    }));
    endDrag();
}

// Called from Tool8_Action once the display is in place. The heartbeat loops and would go on
// without end, so its id goes into loop_sfx_id, which the same sequence uses to stop it.
void Dino_Treatment_7::Stethoscope_Animation() {
    std::vector<std::string> frames;
    for (int i = 1; i <= 8; ++i) frames.push_back(eng::format("DT_7_stethoscope_%d.png", i));
    stethoscope_display->runAction(eng::FrameAnimation::create(std::move(frames), 0.2, 2));
    loop_sfx_id = eng::Audio::instance().playEffect("DT_heart_beat.mp3", true);
}

void Dino_Treatment_7::Tool9_Action() {
    if (uses_[9]->tag() != Tag_Todo || !tipMeets(kMouthZone)) return;
    play("DT_Eat.mp3");
    hints()->HideArrow1();
    uses_[9]->setPosition(kMouthPoint);
    completeStep(9);
    // The food shrinks to nothing within a second instead of going home. The two delays add 1.5
    // seconds, so the ending starts at least 2.5 seconds after the bite.
    runToolSequence(9, {
                           call([this] { uses_[9]->setTag(Tag_Done); }),
                           eng::ScaleTo::create(1.0, 0.0f),
                           showThumb(9),
                           eng::Delay::create(0.5),
                           call([this] { Exit_Plate_With_Tool(9, 1.0f); }),
                           eng::Delay::create(1.0),
                           call([this] { TreatmentEnd(); }),
                       });
    endDrag();
    hints()->Particle(kMouthPoint, 1.1f, false);
}

void Dino_Treatment_7::TreatmentEnd() {
    hints()->Particle({512, 384}, 0.5f, true);
    dinosaur_->addAnimation(0, "3_trtment_view_happy2", true);
    overlay()->NextCall();
    OpenLevelUnlock();
}
