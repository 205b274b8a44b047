/*
 * Runs the first five steps of the eye treatment: opening the lid, plucking the dirt, dropping
 * into both eyes, and wiping the tears and the smudges. Each step marks its targets by tag or
 * opacity and counts them in done_count, and the last target leads to firstStepEnd. That takes the
 * tool's plate out and has gateToTool bring in the next. Later steps depend on earlier ones:
 * plucking reveals the smudges for the cotton, and the drops fill the tear bars that the towel
 * wipes.
 */
#include "common/guarded_sound.h"
#include "common/hand_indication.h"
#include "common/input_blackout.h"
#include "common/parking.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/progress_timer.h"
#include "eng/render_actions.h"
#include "eng/rng.h"
#include "eng/sprite.h"
#include "popups/dino_9_popup.h"
#include "popups/dino_9_popup_tables.h"
#include "treatment/step_actions.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_effects.h"
#include "treatment/tweezers_pluck.h"

using namespace d9;

// Looks up both delays by tool number, so it serves only the tools that have a row in
// kFirstStepEnds. The exit and the gate are started together, and each waits for its own delay.
void Dino_9_Popup::firstStepEnd(int tool) {
    const StepEnd& end = kFirstStepEnds[at(tool)];
    thumb(tool)->setVisible(true);
    Exit_Plate_With_Tool(tool, end.exitDelay);
    gateToTool(tool + 1, end.gateDelay);
}

// The plate's entry is handed to passGate as a callback, so the tool comes in when the gate lets
// it through and not simply when the delay ends. The number chart uses this too, to reach tool 10.
void Dino_9_Popup::gateToTool(int tool, float delay) {
    runAction(eng::Sequence::create({
        eng::Delay::create(delay),
        call([this, tool] { passGate([this, tool] { Enter_Plate_With_Tool(tool, 0); }); }),
    }));
}

void Dino_9_Popup::Tool1_Action() {
    // The eye picture's tag is the used mark of this step, so the lid tool goes on only once.
    if (eyePicture_->tag() != Tag_Todo || !tipMeets(kEyeRect)) return;
    eyePicture_->setTag(Tag_Done);
    completeStep(1);
    hints()->HideArrow1();
    play("DT_Put_Sound.mp3");
    eng::Sprite* lid = uses_[1];
    lid->setLocalZOrder(8);
    lid->setTexture("DT_Use_Tool_9_1_1.png");
    lid->setPosition(508.16f, 385.02f);
    hitDot->setPosition(kParking);
    lid->runAction(eng::Sequence::create({
        call([this] { firstStepEnd(1); }),
        eng::Delay::create(1.5),
        call([this, lid] {
            eyePicture_->setVisible(false);
            redPatch_->setVisible(false);
            lid->setTexture("DT_Use_Tool_9_1_2.png");
            for (int j = 1; j <= kDirtBits; ++j) dirtBits_[at(j)]->setVisible(true);
        }),
    }));
    endDrag();
    hints()->Particle(eyePicture_->position(), 2.5f, false);
}

void Dino_9_Popup::Tool2_Action() {
    for (int j = 1; j <= kDirtBits; ++j) {
        eng::Sprite* bit = dirtBits_[at(j)];
        if (bit->tag() == Tag_Todo && tipMeets(bit)) {
            pluck(bit);
            // One bit for each call, even where two bits lie under the tip, because the tweezers
            // can carry out only one pluck at a time.
            return;
        }
    }
}

void Dino_9_Popup::pluck(eng::Sprite* bit) {
    ++done_count;
    if (done_count >= kDirtBits) completeStep(2);
    play("Pluck.mp3");
    hints()->HideArrow1();
    bit->setTag(Tag_Done);
    hints()->Particle(bit->position(), 0.2f, false);
    // The drag ends before the tweezers' sequence starts, so the finger and the animation don't
    // both move the sprite.
    endDrag();
    eng::Sprite* tweezers = uses_[2];
    std::vector<eng::FiniteTimeAction*> steps =
        TweezersPluck(tweezers, bit, "DT_Use_Tool_9_2_1.png", "DT_Use_Tool_9_2.png", "Puzzle_Put.mp3", 0.34f);
    steps.insert(steps.end(), {
                                  eng::Delay::create(0.2),
                                  eng::MoveTo::create(0.2, home(2)),
                                  eng::Hide::create(),
                                  call([this] {
                                      thumb(2)->setVisible(true);
                                      // Earlier bits stop here with the thumb back in the tray.
                                      // Only the last one hands over, and the count is cleared
                                      // after this test has read it.
                                      if (done_count < kDirtBits) return;
                                      firstStepEnd(2);
                                      done_count = 0;
                                      // The smudges have been hidden since they were built. They
                                      // show from now on, although the cotton reaches them only in
                                      // step 5.
                                      for (int k = 1; k <= kSmudges; ++k) smudges_[at(k)]->setVisible(true);
                                  }),
                              });
    tweezers->runAction(eng::Sequence::create(steps));
}

void Dino_9_Popup::Tool3_Action() {
    int eye = 0;
    // The loop ends at the first eye that is met and still to do. An eye of 0 after it means that
    // the tip met none.
    for (int e = 1; e <= 2 && eye == 0; ++e)
        if (eyeSpots_[at(e)]->tag() == Tag_Todo && tipMeets(eyeSpots_[at(e)])) eye = e;
    if (eye == 0) return;
    hitDot->setPosition(kParking);
    ++done_count;
    if (done_count >= 2) completeStep(3);
    hints()->HideArrow1();
    eyeSpots_[at(eye)]->setTag(Tag_Done);
    dropInto(eye);
    tool_in_hand = false;
    // Input stays off while the drop falls. The 3.0 equals the time the tear bar takes to fill in
    // dropInto.
    blackOutInput(this, 3.0f);
}

// The bottle stays over the eye for 2.5 seconds, moves back in 0.2 and rests for 0.5, so the
// closing call comes after 3.2 seconds. By then the 3 second fill of the tear bar is over.
void Dino_9_Popup::dropInto(int eye) {
    eng::Sprite* bottle = uses_[3];
    bottle->setPosition(kBottleOverEye[at(eye)]);
    bottle->runAction(eng::Sequence::create({
        call([this, eye] {
            Eye_Drop_Fall(eye);
            tearBars_[at(eye)]->runAction(eng::ProgressTo::create(3.0, 100));
        }),
        eng::Delay::create(2.5),
        eng::MoveTo::create(0.2, kBottleSpot),
        eng::Delay::create(0.5),
        call([this, eye, bottle] {
            keepTearFalling(eye);
            hints()->Particle(kBottleOverEye[at(eye)], 0.2f, false);
            show_hand_hint(current_tool);
            // After the first eye the bottle stays at kBottleSpot for the second one, and the
            // count stays at 1.
            if (done_count < 2) return;
            firstStepEnd(3);
            // Only after the second eye does the bottle slide out sideways, keeping its height.
            bottle->runAction(eng::Sequence::create(
                {eng::Delay::create(1.0), eng::MoveTo::create(0.5, {1200, kBottleSpot.y})}));
            done_count = 0;
        }),
    }));
}

void Dino_9_Popup::Eye_Drop_Fall(int eye) {
    drop_->runAction(EyeDropFall(kDropStarts[at(eye)]));
}

void Dino_9_Popup::keepTearFalling(int eye) {
    eng::Rng& rng = eng::rng::shared();
    const auto dx = static_cast<float>(rng.uniformInt(12, 16));
    const auto dy = static_cast<float>(rng.uniformInt(20, 25));
    const double pause = rng.uniformReal(0.5, 1.0);
    eng::Sprite* tear = fallingTears_[at(eye)];
    tear->setVisible(true);
    // Each round begins by placing the tear at its start again, since MoveBy is relative and the
    // tear would otherwise wander further off. It repeats until Tool4_Action stops it.
    tear->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::Place::create(kTearStarts[at(eye)]),
        eng::Spawn::create({eng::FadeIn::create(0.1), eng::MoveBy::create(1.5, {-dx, -dy})}),
        eng::FadeOut::create(0.1),
        eng::Delay::create(pause),
    })));
}

void Dino_9_Popup::Touch_Enable() {
    switchInputOn(this);
}

void Dino_9_Popup::Tool4_Action() {
    for (int k = 1; k <= 2; ++k) {
        if (!rubOnce(tearBars_[at(k)], kTowel)) continue;
        hints()->Particle(kTearBarSpots[at(k)], 0.0f, false);
        // The endless fall has to stop before the opacity is cleared, or its next fade-in would
        // bring the tear back.
        fallingTears_[at(k)]->stopAllActions();
        fallingTears_[at(k)]->setOpacity(0);
        ++done_count;
        show_arrow_hint();
        if (done_count >= 2) finishRub(4);
    }
}

void Dino_9_Popup::Tool5_Action() {
    for (int k = 1; k <= kSmudges; ++k) {
        if (!rubOnce(smudges_[at(k)], kCotton)) continue;
        hints()->Particle(kSmudgeSpots[at(k)], 0.0f, false);
        ++done_count;
        // The cotton changes to its second picture with the first clean smudge. Later smudges set
        // the same picture again.
        uses_[5]->setTexture("DT_Use_Tool_9_5_1.png");
        show_arrow_hint();
        if (done_count >= kSmudges) finishRub(5);
    }
}

// Each call takes 5 off the opacity. A spot at 255 is down to 5 on the 50th call, which clears it
// to 0 and returns true. The first test then turns the spot away, so true comes once for each
// spot. As anything at 5 or below becomes 0, a spot that starts above 5 can't be taken below zero.
bool Dino_9_Popup::rubOnce(eng::Node* spot, const RubValues& values) {
    if (spot->opacity() == 0 || !tipMeets(spot)) return false;
    spot->setOpacity(spot->opacity() - 5);
    hints()->HideArrow1();
    playGuarded(background_, values.sound, values.clipLength, loop_sfx_id);
    bar_.timer->setPercentage(bar_.timer->percentage() + values.barStep);
    if (spot->opacity() > 5) return false;
    spot->setOpacity(0);
    return true;
}

void Dino_9_Popup::finishRub(int tool) {
    completeStep(tool);
    stopLoopSound();
    // Fills the bar whatever the single rub steps have added up to.
    bar_.timer->setPercentage(100);
    Exit_Progress_Bar();
    // Can be cleared at once, because the sequence below doesn't read the count, unlike the one in
    // pluck.
    done_count = 0;
    tool_in_hand = false;
    // firstStepEnd shows the thumb, so it waits until the tool is home and hidden. Otherwise both
    // would be seen together.
    uses_[at(tool)]->runAction(eng::Sequence::create({
        eng::MoveTo::create(0.2, home(tool)),
        eng::Hide::create(),
        call([this, tool] { firstStepEnd(tool); }),
    }));
}
