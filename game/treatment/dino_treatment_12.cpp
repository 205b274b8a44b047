/*
 * Builds the targets of the dinosaur 12 treatment and answers the base scene's calls about them:
 * which action a tool runs, where its arrow points, and what starts or stops with a drag. The
 * target arrays are filled once and numbered from 1, with slot 0 left null. Arrow and hand hints
 * are worked out afresh from the state that the tool steps leave on the sprites, so a step that
 * forgets to tag its target would keep the hint on it.
 */
#include "treatment/dino_treatment_12.h"

#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "common/stopped_particle.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_12_tables.h"
#include "treatment/scene_factory.h"
#include "treatment/spray_can.h"
#include "treatment/target_tags.h"
#include "treatment/tool_action_table.h"
#include "treatment/watch_layer.h"

Hand_Indication* Hand_D12 = nullptr;
coin_panal* D12_Coin = nullptr;

using namespace d12;

eng::Scene* Dino_Treatment_12::createScene() {
    return sceneWithLayer<Dino_Treatment_12>();
}

Dino_Treatment_12::Dino_Treatment_12() : XrayToolScene(kFrame, 8) {}

bool Dino_Treatment_12::init() {
    // The loop below dereferences the use sprites, so it may run only after the base has built the
    // scene.
    if (!XrayToolScene::init()) return false;
    // The tools pass over the tray, which stands at their depth: they are drawn after it.
    for (int n = 1; n <= kToolsInUse; ++n) uses_[n]->setLocalZOrder(kFrame.useZ);
    return true;
}

// Needs the thumbs and use sprites to exist already. The three particles are attached to their
// tools, so their offsets are in the tool's space and they move with it.
void Dino_Treatment_12::buildTargets() {
    for (const char* marker : {"A12---1", "A12---2", "A12---3", "A12---4", "A12---5"}) eng::log("%s", marker);
    spray_particle = addStoppedParticle(uses_[4], "L3_spray.plist", {42.12f, 113.08f}, 0, true);
    spray_particle->setRotation(180);
    dust_particle = addStoppedParticle(uses_[3], "DT_Dust_Particle.plist", {45, 60}, -1, true);
    drop_particle = addStoppedParticle(uses_[6], "DT_Dettol_drop_part.plist", {64.73f, 133.87f}, 1);
    eng::log("A12---6");
    towel_dirt = addSprite(this, "DT_Tool_Dirt_12_3_1.png", kTowelDirtAt, 1);
    eng::log("A12---7");
    buildWoundsAndBits();
    eng::log("A12---8");
    // Runs after buildWoundsAndBits, which creates the sprites turned here and in the next loop.
    for (int j = 1; j <= kFirstBits; ++j) {
        first_bits[j]->setFlippedX(kFirstBitRows[j].flipX);
        first_bits[j]->setRotation(kFirstBitRows[j].rotation);
    }
    for (int j = 1; j <= kWounds; ++j) bandages[j]->setRotation(kWoundRows[j].bandageRotation);
    eng::log("A12---9");
    watch_ = WatchLayer::create();
    // Depth 1000 puts the watch above the wounds, bits and bandages, which lie at depths 1 to 3.
    addChild(watch_, 1000);
    xray_.build(this, thumbs_[8], uses_[8], kXray);
}

// One loop lays the wounds with their bandages, the bits and the spray spots, so that they are
// drawn in this order where they overlap at one depth.
void Dino_Treatment_12::buildWoundsAndBits() {
    // The bits are the longest list, so they set the loop's length and the shorter lists drop out
    // on the way. At 4 a wound is no longer added but a spray spot still is; from 7 on only first
    // bits are left. A list longer than kFirstBits would be cut short.
    for (int j = 1; j <= kFirstBits; ++j) {
        if (j <= kWounds) {
            wounds[j] = addSprite(this, eng::format("DT_Tool_Dirt_12_5_%d.png", j), kWoundRows[j].wound, 1);
            bandages[j] = addSprite(this, "DT_Use_Tool_1_3.png", kWoundRows[j].bandage, 2);
            // The bandage is in place from the start but has no size; step 7 makes it appear by
            // scaling it up.
            bandages[j]->setScale(0);
        }
        first_bits[j] = addSprite(this, kFirstBitRows[j].file, kFirstBitRows[j].start, 1);
        if (j <= kSecondBits)
            second_bits[j] = addSprite(this, kSecondBitRows[j].file, kSecondBitRows[j].start, 1);
        if (j <= kSpraySpots)
            spray_spots[j] = addSprite(this, eng::format("DT_Tool_Dirt_12_4_%d.png", j), kSpraySpotsAt[j], 3);
    }
}

void Dino_Treatment_12::toolAction(int tool) {
    // The entries stand in tool order, beginning with tool 1, so a new step has to go in at its
    // own number.
    static constexpr std::array kActions{&Dino_Treatment_12::Tool1_Action, &Dino_Treatment_12::Tool2_Action,
                                         &Dino_Treatment_12::Tool3_Action, &Dino_Treatment_12::Tool4_Action,
                                         &Dino_Treatment_12::Tool5_Action, &Dino_Treatment_12::Tool6_Action,
                                         &Dino_Treatment_12::Tool7_Action, &Dino_Treatment_12::Tool8_Action};
    runToolAction(this, kActions, tool);
}

std::optional<eng::Vec2> Dino_Treatment_12::arrowTarget(int tool) {
    switch (tool) {
        case 1:
            return firstTagged(numbered(first_bits), Tag_Todo);
        case 2:
            return firstTagged(numbered(second_bits), Tag_Todo);
        case 3:
            // The towel has a single target, passed as a list of one so that it can use the same
            // search as the spray spots.
            return firstUnclean({&towel_dirt, 1});
        case 4:
            return firstUnclean(numbered(spray_spots));
        case 5:
            return firstTagged(numbered(wounds), Tag_Todo);
        case 6:
            // Step 6 looks for the tag that step 5 leaves. With wounds 1 and 2 stitched and wound
            // 1 already treated, the arrow points to wound 2.
            return firstTagged(numbered(wounds), Tag_Done);
        case 7:
            return firstTagged(numbered(bandages), Tag_Todo);
        case 8:
            return xray_.arrowTarget();
        default:
            return std::nullopt;
    }
}

// The hand runs from the tool's home to where its arrow would point; over the X-ray thumb it blinks.
void Dino_Treatment_12::show_hand_hint(int tool) {
    // The X-ray tool gets a blinking hand at a fixed point, so its arrow target is not asked for
    // here.
    if (tool == 8) {
        hints()->Blink(kBlinkPoint, 0, 0.0f, 1.0f, -1);
    } else if (std::optional<eng::Vec2> to = arrowTarget(tool)) {
        // When nothing is left to treat there is no target and no hand is shown, which lets steps
        // ask for a hint even after their last target.
        hints()->OneWayMove(toolSpec(tool).home, *to, 0, 0.0f, 1.0f, -1);
    }
}

void Dino_Treatment_12::onToolPicked(int tool) {
    // The value returned is kept in loop_sfx_id, since the spray goes on after this call until the
    // tool is released.
    if (tool == 4) loop_sfx_id = startSpraying(spray_particle);
}

void Dino_Treatment_12::onToolReleased(int tool) {
    switch (tool) {
        case 3:
            // Hiding takes away the dust already in the air, which stopping the system alone might
            // leave to fade.
            dust_particle->setVisible(false);
            dust_particle->stopSystem();
            break;
        case 4:
            stopSpraying(spray_particle);
            break;
        default:
            // Tools 3 and 4 are handled entirely above; the others, the X-ray tool among them,
            // still need the base class to react to the release.
            XrayToolScene::onToolReleased(tool);
            break;
    }
}
