/*
 * Sets up the dinosaur 4 scene and answers a tool being entered, picked up, moved, released and
 * put back, while toolAction passes the work of a step to that tool's method. buildTargets must
 * run before these hooks, since they use the particles, lens, bowl and spots it creates. Tool 3
 * has two phases told apart by cotton_soaked: the flag selects its action, its arrow and its hand
 * hint, and a release clears it. The looping sound started at a pick is kept in loop_sfx_id so
 * that it can be stopped later.
 */
#include "treatment/dino_treatment_4.h"

#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "common/stopped_particle.h"
#include "eng/actions.h"
#include "eng/events.h"
#include "eng/particle_system.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_4_tables.h"
#include "treatment/scene_factory.h"
#include "treatment/spray_can.h"
#include "treatment/target_tags.h"
#include "treatment/tool_action_table.h"

Hand_Indication* Hand_D4 = nullptr;
coin_panal* D4_Coin = nullptr;

using namespace d4;

eng::Scene* Dino_Treatment_4::createScene() {
    return sceneWithLayer<Dino_Treatment_4>();
}

Dino_Treatment_4::Dino_Treatment_4() : TreatmentFrame(kFrame) {}

// Needs the tool sprites to exist already, because it moves a thumb and hangs particles and the
// lens on entries of uses_.
void Dino_Treatment_4::buildTargets() {
    // The scanner enters from beyond the left edge.
    thumbs_[5]->setPosition(kScannerHome.x - 500, kScannerHome.y);
    buildParticles();
    lens_.build(this, uses_[5], "DT_Use_Tool_1_9_2.png", kLensWindowAt,
                {{"DT_Tool_Dirt_4_5_1.png", kXrayImagePoint}});
    eat_particle = addStoppedParticle(this, "DT_eating_1.plist", kFood1Point, 9, false);
    buildSpots();
    xray_mark = addSprite(this, "DT_Tool_Dirt_4_5_2.png", kMarkPoint, 1);
    bowl_down = addSprite(this, "DT_4_3_bowl_down.png", kBowlPoint, 2);
    // The lower part starts at scale 0 and the upper part hidden; Enter_bowl brings them in. Their
    // orders, 2 and 11, leave room for the cotton at 10 while it dips.
    bowl_down->setScale(0);
    bowl_up = addSprite(this, "DT_4_3_bowl_Up.png", kBowlPoint, 11);
    bowl_up->setVisible(false);
    const ScratchOff::Layout hair{
        .picture = "DT_Tool_Dirt_4_2_1.png",
        .pictureAt = kHairPoint,
        .pictureZ = 2,
        .canvasZ = 2,
        .boxes = kHairBoxPoints,
        .boxZ = 100,
        .stampShift = {kTrimmerTip.x, kTrimmerLift + kTrimmerTip.y},
    };
    hair_.build(this, hair);
}

// The two sprays are children of their tools and move with them, so their positions are relative
// to the tool. The hair and cotton particles belong to the scene and have to be moved by
// Tool2_Action and cottonAction.
void Dino_Treatment_4::buildParticles() {
    spray_particle_1 = addStoppedParticle(uses_[1], "L3_spray.plist", {12.37f, 132.99f}, -1, true);
    spray_particle_4 = addStoppedParticle(uses_[4], "L3_spray.plist", {15.06f, 122.37f}, -1, true);
    hair_particle = addStoppedParticle(this, "DT_hairCutting.plist", {45, 60}, 9, false);
    cotton_particle =
        addStoppedParticle(this, "DT_4_White_Cotton_Particle.plist", {23.23f, 20.98f}, 9, false);
}

void Dino_Treatment_4::buildSpots() {
    // Index 0 stays null in the three tables. Steps 3 and 4 share their points, so spot k of one
    // lies exactly over spot k of the other.
    for (int k = 1; k <= kSpots; ++k) {
        step1_spots[k] = addSprite(this, "DT_Tool_Dirt_4_1_1.png", kStep1Points[k], 3);
        if (k == 2 || k == 4) step1_spots[k]->setTexture("DT_Tool_Dirt_4_1_2.png");
        step3_spots[k] = addSprite(this, "DT_Tool_Dirt_4_3_1.png", kStep34Points[k], 1);
        step4_spots[k] = addSprite(this, "DT_Tool_Dirt_4_4_1.png", kStep34Points[k], 1);
    }
}

void Dino_Treatment_4::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
    // Only the trimmer needs the stroke. It is stored before the base class handles the move, so
    // that an action started from there sees this move and not the previous one.
    if (tool_in_hand && current_tool == 2) {
        stroke_point = convertToNodeSpace(touch->location());
        stroke_prev_point = convertToNodeSpace(touch->previousLocation());
    }
    TreatmentFrame::onTouchesMoved(touch, event);
}

void Dino_Treatment_4::toolAction(int tool) {
    // The entries stand in tool order, with tool 1 first and no empty slot in front, unlike the
    // spot tables. Tool 3 goes through cottonAction, which chooses between dipping and rubbing.
    static constexpr std::array kActions{&Dino_Treatment_4::Tool1_Action, &Dino_Treatment_4::Tool2_Action,
                                         &Dino_Treatment_4::cottonAction, &Dino_Treatment_4::Tool4_Action,
                                         &Dino_Treatment_4::Tool5_Action, &Dino_Treatment_4::Tool6_Action,
                                         &Dino_Treatment_4::Tool7_Action, &Dino_Treatment_4::Tool8_Action};
    runToolAction(this, kActions, tool);
}

void Dino_Treatment_4::cottonAction() {
    if (!cotton_soaked) return Tool3_dettol_apply_Action();
    // The particle sits 100 above the finger: a touch at (400, 200) puts it at (400, 300).
    cotton_particle->setPosition(touch_point.x, touch_point.y + 100);
    Tool3_Action();
}

std::optional<eng::Vec2> Dino_Treatment_4::arrowTarget(int tool) {
    switch (tool) {
        case 1:
            return firstUnclean(numbered(step1_spots));
        case 2:
            // The trimmer's hint is the hand going back and forth over the hair, shown at its pick.
            return std::nullopt;
        case 3:
            // A dry cotton is sent to the bowl first; the spots are pointed at only after the dip.
            if (!cotton_soaked) return kBowlArrow;
            return firstUnclean(numbered(step3_spots));
        case 4:
            return firstUnclean(numbered(step4_spots));
        default:
            return whileUnused(tool, toolSpec(tool).hint);
    }
}

void Dino_Treatment_4::show_hand_hint(int tool) {
    // Only the soaked cotton has its own hint, a hand moving from the bowl to the first spot still
    // unclean. If none is left, no hand is shown.
    if (tool != 3 || !cotton_soaked) return TreatmentFrame::show_hand_hint(tool);
    if (std::optional<eng::Vec2> spot = firstUnclean(numbered(step3_spots)))
        hints()->OneWayMove(kDipPoint, *spot, 0, 0.0f, 1.0f, -1);
}

void Dino_Treatment_4::onToolEntered(int tool) {
    if (tool == 3) Enter_bowl();
}

void Dino_Treatment_4::Enter_bowl() {
    // The upper part appears only after the half second of growth, since it has no growth of its
    // own and would show at full size over a small bowl.
    bowl_down->runAction(eng::Sequence::create({
        eng::ScaleTo::create(0.5, 1.0f),
        eng::Call::create([this] { bowl_up->setVisible(true); }),
    }));
}

void Dino_Treatment_4::onToolPicked(int tool) {
    switch (tool) {
        case 1:
            loop_sfx_id = startSpraying(spray_particle_1);
            Spray_Animation();
            uses_[1]->setTexture("DT_Use_Tool_4_1.png");
            hitDot->setScaleX(kSprayStretch);
            break;
        case 2:
            loop_sfx_id = startTrimmer(kTrimmer, hitDot, hints());
            break;
        case 3:
            // Lifts the cotton above the bowl again, as the dip lowers it to order 10.
            uses_[3]->setLocalZOrder(100);
            break;
        case 4:
            loop_sfx_id = startSpraying(spray_particle_4);
            break;
        case 5:
            // Placed by the finger plus the grip offset before the window is shown, so the lens
            // opens where the scanner is held.
            uses_[5]->setPosition(touch_point + kScannerGrip);
            lens_.showWindow();
            break;
        default:
            break;
    }
}

void Dino_Treatment_4::onToolReleased(int tool) {
    switch (tool) {
        case 1:
            stopSpraying(spray_particle_1);
            stopSprayFrames(uses_[1]);
            break;
        case 2:
            hair_particle->stopSystem();
            hints()->HideHand();
            break;
        case 3:
            // A cotton let go is dry again and must be dipped anew.
            cotton_soaked = false;
            // The dip left the thumb at the bowl with the soaked picture, so both picture and
            // place are put back. The cotton's own picture is changed back in onThumbBack.
            thumbs_[3]->setTexture("DT_Thumb_Tool_4_3.png");
            thumbs_[3]->setPosition(toolSpec(3).home);
            cotton_particle->stopSystem();
            break;
        case 4:
            stopSpraying(spray_particle_4);
            break;
        default:
            break;
    }
}

void Dino_Treatment_4::onThumbBack(int tool) {
    if (tool == 3) {
        uses_[3]->setTexture("DT_Thumb_Use_4_3.png");
        thumbs_[3]->setTexture("DT_Thumb_Tool_4_3.png");
        thumbs_[3]->setPosition(toolSpec(3).home);
    }
    // The window opened at the pick closes here; onToolReleased does nothing for tool 5.
    if (tool == 5) lens_.hideWindow();
}

void Dino_Treatment_4::visit_bg_xray() {
    // Relies on buildTargets having built the lens.
    lens_.drawPicture();
}
