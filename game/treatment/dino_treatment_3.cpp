/*
 * Builds the targets of the third dinosaur's treatment and supplies what its nine tools need
 * beyond the shared frame. The sprites are made once, with later stages such as blood marks, hints
 * and stitches present but unseen until they are needed. After that the overrides choose by tool
 * number the action, the arrow's target and the effects of a pick or release. Some sprites serve
 * several tools, so their tags and clean state have to stay consistent from one step to the next.
 */
#include "treatment/dino_treatment_3.h"

#include "common/placed_sprite.h"
#include "common/stopped_particle.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_3_tables.h"
#include "treatment/scene_factory.h"
#include "treatment/target_tags.h"
#include "treatment/tool_action_table.h"

Hand_Indication* Hand_D3 = nullptr;
coin_panal* D3_Coin = nullptr;

using namespace d3;

eng::Scene* Dino_Treatment_3::createScene() {
    return sceneWithLayer<Dino_Treatment_3>();
}

Dino_Treatment_3::Dino_Treatment_3() : TreatmentFrame(kFrame) {}

void Dino_Treatment_3::buildTargets() {
    // The three emitters are attached to the use sprites of tools 3, 2 and 7, which must therefore
    // exist before this method runs.
    cotton_particle = addStoppedParticle(uses_[3], "DT_Cotton_Particle.plist", {23.23f, 20.98f}, 0, false);
    spray_particle = addStoppedParticle(uses_[2], "L3_spray.plist", {15.06f, 122.37f}, -1, true);
    dust_particle = addStoppedParticle(uses_[7], "DT_Dust_Particle.plist", {45, 60}, -1, true);
    // The only towel spot is stored at index 1, in line with the other target arrays, so
    // arrowTarget can pass it through numbered like the rest.
    towel_spot[1] = addSprite(this, "DT_Tool_Dirt_7_1.png", kTowelPoint, 1);
    buildSpots();
    buildStitches();
}

void Dino_Treatment_3::buildSpots() {
    // One loop serves all the groups and runs to the number of dirt spots. kWounds and kInjections
    // must not exceed kDirtSpots, or their last sprites would not be created.
    for (int k = 1; k <= kDirtSpots; ++k) {
        if (k <= kWounds) {
            wound_spots[k] = addSprite(this, eng::format("DT_Tool_Dirt_3_2_%d.png", k), kWoundPoints[k], 1);
            blood_marks[k] = addSprite(this, "DT_Tool_Dirt_3_4_1.png", kBloodMarkPoints[k], 1);
            // Scale 0 keeps the mark unseen, yet the sprite already exists and its tag can be
            // read.
            blood_marks[k]->setScale(0);
        }
        dirt_spots[k] = addSprite(this, eng::format("DT_Tool_Dirt_3_3_%d.png", k), kDirtPoints[k], 1);
        if (k <= kInjections) {
            injection_spots[k] = addSprite(this, "DT_Tool_Dirt_1_4_1.png", kInjectionPoints[k], 1);
            injection_hints[k] = addSprite(this, "DT_Hint.png", kInjectionPoints[k], 1);
            injection_hints[k]->setVisible(false);
        }
    }
}

void Dino_Treatment_3::buildStitches() {
    for (int w = 1; w <= kWounds; ++w) {
        for (int k = 1; k <= kStitchesPerWound; ++k) {
            stitches[w][k] = addSprite(this, "DT_Stich.png", kStitchRows[w].stitches[k], 1);
            stitches[w][k]->setVisible(false);
            // The stitches of a wound share one rotation, while each has its own point.
            stitches[w][k]->setRotation(kStitchRows[w].rotation);
        }
    }
}

void Dino_Treatment_3::toolAction(int tool) {
    static constexpr std::array kActions{
        &Dino_Treatment_3::Tool1_Action, &Dino_Treatment_3::Tool2_Action, &Dino_Treatment_3::Tool3_Action,
        &Dino_Treatment_3::Tool4_Action, &Dino_Treatment_3::Tool5_Action, &Dino_Treatment_3::Tool6_Action,
        &Dino_Treatment_3::Tool7_Action, &Dino_Treatment_3::Tool8_Action, &Dino_Treatment_3::Tool9_Action};
    runToolAction(this, kActions, tool);
}

std::optional<eng::Vec2> Dino_Treatment_3::arrowTarget(int tool) {
    // Tools 2 and 5 both work on wound_spots, but tool 2 looks for one that is not clean and tool
    // 5 for one tagged Tag_Todo. Cleaning a wound must therefore leave that tag in place, or tool
    // 5 would get no arrow.
    switch (tool) {
        case 2:
            return firstUnclean(numbered(wound_spots));
        case 3:
            return firstUnclean(numbered(dirt_spots));
        case 4:
            return firstTagged(numbered(blood_marks), Tag_Todo);
        case 5:
            return firstTagged(numbered(wound_spots), Tag_Todo);
        case 6:
            return firstTagged(numbered(injection_spots), Tag_Todo);
        case 7:
            return firstUnclean(numbered(towel_spot));
        default:
            return whileUnused(tool, toolSpec(tool).hint);
    }
}

void Dino_Treatment_3::onToolPicked(int tool) {
    switch (tool) {
        case 2:
            // The spray runs from the moment of the pick, before any wound is reached. Its sound
            // loops and does not end by itself, so the id is kept in loop_sfx_id for stopping it.
            spray_particle->setVisible(true);
            spray_particle->resetSystem();
            loop_sfx_id = eng::Audio::instance().playEffect("Spray.mp3", true);
            break;
        case 6:
            // Each injection leaves the syringe on its last frame.
            uses_[6]->setTexture("DT_Use_Tool_1_4.png");
            break;
        case 8:
            // The detector's picture waits in the corner while its thumb is dragged.
            uses_[8]->setPosition(kDustToolPoint);
            break;
        default:
            break;
    }
}

void Dino_Treatment_3::onToolReleased(int tool) {
    switch (tool) {
        case 2:
            // Stopping an emitter only ends the supply of new particles; hiding it also removes
            // those still in the air. The cotton in case 3 is only stopped, so its last particles
            // fade out naturally.
            spray_particle->setVisible(false);
            spray_particle->stopSystem();
            break;
        case 3:
            cotton_particle->stopSystem();
            break;
        case 7:
            dust_particle->stopSystem();
            // Once hidden, the dust needs setVisible(true) as well as a restart before it shows
            // again.
            dust_particle->setVisible(false);
            break;
        case 8:
            // The thumb is what the child drags with this tool, so it is the thumb that glides
            // back to the tray, in 0.2 s.
            thumbs_[8]->runAction(eng::MoveTo::create(0.2, toolSpec(8).home));
            break;
        default:
            break;
    }
}
