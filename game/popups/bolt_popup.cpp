/*
 * Runs the two X-ray popups in which a screwdriver fixes a broken wing bone, both driven by one
 * class and a table of values for each. The base cycle calls in through buildTargets, toolAction
 * and arrowTarget, while BoltScrew keeps track of the holes. A bolt that goes in raises done_count
 * at once and ends the drag; boltReturned follows when the screwdriver is home, and after the last
 * bolt it starts the exit and the end of the popup.
 */
#include "popups/bolt_popup.h"

#include <array>

#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "eng/actions.h"
#include "eng/sprite.h"
#include "treatment/scene_factory.h"
#include "treatment/target_tags.h"

// The addresses of these globals go into each popup's look, through which its setup publishes the
// hint layer and the overlay.
Hand_Indication* Hand_D12_Xray_1 = nullptr;
coin_panal* D12_Xray_1 = nullptr;
Hand_Indication* Hand_D12_Xray_2 = nullptr;
coin_panal* D12_Xray_2 = nullptr;

namespace {

// The index is the tool number: 0 and 1 stay empty, and the screwdriver is tool 2, which is why 2
// recurs throughout the popup.
constexpr std::array<PopupTool, 3> kTools{{{}, {}, BoltScrew::screwdriver({868.94f, 88.06f})}};

constexpr CycleSettings cycle(Hand_Indication** hand, coin_panal** coin, float boltLimit) {
    return BoltScrew::cycle({hand, coin, "DT_Bg_12.png", "DT_Black.png", "DT_10_Xray_popup.png", {512, 384}},
                            kTools, PickGuard::None, 2, boltLimit);
}

constexpr std::array<eng::Vec2, 2> kSpots1{{{421.42f, 324.61f}, {505.09f, 355.33f}}};
// Each drive point puts the screwdriver's tip close to the hole of the same index. With the tip at
// (-380, -225), the first point gives (419.09, 318.74), near the hole at (421.42, 324.61). Moving
// a hole means moving its drive point too.
constexpr std::array<eng::Vec2, 2> kDrives1{{{799.09f, 543.74f}, {881.99f, 573.44f}}};
constexpr std::array<eng::Vec2, 6> kSpots2{{{282.48f, 458.75f},
                                            {340.82f, 412.67f},
                                            {405.3f, 355.33f},
                                            {479.76f, 307.2f},
                                            {575.71f, 257.02f},
                                            {646.33f, 235.52f}}};
constexpr std::array<eng::Vec2, 6> kDrives2{{{661.69f, 677.89f},
                                             {720.79f, 631.81f},
                                             {786.04f, 575.49f},
                                             {859.73f, 527.36f},
                                             {955.68f, 477.18f},
                                             {1024, 452.61f}}};

// The popup keeps a reference to these values and BoltScrew keeps spans over the arrays, so all of
// them must outlive the popup, as constants at namespace scope do.
constexpr BoltPopupValues kWing1{
    .cycle = cycle(&Hand_D12_Xray_1, &D12_Xray_1, 467),
    .wingBone = "DT_12_Wing_Bone_1.png",
    .wingBoneAt = {483.6f, 368.64f},
    .spots = kSpots1,
    .drivePoints = kDrives1,
    .guidesEachBolt = true,
};
constexpr BoltPopupValues kWing2{
    .cycle = cycle(&Hand_D12_Xray_2, &D12_Xray_2, 417),
    .wingBone = "DT_12_Wing_Bone_2.png",
    .wingBoneAt = {493.58f, 364.54f},
    .spots = kSpots2,
    .drivePoints = kDrives2,
    .guidesEachBolt = false,
};

}  // namespace

void BoltPopup::buildTargets() {
    wing_bone = addSprite(this, values_.wingBone, values_.wingBoneAt);
    bolts_.build(this, values_.spots, values_.drivePoints);
    xray_hint = addSprite(this, "DT_10_Xray_Hint.png", values_.spots[0]);
    // One turn takes 5 s, and the repeat count is the largest 32-bit unsigned value, so in
    // practice the ring turns for as long as the popup lasts.
    xray_hint->runAction(eng::Repeat::create(eng::RotateBy::create(5.0, 360), 4294967295u));
    hints()->Arrow1Indi(values_.spots[0], 1.0f, 0.6f, -1);
}

void BoltPopup::toolAction(int tool) {
    if (tool == 2) Tool2_Action();
}

// Gives no target for another tool, or once no hole is open.
std::optional<eng::Vec2> BoltPopup::arrowTarget(int tool) {
    if (tool != 2) return std::nullopt;
    return bolts_.firstOpen();
}

void BoltPopup::Tool2_Action() {
    if (!bolts_.screwMet(hitDot, useSprite(2), home(2), hints(), done_count,
                         [this](bool last) { boltReturned(last); }))
        return;
    // screwMet has already counted this bolt, so with two holes the second bolt makes 2 >= 2 and
    // completes the step while the screwdriver is still on its drive point.
    if (done_count >= bolts_.count()) completeStep(2);
    if (values_.guidesEachBolt) xray_hint->setVisible(false);
    endDrag();
}

void BoltPopup::boltReturned(bool last) {
    thumb(2)->setVisible(true);
    if (values_.guidesEachBolt) {
        // Needs at least two holes. The ring goes to the second hole after every bolt, and after
        // the last one it is hidden again below.
        xray_hint->setPosition(values_.spots[1]);
        xray_hint->setVisible(true);
        // The return comes 1.2 s after the bolt went in, so the current tool is checked again
        // before the arrow is shown.
        if (current_tool == 2) show_arrow_hint();
        show_hand_hint(2);
    } else {
        xray_hint->setVisible(false);
    }
    if (!last) return;
    xray_hint->setVisible(false);
    done_count = 0;
    Exit_Plate_With_Tool(2, 0);
    scheduleOnce(&BoltPopup::change_scene, 1.5f);
}

void BoltPopup::change_scene() {
    endPopup();
}

Dino_12_Xray_Puzzle_1::Dino_12_Xray_Puzzle_1() : BoltPopup(kWing1) {}
eng::Scene* Dino_12_Xray_Puzzle_1::createScene() {
    return sceneWithLayer<Dino_12_Xray_Puzzle_1>();
}

Dino_12_Xray_Puzzle_2::Dino_12_Xray_Puzzle_2() : BoltPopup(kWing2) {}
eng::Scene* Dino_12_Xray_Puzzle_2::createScene() {
    return sceneWithLayer<Dino_12_Xray_Puzzle_2>();
}
