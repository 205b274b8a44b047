/*
 * Sets up the dinosaur 10 scene on TreatmentFrame, with the X-ray tool handled apart. Moves of
 * tools 1 to 7 go to the frame, while tool 8 is picked, dragged and released through xray_; both
 * ways share tool_in_hand and current_tool. Sprites for later steps are made up front at scale 0
 * or hidden, and their tags tell arrowTarget() where work is left.
 */
#include "treatment/dino_treatment_10.h"

#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "common/stopped_particle.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_10_tables.h"
#include "treatment/scene_factory.h"
#include "treatment/target_tags.h"
#include "treatment/tool_action_table.h"
#include "treatment/watch_layer.h"

Hand_Indication* Hand_D10 = nullptr;
coin_panal* D10_Coin = nullptr;

using namespace d10;

eng::Scene* Dino_Treatment_10::createScene() {
    return sceneWithLayer<Dino_Treatment_10>();
}

Dino_Treatment_10::Dino_Treatment_10() : TreatmentFrame(kFrame) {}

void Dino_Treatment_10::buildTargets() {
    for (const char* marker : {"A10---1", "A10---2", "A10---3", "A10---3_1"}) eng::log("%s", marker);
    spray_particle = addStoppedParticle(uses_[3], "L3_spray.plist", {42.12f, 113.08f}, 0, true);
    spray_particle->setRotation(180);
    dust_particle = addStoppedParticle(uses_[2], "DT_Dust_Particle.plist", {45, 60}, -1, true);
    drop_particle = addStoppedParticle(uses_[5], "DT_Dettol_drop_part.plist", {64.73f, 133.87f}, 1);
    eng::log("A10---4");
    eng::log("A10---5");
    // Has to run before the rotations below, which use the wounds and bandages it creates.
    buildPlaces();
    pluck_bit[1] = addSprite(this, "DT_Tool_Dirt_10_1_1.png", kPluckSpot, 1);
    for (int i = 1; i <= kSpots; ++i) {
        wounds[i]->setRotation(kPlaces[i].woundRotation);
        bandages[i]->setRotation(kPlaces[i].bandageRotation);
    }
    // Both indexes count from 1: stitches[w][k] is stitch k of wound w, and all stitches of a
    // wound share one rotation.
    for (int w = 1; w <= kSpots; ++w) {
        for (int k = 1; k <= kStitchesPerWound; ++k) {
            stitches[w][k] = addSprite(this, "DT_Stich.png", kPlaces[w].stitches[k], 1);
            stitches[w][k]->setVisible(false);
            stitches[w][k]->setRotation(kPlaces[w].stitchRotation);
        }
    }
    eng::log("A10---6");
    watch_ = WatchLayer::create();
    addChild(watch_, 1000);
    xray_.build(this, thumbs_[8], uses_[8], kXray);
    eng::log("A10---7");
}

void Dino_Treatment_10::buildPlaces() {
    for (int i = 1; i <= kSpots; ++i) {
        const PlaceRow& row = kPlaces[i];
        // Towel dirt has its own, separately counted table of points, so places numbered above
        // kTowelSpots get none.
        if (i <= kTowelSpots)
            towel_dirt[i] = addSprite(this, eng::format("DT_Tool_Dirt_10_2_%d.png", i), kTowelPoints[i], 1);
        spray_dirt[i] = addSprite(this, eng::format("DT_Tool_Dirt_10_3_%d.png", i), row.spray, 2);
        wounds[i] = addSprite(this, "DT_Tool_Dirt_10_6_1.png", row.wound, 1);
        blood_patches[i] = addSprite(this, "DT_Tool_Dirt_3_4_1.png", row.blood, 3);
        blood_patches[i]->setScale(0);
        bandages[i] = addSprite(this, "DT_Use_Tool_1_3.png", row.bandage, 2);
        bandages[i]->setScale(0);
    }
}

void Dino_Treatment_10::toolAction(int tool) {
    static constexpr std::array kActions{&Dino_Treatment_10::Tool1_Action, &Dino_Treatment_10::Tool2_Action,
                                         &Dino_Treatment_10::Tool3_Action, &Dino_Treatment_10::Tool4_Action,
                                         &Dino_Treatment_10::Tool5_Action, &Dino_Treatment_10::Tool6_Action,
                                         &Dino_Treatment_10::Tool7_Action, &Dino_Treatment_10::Tool8_Action};
    runToolAction(this, kActions, tool);
}

// Tools 4 and 5 share the blood patches: tool 4 looks for Tag_Todo, tool 5 for the Tag_Done that
// follows. A patch that tool 5 has dealt with must therefore carry yet another tag, or the arrow
// would keep coming back to it.
std::optional<eng::Vec2> Dino_Treatment_10::arrowTarget(int tool) {
    switch (tool) {
        case 1:
            if (pluck_bit[1]->tag() != Tag_Todo) return std::nullopt;
            return kPluckSpot;
        case 2:
            return firstUnclean(numbered(towel_dirt));
        case 3:
            return firstUnclean(numbered(spray_dirt));
        case 4:
            return firstTagged(numbered(blood_patches), Tag_Todo);
        case 5:
            // The arrow stands over the place's spray spot, not over the patch itself.
            for (int i = 1; i <= kSpots; ++i)
                if (blood_patches[i]->tag() == Tag_Done) return kPlaces[i].spray;
            return std::nullopt;
        case 6:
            return firstTagged(numbered(wounds), Tag_Todo);
        case 7:
            return firstTagged(numbered(bandages), Tag_Todo);
        case 8:
            return xray_.arrowTarget();
        default:
            return std::nullopt;
    }
}

// For tools 6 and 7 the hand points at the next open wound or bandage instead of the fixed hint,
// and no hand is shown once none is left. Tool 8 gets a blink on one spot, as it has no path to
// show.
void Dino_Treatment_10::show_hand_hint(int tool) {
    std::optional<eng::Vec2> to = toolSpec(tool).hint;
    if (tool == 6 || tool == 7) to = arrowTarget(tool);
    if (tool == 8) {
        hints()->Blink(kBlinkPoint, 0, 0.0f, 1.0f, -1);
    } else if (to) {
        hints()->OneWayMove(toolSpec(tool).home, *to, 0, 0.0f, 1.0f, -1);
    }
}

bool Dino_Treatment_10::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
    // The frame goes first, so pick() is told whether an ordinary tool is already in hand. A touch
    // that arms the X-ray ends there and cannot pick the lens as well.
    TreatmentFrame::onTouchesBegan(touch, event);
    if (xray_.arm(touch_point, hints())) return true;
    if (xray_.pick(touch_point, tool_in_hand)) {
        tool_in_hand = true;
        current_tool = 8;
        show_arrow_hint();
    }
    return true;
}

void Dino_Treatment_10::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
    if (!tool_in_hand || current_tool != 8) return TreatmentFrame::onTouchesMoved(touch, event);
    // The frame's handler is skipped for tool 8, so the point is converted here. drag() gets
    // hitDot before Tool8_Action() runs, so the action works with this move's position.
    touch_point = convertTouchToNodeSpace(touch);
    xray_.drag(touch_point, hitDot);
    Tool8_Action();
}

void Dino_Treatment_10::onToolPicked(int tool) {
    if (tool != 3) return;
    spray_particle->setVisible(true);
    spray_particle->resetSystem();
    // The sound loops until it is stopped by its id, which is why the id is kept.
    loop_sfx_id = eng::Audio::instance().playEffect("Spray.mp3", true);
}

// The dust and the spray are hidden as well as stopped, so particles already in the air vanish at
// once. The X-ray lens does its own clean-up in release().
void Dino_Treatment_10::onToolReleased(int tool) {
    switch (tool) {
        case 2:
            dust_particle->setVisible(false);
            dust_particle->stopSystem();
            break;
        case 3:
            spray_particle->setVisible(false);
            spray_particle->stopSystem();
            break;
        case 8:
            xray_.release();
            break;
        default:
            break;
    }
}
