/*
 * Carries out tools 6 to 11, from plucking the bones to healing the scar. The bone and pin tools
 * search for a target that the tip meets and whose tag fits, then change the tag at once so that
 * it cannot count twice while the animation plays. A bone passes through Tag_Todo, kRightPlucked,
 * kReadyForLeft, kBroken, kTakenAway and kNewBone. When done_count reaches the step's total, the
 * tool leaves and the next one enters, except after the pins, where the heart must be tapped
 * first.
 */
#include "common/hand_indication.h"
#include "common/parking.h"
#include "common/sound_action.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "eng/sprite.h"
#include "popups/dino_6_popup.h"
#include "popups/dino_6_popup_tables.h"
#include "treatment/target_tags.h"

using namespace d6p;

namespace {

// Where the plucker grips a bone's end: right of its middle, or near its left end.
eng::Rect rightEnd(const eng::Rect& box) {
    // Measured from the box's middle: a bone reaching from x 100 to 300 is gripped from x 240.
    return {box.midX() + 40, box.midY(), 30, 50};
}
eng::Rect leftEnd(const eng::Rect& box) {
    // Measured from the left edge: the same bone is gripped from x 130.
    return {box.minX() + 30, box.minY(), 30, 50};
}

}  // namespace

// The tag decides which end counts, so touching the left end does nothing until all three right
// ends have been plucked.
void Dino_6_Popup::Tool6_Action() {
    for (int k = 1; k <= 3; ++k) {
        const eng::Rect box = bone(k)->boundingBox();
        if (tipMeets(rightEnd(box)) && bone(k)->tag() == Tag_Todo) {
            pluck(k, false);
            return;
        }
        if (tipMeets(leftEnd(box)) && bone(k)->tag() == kReadyForLeft) {
            pluck(k, true);
            return;
        }
    }
}

// Plucks one end of bone k. Six plucks make up the step: three right ends take done_count to 3 and
// reset it, then three left ends take it to 3 again and end the step.
void Dino_6_Popup::pluck(int k, bool leftEnd) {
    const auto i = static_cast<std::size_t>(k);
    eng::Sprite* b = bone(k);
    // Tool6_Action accepts neither end under kRightPlucked, so the bone rests until the others
    // have caught up.
    b->setTag(leftEnd ? kBroken : kRightPlucked);
    // Takes the hit point off the bones, so the tip does not go on touching one while the tool
    // plays its animation.
    hitDot->setPosition(kParking);
    ++done_count;
    eng::log("a1 %d", done_count);
    // Shakes the bone 5 up and 5 down three times, 0.6 seconds in all, and leaves it where it was.
    b->runAction(eng::Repeat::create(eng::Sequence::create({eng::JumpBy::create(0.1, {0, 5}, 0, 1),
                                                            eng::JumpBy::create(0.1, {0, -5}, 0, 1)}),
                                     3));
    const eng::Vec2 at = leftEnd ? eng::Vec2{kPluckPoints[i].x - 140, kPluckPoints[i].y} : kPluckPoints[i];
    hints()->Particle(at, 0.2f, false);
    eng::Audio::instance().playEffect("Pluck.mp3");
    hints()->HideArrow1();
    if (leftEnd && done_count >= 3) completeStep(6);
    // The closing call reads done_count when it runs, not when it is made. So after the third left
    // end the count must stay at 3 until the tool is home, and is cleared only there.
    eng::Call* last = leftEnd ? eng::Call::create([this] {
        thumb(6)->setVisible(true);
        if (done_count < 3) return;
        Exit_Plate_With_Tool(6, 0);
        Enter_Plate_With_Tool(7, 1.0f);
        done_count = 0;
    })
                              : eng::Call::create([this] { thumb(6)->setVisible(true); });
    const char* broken = leftEnd ? "DT_bone_broke.png" : "DT_bone_right_broke.png";
    // The tool jumps to the grip and wiggles three times before the bone's picture changes, so the
    // break seems to come from the pull.
    useSprite(6)->runAction(eng::Sequence::create({
        eng::Place::create(at),
        eng::Repeat::create(
            eng::Sequence::create({eng::RotateBy::create(0.2, 2), eng::RotateTo::create(0.2, 0)}), 3),
        eng::Call::create([b, broken] { b->setTexture(broken); }),
        eng::MoveTo::create(0.2, home(6)),
        eng::Hide::create(),
        last,
    }));
    tool_in_hand = false;
    // The third right end opens the second pass. All three tags change together and the count
    // starts again from 0, without waiting for the tool to get home.
    if (!leftEnd && done_count >= 3) {
        hints()->OneWayMove(home(6), {kPluckPoints[1].x - 320, kPluckPoints[1].y}, 0, 2.0f, 1.0f, -1);
        for (int j = 1; j <= 3; ++j) bone(j)->setTag(kReadyForLeft);
        done_count = 0;
    }
}

void Dino_6_Popup::Tool7_Action() {
    for (int k = 1; k <= 3; ++k) {
        if (tipMeets(bone(k)) && bone(k)->tag() == kBroken) {
            takeBone(k);
            return;
        }
    }
}

// Takes bone k away. The tag and the count change at once; the grabber and the bone then play
// linked animations, the bone's being started from within the grabber's.
void Dino_6_Popup::takeBone(int k) {
    const auto i = static_cast<std::size_t>(k);
    eng::Sprite* b = bone(k);
    ++done_count;
    eng::log("a1 %d", done_count);
    hints()->Particle(b->position(), 0.2f, false);
    eng::Audio::instance().playEffect("Pluck.mp3");
    hints()->HideArrow1();
    b->setTag(kTakenAway);
    tool_in_hand = false;
    if (done_count >= 3) completeStep(7);
    eng::Sprite* grabber = useSprite(7);
    grabber->runAction(eng::Sequence::create({
        eng::Delay::create(0.1),
        eng::Place::create(kGripPoints[i]),
        eng::Call::create([grabber, b] {
            // While the grabber shows its other picture the bone's sprite is hidden; it comes back
            // when the grabber lets go.
            grabber->setTexture("DT_Popup_Use_Tool_6_7_1.png");
            b->setVisible(false);
        }),
        eng::Delay::create(0.2),
        eng::Call::create([grabber, b, i] {
            grabber->setTexture("DT_Popup_Use_Tool_6_7.png");
            b->setVisible(true);
            // The bone drops 1000 with one full turn, which leaves its rotation as before. It is
            // then hidden and put back on its spot, because newBone shows this same sprite again
            // and Tool8_Action tests its box there.
            b->runAction(eng::Sequence::create({
                eng::Delay::create(0.1),
                eng::Spawn::create({eng::MoveBy::create(1.0, {0, -1000}), eng::RotateBy::create(1.0, 360),
                                    SoundAction::create("DT_Put_Sound.mp3", 0.76f)}),
                eng::Hide::create(),
                eng::Place::create(kBoneSpots[i]),
            }));
        }),
        eng::Delay::create(0.5),
        eng::MoveTo::create(0.2, home(7)),
        eng::Hide::create(),
        eng::Call::create([this] {
            thumb(7)->setVisible(true);
            // Only the third bone ends the step, and only once the grabber is home; until then
            // done_count has to keep its value.
            if (done_count < 3) return;
            done_count = 0;
            Exit_Plate_With_Tool(7, 0);
            Enter_Plate_With_Tool(8, 1.0f);
        }),
    }));
}

void Dino_6_Popup::Tool8_Action() {
    for (int k = 1; k <= 3; ++k) {
        if (tipMeets(bone(k)) && bone(k)->tag() == kTakenAway) {
            newBone(k);
            return;
        }
    }
}

// Puts the new bone in by reusing the sprite of the one taken away, with the whole picture again.
void Dino_6_Popup::newBone(int k) {
    eng::Sprite* b = bone(k);
    eng::Audio::instance().playEffect("DT_Put_Sound.mp3");
    ++done_count;
    eng::log("a1 %d", done_count);
    hints()->Particle(b->position(), 0.2f, false);
    b->setVisible(true);
    b->setTexture("DT_bone_normal.png");
    hints()->HideArrow1();
    b->setTag(kNewBone);
    tool_in_hand = false;
    // Hidden first, so the way home is not seen.
    useSprite(8)->runAction(eng::Sequence::create({eng::Hide::create(), eng::MoveTo::create(0.2, home(8))}));
    // No callback reads the count here, so it can be cleared and the tools changed at once.
    if (done_count >= 3) {
        completeStep(8);
        done_count = 0;
        Exit_Plate_With_Tool(8, 0);
        Enter_Plate_With_Tool(9, 1.0f);
    }
}

void Dino_6_Popup::Tool9_Action() {
    for (int k = 1; k <= 6; ++k) {
        if (tipMeets(pin(k)) && pin(k)->tag() == Tag_Todo) {
            setPin(k);
            return;
        }
    }
}

// Shows a pin that was hidden until now. completeStep comes with the sixth pin at once, while
// allPinsSet waits until the tool is back home.
void Dino_6_Popup::setPin(int k) {
    eng::Sprite* p = pin(k);
    p->setTag(Tag_Done);
    p->setVisible(true);
    ++done_count;
    eng::log("a1 %d", done_count);
    hints()->Particle(p->position(), 0.2f, false);
    eng::Audio::instance().playEffect("DT_Put_Sound.mp3");
    hints()->HideArrow1();
    tool_in_hand = false;
    if (done_count >= 6) completeStep(9);
    useSprite(9)->runAction(eng::Sequence::create({
        eng::Hide::create(),
        eng::Place::create(home(9)),
        eng::Call::create([this] {
            thumb(9)->setVisible(true);
            if (done_count >= 6) allPinsSet();
        }),
    }));
}

// Clears away bones and pins and hands over to the heart, bringing in no tool itself. heartTap
// needs three things from here: done_count at 0, kPinsDone on tool 9 and kHeartWaiting on the
// heart.
void Dino_6_Popup::allPinsSet() {
    done_count = 0;
    for (int k = 1; k <= 6; ++k) pin(k)->setVisible(false);
    for (int k = 1; k <= 3; ++k) bone(k)->setVisible(false);
    // The endless beating would otherwise put its own frames over the picture set next.
    heart()->stopAllActions();
    heart()->setTexture("DT_Popup_Use_Tool_6_5_4.png");
    cutLine()->setOpacity(255);
    useSprite(9)->setTag(kPinsDone);
    Exit_Plate_With_Tool(9, 0);
    heart()->setTag(kHeartWaiting);
    hints()->Arrow1Indi(kHeartSpot, 1.0f, 0.6f, -1);
}

void Dino_6_Popup::Tool10_Action() {
    // The first stitch's tag stands for the whole seam: once it is Tag_Done, touching the cut
    // again starts nothing.
    if (!tipMeets(cutLine()) || stitch(1)->tag() != Tag_Todo) return;
    completeStep(10);
    hints()->HideArrow1();
    tool_in_hand = false;
    stitch(1)->setTag(Tag_Done);
    stitchUp();
}

// Queues nine rounds of about 0.4 seconds and plays them as one sequence. stitch_no rises as each
// round starts and is not reset, so this may run only once per popup: a second run would begin at
// 10, past the end of the arrays.
void Dino_6_Popup::stitchUp() {
    eng::Sprite* needle = useSprite(10);
    std::vector<eng::FiniteTimeAction*> stitching;
    for (int k = 1; k <= 9; ++k) {
        stitching.push_back(eng::Call::create([this, needle] {
            ++stitch_no;
            eng::log("stich_no%d", stitch_no);
            // Runs beside the sequence, not in it: the needle glides to the next spot during the
            // quarter turn that follows.
            needle->runAction(eng::MoveTo::create(
                0.2, kStitchSpots[static_cast<std::size_t>(stitch_no)] + eng::Vec2{90, 70}));
        }));
        stitching.push_back(eng::RotateBy::create(0.2, 90));
        stitching.push_back(eng::RotateTo::create(0.2, 0));
        stitching.push_back(eng::Call::create([this] {
            stitch(stitch_no)->setVisible(true);
            eng::Audio::instance().playEffect("DT_Stich_Sound.mp3");
        }));
    }
    stitching.push_back(eng::MoveTo::create(0.2, home(10)));
    stitching.push_back(eng::Hide::create());
    stitching.push_back(eng::Call::create([this] {
        thumb(10)->setVisible(true);
        Exit_Plate_With_Tool(10, 0);
        Enter_Plate_With_Tool(11, 1.0f);
        hints()->Particle({512, 384}, 0.0f, false);
    }));
    needle->runAction(eng::Sequence::create(stitching));
}

// Each move that meets the scar fades the stitches and the cut by 5 and brings the scar up by 5.
// From 0 the scar reaches 255 on move 51 and the check then turns further moves away, so
// kSprayMoves must not be above 51 or the step could not end.
void Dino_6_Popup::Tool11_Action() {
    if (!tipMeets(scar()) || scar()->opacity() > 250) return;
    hints()->HideArrow1();
    for (int k = 1; k <= 9; ++k) stitch(k)->setOpacity(stitch(k)->opacity() - 5);
    barTimer()->setPercentage(barTimer()->percentage() + 2);
    cutLine()->setOpacity(cutLine()->opacity() - 5);
    scar()->setOpacity(scar()->opacity() + 5);
    if (++done_count < kSprayMoves) return;
    completeStep(11);
    // Ends the looping spray sound that onToolPicked started.
    stopLoopSound();
    tool_in_hand = false;
    hints()->Particle(kScarSpot, 0.2f, false);
    useSprite(11)->runAction(eng::Sequence::create({
        eng::MoveTo::create(0.2, home(11)),
        eng::Hide::create(),
        eng::Call::create([this] {
            thumb(11)->setVisible(true);
            sprayParticle()->setVisible(false);
            sprayParticle()->stopSystem();
            Exit_Plate_With_Tool(11, 0);
            Exit_Progress_Bar();
        }),
    }));
    // Can be cleared at once, as the sequence above does not read it.
    done_count = 0;
    // Two seconds leave the spray time to fly home and its closing call time to run before the
    // popup ends.
    scheduleOnce(&Dino_6_Popup::Change_scene, 2.0f);
}
