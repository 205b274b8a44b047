/*
 * Carries out the ten steps of dinosaur 1, each action testing its tool against a target and, on a
 * hit, completing the step and running a sequence that ends by gating to the next tool. Tools 2
 * and 3 treat one wound per hit and count them in done_count, which has to be back at 0 before the
 * next counting tool starts. Between tools 3 and 4 the watch layer opens, and its callback leads
 * on. Tool 10 gates to nothing and starts the ending instead.
 */
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/parking.h"
#include "common/sound_action.h"
#include "eng/actions.h"
#include "eng/particle_system.h"
#include "eng/skeleton.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_1.h"
#include "treatment/dino_treatment_1_tables.h"
#include "treatment/germ_detector.h"
#include "treatment/injection_shot.h"
#include "treatment/step_actions.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_effects.h"
#include "treatment/watch_layer.h"

using namespace d1;

void Dino_Treatment_1::Tool1_Action() {
    // The closing clears both the tray and the progress bar before it gates to tool 2.
    rub(1, numbered(Tool1_Dirt), kCotton, cottonParticle_, [this] {
        Exit_Plate_With_Tool(1, 0);
        Exit_Progress_Bar();
        gateToTool(2, 1.0f);
    });
}

void Dino_Treatment_1::Tool2_Action() {
    // Finds the lowest-numbered open wound under the tip, so one call treats one wound even where
    // two overlap. With no hit, i ends at kTargets + 1 and the call changes nothing.
    int i = 1;
    while (i <= kTargets && !(wounds_[i]->tag() == Tag_Todo && tipMeets(wounds_[i]))) ++i;
    if (i > kTargets) return;
    // The drag ends first, so that the stroke below moves the tool and not the finger.
    endDrag();
    ++done_count;
    // Tags and counts at the hit, not at the end of the stroke, so this wound is not found again.
    // The cream grows for 1.0 s, just as long as the tool's stroke from strokeStart to strokeEnd.
    wounds_[i]->setTag(Tag_Done);
    creamMarks_[i]->runAction(eng::ScaleTo::create(1.0, 1.0f));
    play("DT_Cream.mp3");
    hints()->Particle(wounds_[i]->position(), 1.0f, false);
    if (done_count >= kTargets) completeStep(2);
    std::vector<eng::FiniteTimeAction*> stroke{eng::Place::create(kTargetRows[i].strokeStart),
                                               eng::MoveTo::create(1.0, kTargetRows[i].strokeEnd)};
    for (eng::FiniteTimeAction* a : homeAndThumb(2)) stroke.push_back(a);
    // Every stroke carries this closing, but it goes past its first line once all wounds are
    // counted. done_count is cleared here because Tool3_Action counts with it too.
    stroke.push_back(call([this] {
        if (done_count < kTargets) return;
        Exit_Plate_With_Tool(2, 0);
        gateToTool(3, 1.0f);
        done_count = 0;
    }));
    runToolSequence(2, std::move(stroke));
}

void Dino_Treatment_1::Tool3_Action() {
    // The dressing holds the state and the wound the place: the wounds' own tags were already set
    // to Tag_Done by Tool2_Action, so testing those would find nothing.
    int i = 1;
    while (i <= kTargets && !(dressings_[i]->tag() == Tag_Todo && tipMeets(wounds_[i]))) ++i;
    if (i > kTargets) return;
    endDrag();
    ++done_count;
    dressings_[i]->setTag(Tag_Done);
    dressings_[i]->runAction(eng::ScaleTo::create(0.2, 1.0f));
    play("DT_Cream.mp3");
    hints()->Particle(wounds_[i]->position(), 0.5f, false);
    if (done_count >= kTargets) completeStep(3);
    runToolSequence(3, {
                           eng::MoveTo::create(0, toolSpec(3).home),
                           eng::Hide::create(),
                           call([this] {
                               if (done_count < kTargets) return;
                               for (int w = 1; w <= kTargets; ++w) {
                                   // Wounds and cream wait 1.0 s and fade for 1.0 s, so they are
                                   // gone after 2.0 s, well before the dressings over them start
                                   // to fade in open_watch_layer.
                                   wounds_[w]->runAction(eng::Sequence::create(
                                       {eng::Delay::create(1.0), eng::FadeOut::create(1.0)}));
                                   creamMarks_[w]->runAction(eng::Sequence::create(
                                       {eng::Delay::create(1.0), eng::FadeTo::create(1.0, 0)}));
                               }
                               Exit_Plate_With_Tool(3, 0);
                               open_watch_layer();
                               done_count = 0;
                           }),
                       });
}

void Dino_Treatment_1::open_watch_layer() {
    // The callback closes the layer before it gates on. Opened at the end of tool 3, it leads to
    // tool 4, which relies on current_tool still being 3 when the callback runs.
    watch_->open([this] {
        close_watch_layer();
        gateToTool(current_tool + 1, 1.0f);
    });
    // Runs by its own clock, whenever the watch calls back: the dressings wait 7.0 s, then fade
    // for 0.5 s.
    for (int i = 1; i <= kTargets; ++i)
        dressings_[i]->runAction(eng::Sequence::create({eng::Delay::create(7.0), eng::FadeOut::create(0.5)}));
}

void Dino_Treatment_1::close_watch_layer() {
    watch_->close();
    // The rings belong to tool 4, so closing the layer also has to start them; the callback gates
    // to that tool right after.
    spinInjectionHints(numbered(hintMarks_));
}

void Dino_Treatment_1::Tool4_Action() {
    // injectMark handles the single hits; the last callback runs when the step is over. The 1.0 s
    // wait before tool 5 is run on background_, apart from the tool's own sequence, and done_count
    // is left at 0.
    injectMark(
        4, numbered(injectionSpots_), numbered(hintMarks_),
        [](int k) { return kTargetRows[static_cast<std::size_t>(k)].syringe; },
        [this] {
            Exit_Plate_With_Tool(4, 1.0f);
            background_->runAction(
                eng::Sequence::create({eng::Delay::create(1.0), call([this] { gateToTool(5, 1.0f); })}));
            done_count = 0;
        });
}

void Dino_Treatment_1::Tool5_Action() {
    if (uses_[5]->tag() != Tag_Todo || !tipMeets(kScannerZone)) return;
    // germsFound returns the actions for the find, and the closing is appended to them, so the
    // tray leaves after they have run. The next tool is gated 1.0 s after that.
    std::vector<eng::FiniteTimeAction*> found =
        germsFound(hints(), background_, {thumbs_[5], uses_[5], toolSpec(5).home, kScannerPoint, true},
                   "Dino_1_Germs_Kill");
    completeStep(5);
    found.push_back(call([this] {
        Exit_Plate_With_Tool(5, 1.0f);
        background_->runAction(
            eng::Sequence::create({eng::Delay::create(1.0), call([this] { gateToTool(6, 1.0f); })}));
    }));
    runToolSequence(5, std::move(found));
    endDrag();
}

void Dino_Treatment_1::Tool6_Action() {
    if (uses_[6]->tag() != Tag_Todo || !tipMeets(kEyeZone)) return;
    hints()->HideArrow1();
    // Snaps the bottle to its working place, wherever in the zone the tip met it. Drop, return and
    // wait take 2.5 + 0.2 + 0.5 = 3.2 s before the closing runs.
    uses_[6]->setPosition(kBottleAtEye);
    completeStep(6);
    runToolSequence(6, {
                           call([this] {
                               uses_[6]->setTag(Tag_Done);
                               Eye_Drop_Fall();
                           }),
                           eng::Delay::create(2.5),
                           eng::MoveTo::create(0.2, kBottleRest),
                           eng::Delay::create(0.5),
                           call([this] {
                               hints()->Particle(kBottleAtEye, 0.5f, false);
                               Exit_Plate_With_Tool(6, 1.0f);
                               uses_[6]->runAction(eng::Sequence::create({
                                   eng::Delay::create(1.0),
                                   eng::MoveTo::create(0.5, {1200, kBottleRest.y}),
                                   eng::Hide::create(),
                               }));
                               // The bottle needs 1.0 s of waiting and 0.5 s of sliding to leave,
                               // so the gate to tool 7 opens at 1.5 s, once it is out of the way.
                               background_->runAction(eng::Sequence::create(
                                   {eng::Delay::create(1.5), call([this] { gateToTool(7, 0.5f); })}));
                           }),
                       });
    endDrag();
}

void Dino_Treatment_1::Eye_Drop_Fall() {
    eyeDrop_->runAction(EyeDropFall(kDropStart));
}

// Shared by both foods. The caller tests the hit beforehand; this places the food, shrinks it to
// nothing in 1.0 s and then runs the actions in after, which must bring the next tool because
// nothing here does.
void Dino_Treatment_1::eat(int tool, eng::Vec2 at, bool restartsEating,
                           std::vector<eng::FiniteTimeAction*> after) {
    play("DT_Eat.mp3");
    hints()->HideArrow1();
    uses_[tool]->setPosition(at);
    completeStep(tool);
    std::vector<eng::FiniteTimeAction*> meal{
        call([this, tool, restartsEating] {
            uses_[tool]->setTag(Tag_Done);
            // Tool 7 asks for the restart of the eating particle; tool 8 passes false and leaves
            // it alone.
            if (restartsEating) eatingParticle_->resetSystem();
        }),
        eng::ScaleTo::create(1.0, 0.0f),
    };
    for (eng::FiniteTimeAction* a : after) meal.push_back(a);
    runToolSequence(tool, std::move(meal));
    endDrag();
    hints()->Particle(at, 1.1f, false);
}

void Dino_Treatment_1::Tool7_Action() {
    if (uses_[7]->tag() != Tag_Todo || !tipMeets(kMouthZone)) return;
    // Counted from the start of the meal, the tray is sent off at 1.0 + 0.1 + 0.5 = 1.6 s and tool
    // 8 is gated at 2.6 s.
    eat(7, kFood1Point, true, {eng::Delay::create(0.1), eng::Delay::create(0.5), call([this] {
                                   Exit_Plate_With_Tool(7, 1.0f);
                                   background_->runAction(eng::Sequence::create(
                                       {eng::Delay::create(1.0), call([this] { gateToTool(8, 1.0f); })}));
                               })});
}

void Dino_Treatment_1::Tool8_Action() {
    if (uses_[8]->tag() != Tag_Todo || !tipMeets(kMouthZone)) return;
    // The tray is sent off at 1.5 s; the wait in this sequence and the one on background_ add 1.0
    // s each, so tool 9 is gated at 3.5 s.
    eat(8, kFood2Point, false,
        {eng::Delay::create(0.5), call([this] { Exit_Plate_With_Tool(8, 1.0f); }), eng::Delay::create(1.0),
         call([this] {
             background_->runAction(
                 eng::Sequence::create({eng::Delay::create(1.0), call([this] { gateToTool(9, 0); })}));
         })});
}

void Dino_Treatment_1::Tool9_Action() {
    // The arrow shown at the pick goes away as soon as the lens moves.
    hints()->HideArrow1();
    // The target is one of the lens's own picture sprites, at index 1. Tool10_Action tests the
    // same sprite, so lens_ has to keep it after this step.
    if (uses_[9]->tag() != Tag_Todo || !tipMeets(lens_.pictureSprites()[1])) return;
    Tool9_Hit();
}

// Does no test of its own, so the caller must have made sure of the tag and the hit. The lens
// snaps to the bone, pulses and opens the puzzle; the waits and moves after the popup add up to
// 1.8 s before tool 10 is gated.
void Dino_Treatment_1::Tool9_Hit() {
    uses_[9]->setTag(Tag_Done);
    DoubleBeep(background_);
    uses_[9]->setPosition(kLensAtBone);
    completeStep(9);
    runToolSequence(9, {
                           PulseTwice(1.1f),
                           PopupPush("Dino_1_Xray_Puzzle"),
                           eng::Delay::create(0.1),
                           eng::MoveTo::create(0.2, toolSpec(9).home),
                           eng::Hide::create(),
                           call([this] {
                               lens_.hideWindow();
                               hints()->Particle(kLensAtBone, 0.5f, false);
                               thumbs_[9]->setVisible(true);
                           }),
                           eng::Delay::create(0.5),
                           call([this] {
                               // Scale 0 puts lens and thumb out of view for good within this
                               // step, which has no tray exit to carry them off.
                               uses_[9]->setScale(0);
                               thumbs_[9]->setScale(0);
                           }),
                           eng::Delay::create(1.0),
                           call([this] { gateToTool(10, 1.0f); }),
                       });
    endDrag();
}

void Dino_Treatment_1::Tool10_Action() {
    if (uses_[10]->tag() != Tag_Todo || !tipMeets(lens_.pictureSprites()[1])) return;
    Tool10_Hit();
}

// Like Tool9_Hit it expects a tested hit. The tool turns once where it was let go, and after that
// changes its picture and jumps to kLastToolPoint.
void Dino_Treatment_1::Tool10_Hit() {
    uses_[10]->setTag(Tag_Done);
    play("DT_Put_Sound.mp3");
    hints()->HideArrow1();
    completeStep(10);
    runToolSequence(10, {
                            eng::RotateBy::create(0.5, 360),
                            call([this] { uses_[10]->setTexture("DT_Use_Tool_1_10.png"); }),
                            eng::Place::create(kLastToolPoint),
                            eng::Delay::create(1.5),
                            call([this] {
                                hints()->Particle({512, 384}, 0.5f, true);
                            }),
                        });
    hints()->Particle(kLastToolPoint, 0.1f, false);
    endDrag();
    // The ending does not wait for the tool's sequence: tray, happy animation and level unlock
    // start at the hit and the cheer 1.0 s later, while the sequence reaches its particle at the
    // screen's centre after 0.5 + 1.5 = 2.0 s.
    Exit_Plate_With_Tool(10, 1.0f);
    dinosaur_->addAnimation(0, "3_trtment_view_happy2", true);
    OpenLevelUnlock();
    background_->runAction(
        eng::Sequence::create({eng::Delay::create(1.0), SoundAction::create("KT_cheer.mp3", 3.35f)}));
    overlay()->NextCall();
}
