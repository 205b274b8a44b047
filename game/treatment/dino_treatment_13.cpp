/*
 * Sets up the dinosaur 13 scene and decides what its tools do when they enter, are picked and are
 * let go. The base frame gets its places and tools from kFrame; buildTargets adds the spots,
 * mists, lens and eye drop, which the hooks and the step actions then share as members. Tools and
 * spots are numbered from 1, as in the tables, and toolAction turns the tool number into the
 * matching step action. A mist started at a pick is stopped again at the release.
 */
#include "treatment/dino_treatment_13.h"

#include "common/hand_indication.h"
#include "common/parking.h"
#include "common/placed_sprite.h"
#include "common/stopped_particle.h"
#include "eng/actions.h"
#include "eng/particle_system.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_13_tables.h"
#include "treatment/injection_shot.h"
#include "treatment/scene_factory.h"
#include "treatment/spray_can.h"
#include "treatment/target_tags.h"
#include "treatment/tool_action_table.h"

// kFrame holds the addresses of both pointers as constants, so they have to stay objects of static
// storage.
Hand_Indication* Hand_D13 = nullptr;
coin_panal* D13_Coin = nullptr;

using namespace d13;

eng::Scene* Dino_Treatment_13::createScene() {
    return sceneWithLayer<Dino_Treatment_13>();
}

Dino_Treatment_13::Dino_Treatment_13() : TreatmentFrame(kFrame) {}

void Dino_Treatment_13::buildTargets() {
    // The sad eyes lie under the full-screen background.
    addSprite(this, "DT_13_Eye_Sad.png", {512, 384}, -1);
    thumbs_[6]->setPosition(kScannerPark);
    // Both mists are children of the cans' use sprites: they travel with the can, and their points
    // are in its own coordinates.
    spray_mist_1 = addStoppedParticle(uses_[1], "L3_spray.plist", {12.37f, 132.99f}, -1, true);
    spray_mist_2 = addStoppedParticle(uses_[3], "L3_spray.plist", {15.06f, 122.37f}, -1, true);
    lens_.build(this, uses_[6], "DT_Use_Tool_1_9_2.png", kLensWindowAt,
                {{"DT_Tool_Dirt_13_6_1.png", kXrayPicture}});
    eating_particle = addStoppedParticle(this, "DT_eating_1.plist", kMouthPoint, 9);
    patch_mark = addSprite(this, "DT_Tool_Dirt_13_7_1.png", kPatchMarkPoint, 1);

    // k is also the row in kSpotRows, whose row 0 is empty, so slot 0 of the arrays stays null.
    // Step 3 dirt, mark and ring share one point and z 1, with the step 1 dirt above them at z 3.
    for (int k = 1; k <= kSpots; ++k) {
        const SpotRow& row = kSpotRows[k];
        step3_spots[k] = addSprite(this, "DT_Tool_Dirt_13_3_1.png", row.mark, 1);
        marks_[k] = addSprite(this, "DT_Tool_Dirt_1_4_1.png", row.mark, 1);
        marks_[k]->setScale(0.8f);
        step1_spots[k] =
            addSprite(this, k == 1 ? "DT_Tool_Dirt_13_1_1.png" : "DT_Tool_Dirt_13_1_2.png", row.dirt, 3);
        step1_spots[k]->setRotation(row.dirtRotation);
        rings_[k] = addSprite(this, "DT_Popup_tool1_hint.png", row.mark, 1);
        rings_[k]->setScale(0.8f);
        // Hidden until tool 2 enters and onToolEntered passes the rings to spinInjectionHints.
        rings_[k]->setVisible(false);
    }

    // The drop falls just under the bottle.
    drop_ = addSprite(this, "DT_Eye_Drop.png", kParking, kFrame.useZ - 1);
    drop_->setOpacity(0);
}

void Dino_Treatment_13::toolAction(int tool) {
    static constexpr std::array kActions{&Dino_Treatment_13::Tool1_Action, &Dino_Treatment_13::Tool2_Action,
                                         &Dino_Treatment_13::Tool3_Action, &Dino_Treatment_13::Tool4_Action,
                                         &Dino_Treatment_13::Tool5_Action, &Dino_Treatment_13::Tool6_Action,
                                         &Dino_Treatment_13::Tool7_Action, &Dino_Treatment_13::Tool8_Action};
    runToolAction(this, kActions, tool);
}

// Tools 1 to 3 have five spots each, so their target is looked up anew at every call. The others
// have a single target, the hint of their kTools row, such as kMouthPoint for tool 5.
std::optional<eng::Vec2> Dino_Treatment_13::arrowTarget(int tool) {
    switch (tool) {
        case 1:
            return firstUnclean(numbered(step1_spots));
        case 2:
            return firstTagged(numbered(marks_), Tag_Todo);
        case 3:
            return firstUnclean(numbered(step3_spots));
        default:
            return whileUnused(tool, toolSpec(tool).hint);
    }
}

void Dino_Treatment_13::show_hand_hint(int tool) {
    // The scanner waits at the top left, so the hand starts above the chest rather than at it.
    if (tool == 6) return hints()->OneWayMove(kScannerHintFrom, kScannerPoint, 0, 0.0f, 1.0f, -1);
    TreatmentFrame::show_hand_hint(tool);
}

void Dino_Treatment_13::onToolEntered(int tool) {
    if (tool == 2) spinInjectionHints(numbered(rings_));
    if (tool == 8) {
        // The bottle itself is on view from the entry, not from the pick; Tool8_Action moves it
        // back to this same point after the drop.
        uses_[8]->setPosition(kBottleRest);
        uses_[8]->setVisible(true);
    }
}

void Dino_Treatment_13::onToolPicked(int tool) {
    switch (tool) {
        case 1:
            loop_sfx_id = startSpraying(spray_mist_1);
            Spray_Animation();
            uses_[1]->setTexture("DT_Use_Tool_4_1.png");
            // Widens the tip threefold for the spray; for tool 3, Tool3_Action does this instead.
            hitDot->setScaleX(kSprayStretch);
            break;
        case 2:
            uses_[2]->setTexture("DT_Use_Tool_1_4.png");
            break;
        case 3:
            loop_sfx_id = startSpraying(spray_mist_2);
            break;
        case 4:
            // The finger drags the thumb of this tool, so its use picture is set at a fixed point
            // of its own.
            uses_[4]->setPosition(kDustToolUse);
            uses_[4]->setVisible(true);
            break;
        case 6:
            // A touch at (600, 300) puts the scanner's centre at (100, 500) and so its tip, by
            // kScannerTip, at (570, 420).
            uses_[6]->setPosition(touch_point + kScannerGrip);
            lens_.showWindow();
            break;
        default:
            break;
    }
}

void Dino_Treatment_13::onToolReleased(int tool) {
    switch (tool) {
        case 1:
            stopSpraying(spray_mist_1);
            // Only the can's frames stop: a closing already under way still brings the next tool.
            stopSprayFrames(uses_[1]);
            break;
        case 2:
            hints()->HideHand();
            break;
        case 3:
            stopSpraying(spray_mist_2);
            break;
        case 4:
            // The thumb is what was dragged, so it is the thumb that has to go home.
            thumbs_[4]->runAction(eng::MoveTo::create(0.2, toolSpec(4).home));
            break;
        default:
            break;
    }
}

void Dino_Treatment_13::Spray_Animation() {
    startSprayFrames(uses_[1]);
}

void Dino_Treatment_13::visit_bg_xray() {
    lens_.drawPicture();
}
