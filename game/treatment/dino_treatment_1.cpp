/*
 * Builds the sprites of the dinosaur 1 scene and fills in the hooks that TreatmentFrame leaves to
 * its scenes. buildTargets() makes the targets and later effects up front, several of them at
 * scale 0, hidden or transparent until a tool needs them. toolAction() passes a tool's number on
 * to its own method, while arrowTarget() reads the targets' state to find where work is left. The
 * enter, pick, release and thumb hooks act just for the few tools that need something extra.
 */
#include "treatment/dino_treatment_1.h"

#include "app/globals.h"
#include "common/parking.h"
#include "common/placed_sprite.h"
#include "common/stopped_particle.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_1_tables.h"
#include "treatment/scene_factory.h"
#include "treatment/target_tags.h"
#include "treatment/tool_action_table.h"
#include "treatment/watch_layer.h"

Hand_Indication* Hand_D1 = nullptr;
coin_panal* D1_Coin = nullptr;

using namespace d1;

eng::Scene* Dino_Treatment_1::createScene() {
    return sceneWithLayer<Dino_Treatment_1>();
}

Dino_Treatment_1::Dino_Treatment_1() : TreatmentFrame(kFrame) {}

void Dino_Treatment_1::buildTargets() {
    uses_[10]->setTexture("DT_Thumb_Tool_1_10.png");
    cottonParticle_ = addStoppedParticle(uses_[1], "DT_Cotton_Particle.plist", {23.23f, 20.98f}, 0);

    buildWoundsAndSpots();

    // Waits out of the way at kParking and fully transparent, so both its place and its opacity
    // have to be set before a drop can be seen.
    eyeDrop_ = addSprite(this, "DT_Eye_Drop.png", kParking, 9);
    eyeDrop_->setOpacity(0);
    eatingParticle_ = addStoppedParticle(this, "DT_eating_1.plist", {744.641f, 484.341f}, 9);

    lens_.build(this, uses_[9], "DT_Use_Tool_1_9_2.png", {145, 140},
                {{"DT_1_Bone.png", kBonePicture}, {"DT_Use_Tool_1_9_3.png", kLensPoint}});

    watch_ = WatchLayer::create();
    addChild(watch_, 1000);
}

void Dino_Treatment_1::buildWoundsAndSpots() {
    // Targets count from 1, so entry 0 of each array stays null and row 0 of the table is not
    // read.
    for (int i = 1; i <= kTargets; ++i) {
        const TargetRow& row = kTargetRows[i];
        Tool1_Dirt[i] = addSprite(this, eng::format("DT_Tool_Dirt_%d_1_%d.png", which_level, i), row.dirt, 1);
        wounds_[i] = addSprite(this, eng::format("DT_Tool_Dirt_%d_2_%d.png", which_level, i), row.wound, 1);
        creamMarks_[i] = addSprite(this, "DT_Tool_Cream_2.png", row.creamMark, 1);
        creamMarks_[i]->setScale(0);
        dressings_[i] = addSprite(this, "DT_Use_Tool_1_3.png", row.dressing, 1);
        dressings_[i]->setScale(0);
        injectionSpots_[i] = addSprite(this, "DT_Tool_Dirt_1_4_1.png", row.injection, 1);
        hintMarks_[i] = addSprite(this, "DT_Hint.png", row.injection, 1);
        hintMarks_[i]->setVisible(false);
    }
    for (int i = 1; i <= kTargets; ++i) {
        const TargetRow& row = kTargetRows[i];
        // With the anchor at the middle of its lower edge, a mark turns about that point and grows
        // away from it when its scale leaves 0.
        creamMarks_[i]->setAnchorPoint({0.5f, 0});
        creamMarks_[i]->setFlippedX(row.creamFlipped);
        creamMarks_[i]->setRotation(row.creamRotation);
        dressings_[i]->setRotation(row.dressingRotation);
    }
}

void Dino_Treatment_1::toolAction(int tool) {
    // The order of the entries is the order of the tools, with tool 1 first; a method moved here
    // would answer to another tool's number.
    static constexpr std::array kActions{&Dino_Treatment_1::Tool1_Action, &Dino_Treatment_1::Tool2_Action,
                                         &Dino_Treatment_1::Tool3_Action, &Dino_Treatment_1::Tool4_Action,
                                         &Dino_Treatment_1::Tool5_Action, &Dino_Treatment_1::Tool6_Action,
                                         &Dino_Treatment_1::Tool7_Action, &Dino_Treatment_1::Tool8_Action,
                                         &Dino_Treatment_1::Tool9_Action, &Dino_Treatment_1::Tool10_Action};
    runToolAction(this, kActions, tool);
}

// Tools 1 to 4 work through several targets, so the arrow goes to the first one left. The others
// have one fixed hint point, given while the tool is unused.
std::optional<eng::Vec2> Dino_Treatment_1::arrowTarget(int tool) {
    switch (tool) {
        case 1:
            return firstUnclean(numbered(Tool1_Dirt));
        case 2:
            return firstTagged(numbered(wounds_), Tag_Todo);
        case 3:
            return firstTagged(numbered(dressings_), Tag_Todo);
        case 4:
            return firstTagged(numbered(injectionSpots_), Tag_Todo);
        default:
            return whileUnused(tool, toolSpec(tool).hint);
    }
}

void Dino_Treatment_1::onToolEntered(int tool) {
    if (tool != 6) return;
    // Tool 6 has its use sprite laid out at its rest point as soon as it enters, not first at the
    // pick.
    uses_[6]->setPosition(toolSpec(6).rest);
    uses_[6]->setVisible(true);
}

void Dino_Treatment_1::onToolPicked(int tool) {
    if (tool == 4) uses_[4]->setTexture("DT_Use_Tool_1_4.png");
    // Pairs with hideWindow() in onThumbBack(): the window stays open after a release until the
    // thumb is back.
    if (tool == 9) lens_.showWindow();
}

void Dino_Treatment_1::onToolReleased(int tool) {
    if (tool == 1) cottonParticle_->stopSystem();
}

void Dino_Treatment_1::onThumbBack(int tool) {
    if (tool == 9) lens_.hideWindow();
}

void Dino_Treatment_1::visit_bg() {
    lens_.drawPicture();
}
