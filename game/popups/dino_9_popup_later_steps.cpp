/*
 * Plays the eye popup's steps from tool 6 to tool 12, together with the hooks that prepare a tool
 * as it enters, is picked up or is let go. An action does nothing until its tool's tip meets the
 * target; it then completes the step, clears tool_in_hand, sends the tool away and books the next
 * stage behind the ad gate. Tool 6 is the exception, because the popup then waits for eyeTap,
 * which opens the close-up that stays up until tool 8 has finished. Tags on the tool sprites carry
 * the progress from one call to the next.
 */
#include "common/hand_indication.h"
#include "common/input_blackout.h"
#include "common/parking.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "eng/render_actions.h"
#include "eng/sprite.h"
#include "popups/dino_9_popup.h"
#include "popups/dino_9_popup_tables.h"
#include "treatment/step_actions.h"
#include "treatment/target_tags.h"

using namespace d9;

namespace {

// Use sprite 6 has gone on the eyes and waits for the eye tap; then the tap has been made.
constexpr int kTag_OnEyes = 20;
// Replaces kTag_OnEyes at the first accepted tap, so a second tap cannot book the close-up and
// tool 7 again.
constexpr int kTag_EyeTapped = 30;
// The lid tool is back on the tray.
constexpr int kTag_OnTray = 20;

}  // namespace

void Dino_9_Popup::onToolEntered(int tool) {
    if (tool == 3) {
        uses_[3]->setPosition(kBottleSpot);
        uses_[3]->setVisible(true);
    } else if (tool == 7) {
        hintRing_->setVisible(true);
        // Turns without end, once every two seconds, until Tool7_Action stops it.
        hintRing_->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0, 360)));
    }
}

void Dino_9_Popup::onToolPicked(int tool) {
    switch (tool) {
        case 4:
        case 5:
            Enter_Progress_Bar();
            break;
        case 6:
            // The stretch lasts only for this step: Tool6_Action sets the scale back to 1 once the
            // tool is on the eyes.
            hitDot->setScale(5, 7);
            break;
        case 7:
            // 12 is higher than the 9 at which the close-up layer is added; tool 8 gets 11 for the
            // same step up.
            uses_[7]->setLocalZOrder(12);
            break;
        case 8:
            hitDot->setScaleX(3);
            Enter_Progress_Bar();
            uses_[8]->setLocalZOrder(11);
            laserParticle_->setVisible(true);
            laserParticle_->resetSystem();
            loop_sfx_id = eng::Audio::instance().playEffect("DT_9_laser_sound.mp3", true);
            break;
        default:
            break;
    }
}

void Dino_9_Popup::onToolReleased(int tool) {
    if (tool != 8) return;
    laserParticle_->setVisible(false);
    laserParticle_->stopSystem();
}

// The tag is tested first, so a tool that has already been used no longer counts even while it
// still lies on an eye. Either eye will do.
bool Dino_9_Popup::onAnEye(int tool) const {
    if (uses_[at(tool)]->tag() != Tag_Todo) return false;
    return tipMeets(eyeSpots_[1]) || tipMeets(eyeSpots_[2]);
}

void Dino_9_Popup::Tool6_Action() {
    if (!onAnEye(6)) return;
    completeStep(6);
    hints()->HideArrow1();
    play("DT_Put_Sound.mp3");
    tool_in_hand = false;
    eng::Sprite* tool6 = uses_[6];
    tool6->runAction(eng::Sequence::create({
        call([tool6] { tool6->setTag(Tag_Done); }),
        eng::Hide::create(),
        eng::MoveTo::create(0, home(6)),
        call([this, tool6] {
            Exit_Plate_With_Tool(6, 1.0f);
            hitDot->setScale(1);
            tool6->setTag(kTag_OnEyes);
        }),
    }));
    hints()->Blink({534.26f, 432.13f}, 0, 0.5f, 1, -1);
    // The placed tool is hidden and these three pieces stand in for it; eyeTap later slides pieces
    // 2 and 3 aside.
    for (int k = 1; k <= 3; ++k) tool6Pieces_[at(k)]->setVisible(true);
    hints()->Particle({537.33f, 363.52f}, 0.5f, false);
    hitDot->setScale(1);
}

void Dino_9_Popup::eyeTap() {
    if (uses_[6]->tag() != kTag_OnEyes || !kEyeTapRect.containsPoint(touch_point)) return;
    play("tapbutton.mp3");
    uses_[6]->setTag(kTag_EyeTapped);
    hints()->HideHand();
    for (int k = 2; k <= 3; ++k) tool6Pieces_[at(k)]->runAction(eng::MoveBy::create(1.0, {65, 0}));
    // The delay equals the one-second slide of the pieces, so the close-up opens as they come to
    // rest, and tool 7 is gated one second after that.
    scheduleOnce(&Dino_9_Popup::Zoom_Layer_Open, 1.0f);
    gateToTool(7, 2.0f);
}

void Dino_9_Popup::Zoom_Layer_Open() {
    zoom_.open();
    for (int k = 1; k <= 2; ++k) {
        // The dirt jumps to full size after half a second, which is how long the close-up takes to
        // grow in.
        laserDirt_[at(k)]->runAction(
            eng::Sequence::create({eng::Delay::create(0.5), eng::ScaleTo::create(0, 1.0f)}));
    }
}

void Dino_9_Popup::Zoom_Layer_Close() {
    zoom_.close();
}

// Fires once, when the needle's tip meets the ring. The syringe is then pinned at a fixed place
// for its animation, and only after it has gone home does its tray leave and tool 8 get booked.
void Dino_9_Popup::Tool7_Action() {
    eng::Sprite* syringe = uses_[7];
    if (syringe->tag() == Tag_Done || !tipMeets(hintRing_)) return;
    completeStep(7);
    hitDot->setPosition(kParking);
    play("DT_Injection.mp3");
    hints()->HideArrow1();
    syringe->setTag(Tag_Done);
    syringe->setPosition(791.41f, 400.38f);
    // Ends the endless turn started in onToolEntered, which would otherwise go on running on the
    // hidden ring.
    hintRing_->stopAllActions();
    hintRing_->setVisible(false);
    hints()->Particle(kHintRingSpot, 1.0f, false);
    syringe->runAction(eng::Sequence::create({
        eng::FrameAnimation::create(
            {"DT_Use_Tool_9_7_1.png", "DT_Use_Tool_9_7_2.png", "DT_Use_Tool_9_7_3.png"}, 0.5),
        eng::MoveTo::create(0.2, home(7)),
        eng::Hide::create(),
        showThumb(7),
        call([this] {
            Exit_Plate_With_Tool(7, 1.0f);
            gateToTool(8, 2.0f);
        }),
    }));
    tool_in_hand = false;
}

// Wears down each dirt spot the tip meets by 5 opacity per call and moves the bar on by 1. A spot
// that starts at 255 reaches 5 after 50 calls and is then cleared to 0, so two such spots add up
// to the full 100 of the bar.
void Dino_9_Popup::Tool8_Action() {
    for (int k = 1; k <= 2; ++k) {
        eng::Sprite* dirt = laserDirt_[at(k)];
        // A cleared spot is skipped, so it is never counted twice in done_count.
        if (dirt->opacity() == 0 || !tipMeets(dirt)) continue;
        dirt->setOpacity(dirt->opacity() - 5);
        hints()->HideArrow1();
        bar_.timer->setPercentage(bar_.timer->percentage() + 1);
        if (dirt->opacity() > 5) continue;
        dirt->setOpacity(0);
        hints()->Particle(kLaserDirtSpots[at(k)], 0.0f, false);
        ++done_count;
        show_arrow_hint();
        // Everything below runs once, when the second spot has gone, whichever of the two that is.
        if (done_count < 2) continue;
        completeStep(8);
        hitDot->setScale(1);
        laserParticle_->setVisible(false);
        laserParticle_->stopSystem();
        stopLoopSound();
        bar_.timer->setPercentage(100);
        Exit_Progress_Bar();
        done_count = 0;
        tool_in_hand = false;
        uses_[8]->runAction(eng::Sequence::create({
            eng::MoveTo::create(0.2, home(8)),
            eng::Hide::create(),
            call([this] {
                thumb(8)->setVisible(true);
                Exit_Plate_With_Tool(8, 1.0f);
            }),
            eng::Delay::create(1.0),
            call([this] { Zoom_Layer_Close(); }),
            eng::Delay::create(1.0),
            call([this] { passGate([this] { Enter_Tool_Number(); }); }),
        }));
        // These changes to the head are made at once, while the close-up is still open; it starts
        // to close only about 1.2 seconds later, in the sequence above.
        uses_[1]->setTexture("DT_Use_Tool_9_12_2.png");
        for (int p = 1; p <= 3; ++p) tool6Pieces_[at(p)]->setVisible(false);
    }
}

// Shared ending of tools 10 and 12. The tag is set at once, so onAnEye refuses the tool from the
// next call on; what follows the step is left to the caller.
void Dino_9_Popup::placeOnEye(int tool, eng::Vec2 target) {
    completeStep(tool);
    hints()->HideArrow1();
    play("DT_Put_Sound.mp3");
    tool_in_hand = false;
    uses_[at(tool)]->setTag(Tag_Done);
    uses_[at(tool)]->runAction(eng::Sequence::create({
        eng::Place::create(target),
        call([this, tool] { Exit_Plate_With_Tool(tool, 0.5f); }),
    }));
    hints()->Particle(target, 0.5f, false);
}

void Dino_9_Popup::Tool10_Action() {
    if (!onAnEye(10)) return;
    placeOnEye(10, kTool10Target);
    runAction(eng::Sequence::create({
        eng::Delay::create(1.0),
        call([this] { passGate([this] { scheduleOnce(&Dino_9_Popup::Enter_Tool_Lence, 0); }); }),
    }));
}

// Shows the lid's other picture for one second, then swaps the lid and the red patch for the
// finished eye picture and brings in tool 11 behind the gate.
void Dino_9_Popup::make_small_eye() {
    eng::Sprite* lid = uses_[1];
    lid->runAction(eng::Sequence::create({
        call([lid] { lid->setTexture("DT_Use_Tool_9_12_1.png"); }),
        eng::Delay::create(1.0),
        call([this, lid] {
            redPatch_->setVisible(false);
            eyePicture_->setVisible(true);
            lid->setVisible(false);
            passGate([this] { Enter_Plate_With_Tool(11, 0); });
        }),
    }));
}

void Dino_9_Popup::Tool11_Action() {
    // Tool 11 has no use picture in the table, so its thumb is the sprite that is dragged and
    // tested.
    eng::Sprite* lidTool = thumb(11);
    if (lidTool->tag() != Tag_Todo || !tipMeets(tray_)) return;
    completeStep(11);
    blackOutInput(this, 2.0f);
    hints()->HideArrow1();
    play("DT_Put_Sound.mp3");
    // The table's home for tool 11 is up at the eye, at y 756.74. Its release rule sends the thumb
    // home, so the home has to move to the tray as well as the sprite.
    setHome(11, kLidHome);
    lidTool->setTexture("DT_Thumb_Tool_9_1.png");
    lidTool->setTag(kTag_OnTray);
    lidTool->setPosition(kLidHome);
    lidTool->runAction(eng::Sequence::create({
        eng::Delay::create(0.5),
        call([this] {
            Exit_Plate_With_Tool(11, 1.0f);
            gateToTool(12, 2.0f);
        }),
    }));
    hints()->Particle(kLidHome, 1.0f, false);
    tool_in_hand = false;
}

void Dino_9_Popup::Tool12_Action() {
    if (!onAnEye(12)) return;
    placeOnEye(12, kTool12Target);
    // Leaves time for the tray, which is sent off after half a second, before the gate and the end
    // of the popup.
    scheduleOnce(&Dino_9_Popup::Change_scene, 2.0f);
}

void Dino_9_Popup::Change_scene() {
    passGate([this] { endPopup(); });
}
