/*
 * Builds the targets of the dinosaur 6 check-up and answers the frame's calls for tools, arrows
 * and touches. Electrodes, leads and monitor are made at the start, hidden or parked, and the
 * steps later reveal them by tag and visibility. The monitor's button is no tool: onTouchesBegan()
 * watches it beside the frame's own handling, and its tag decides whether it answers.
 */
#include "treatment/dino_treatment_6.h"

#include "common/placed_sprite.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/events.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_6_tables.h"
#include "treatment/scene_factory.h"
#include "treatment/target_tags.h"
#include "treatment/tool_action_table.h"

Hand_Indication* Hand_D6 = nullptr;
coin_panal* D6_Coin = nullptr;

using namespace d6;

eng::Scene* Dino_Treatment_6::createScene() {
    return sceneWithLayer<Dino_Treatment_6>();
}

Dino_Treatment_6::Dino_Treatment_6() : TreatmentFrame(kFrame) {}

void Dino_Treatment_6::buildTargets() {
    // The scanner enters from beyond the left edge.
    thumbs_[1]->setPosition(kScannerHome.x - 500, kScannerHome.y);
    // The lens is built on the use sprite of tool 1, so that sprite must already exist.
    lens_.build(this, uses_[1], "DT_Use_Tool_1_9_2.png", kLensWindowAt,
                {{"DT_Tool_Dirt_6_1_1.png", kXrayPicturePoint}});
    scan_target = addSprite(this, "DT_Tool_Dirt_6_1.png", kScanPoint, 2);
    // Electrode k and lead k belong together, and index 0 stays null in both rows. They stand at
    // their final points from the start, so placing one later means just showing it.
    for (int k = 1; k <= kElectrodes; ++k) {
        electrodes[k] = addSprite(this, "DT_Use_Tool_6_2.png", kElectrodePoints[k], 2);
        electrodes[k]->setVisible(false);
        leads[k] = addSprite(this, "DT_Use_Tool_6_3.png", kLeadPoints[k], 2);
        leads[k]->setVisible(false);
    }
    // The third lead uses the same picture, mirrored.
    leads[3]->setFlippedX(true);
    buildMonitor();
    reading_.build(this);
}

void Dino_Treatment_6::buildMonitor() {
    heart_monitor = addSprite(this, "DT_Machine_Tool_1.png", kMonitorParked, 11);
    heart_monitor->setScale(kMonitorScale);
    // A child of the monitor, so it slides in and scales with it.
    monitor_button = addSprite(heart_monitor, "DT_Btn_On.png", kMonitorButtonAt, 0);
}

void Dino_Treatment_6::toolAction(int tool) {
    // Listed in tool order, starting with tool 1.
    static constexpr std::array kActions{&Dino_Treatment_6::Tool1_Action, &Dino_Treatment_6::Tool2_Action,
                                         &Dino_Treatment_6::Tool3_Action, &Dino_Treatment_6::Tool4_Action,
                                         &Dino_Treatment_6::Tool5_Action, &Dino_Treatment_6::Tool6_Action};
    runToolAction(this, kActions, tool);
}

std::optional<eng::Vec2> Dino_Treatment_6::arrowTarget(int tool) {
    switch (tool) {
        case 1:
            return kScanPoint;
        case 2:
            return firstTagged(numbered(electrodes), Tag_Todo);
        case 3:
            // Tool 3 looks for electrodes that tool 2 has placed. A lead raises the tag to
            // Tag_Done_Twice, which takes that electrode out of the search.
            return firstTagged(numbered(electrodes), Tag_Done);
        default:
            return whileUnused(tool, toolSpec(tool).hint);
    }
}

void Dino_Treatment_6::onToolEntered(int tool) {
    if (tool == 1) uses_[1]->setPosition(toolSpec(1).home);
}

void Dino_Treatment_6::onToolPicked(int tool) {
    if (tool == 1) {
        // Places the scanner by its grip at once, so that it does not wait at its home for the
        // first move of the finger.
        uses_[1]->setPosition(touch_point + kScannerGrip);
        lens_.showWindow();
    }
    if (tool == 6) uses_[6]->setPosition(touch_point + kSurgeryGrip);
}

void Dino_Treatment_6::onThumbBack(int tool) {
    if (tool == 1) lens_.hideWindow();
}

bool Dino_Treatment_6::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
    TreatmentFrame::onTouchesBegan(touch, event);
    // The monitor's button answers every touch once the third lead is on, whatever the tools do.
    monitor_touch_point = heart_monitor->convertTouchToNodeSpace(touch);
    // Tool3_Action() sets this tag after the third lead. Before that the button ignores touches.
    if (monitor_button->tag() == Tag_Done_Twice &&
        monitor_button->boundingBox().containsPoint(monitor_touch_point)) {
        eng::Audio::instance().playEffect("tapbutton.mp3");
        // Changed before the trace starts, so a second tap cannot start it again.
        monitor_button->setTag(Tag_Done);
        monitor_button->runAction(
            eng::Sequence::create({eng::ScaleTo::create(0.2, 1.1f), eng::ScaleTo::create(0.2, 1.0f)}));
        Start_Heart_Machine();
    }
    return true;
}
