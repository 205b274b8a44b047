/*
 * Builds the targets of the dinosaur 7 treatment and reacts when its tools enter, are picked up or
 * are let go. TreatmentFrame gets its layout from kFrame and calls back through the overridden
 * hooks; toolAction passes the work on to the step methods in dino_treatment_7_steps.cpp. Both
 * halves share the sprites and particles made in buildTargets, and loop_sfx_id, through which a
 * step stops a sound that a pick started.
 */
#include "treatment/dino_treatment_7.h"

#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "common/stopped_particle.h"
#include "eng/audio.h"
#include "eng/particle_system.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_7_tables.h"
#include "treatment/scene_factory.h"
#include "treatment/tool_action_table.h"

// Both start null. kFrame carries their addresses, which is how the frame can reach them.
Hand_Indication* Hand_D7 = nullptr;
coin_panal* D7_Coin = nullptr;

using namespace d7;

eng::Scene* Dino_Treatment_7::createScene() {
    return sceneWithLayer<Dino_Treatment_7>();
}

Dino_Treatment_7::Dino_Treatment_7() : TreatmentFrame(kFrame), wash_(kWash) {}

// The tool sprites in uses_ must exist by now, because the spray, steam and shower particles
// become their children and so travel with the dragged tool.
void Dino_Treatment_7::buildTargets() {
    spray_particle = addStoppedParticle(uses_[3], "L3_spray.plist", {17.36f, 122.37f}, -1, true);
    steam_particle = addStoppedParticle(uses_[4], "DT_Steam.plist", {69, 112.32f}, -1, true);
    shower_particle = addStoppedParticle(uses_[6], "DT_5_shower.plist", {72, 205}, -1, true);
    stethoscope_display = addSprite(this, "DT_7_stethoscope_1.png", kStethoscopeParked, 2);
    // Skips the empty entry 0 of the table, so 25 spots are added and not a stray one for the
    // placeholder.
    for (eng::Vec2 spot : std::span(kSpotPoints).subspan(1)) wash_.addSpot(this, spot, spot);
    // The soap bubbles belong to the layer, not to the tool, and wait far outside the picture
    // until the soap is picked.
    soap_particle = addStoppedParticle(this, "L3_bubblesSoap.plist", {512000, 384000}, 500);
    nose_dirt = addSprite(this, "DT_7_Dirt_Nose.png", kNosePoint, 2);
    reading_.build(this);
    spray_dirt = addSprite(this, "DT_Dirt_7_3.png", kSprayPoint, 2);
    steam_dirt = addSprite(this, "DT_Dirt_7_4.png", kSteamPoint, 2);
    wash_dirt = addSprite(this, "DT_Dirt_7_5.png", kWashPoint, 2);
    // The overlay has to be handed over after wash_dirt is created; earlier it would still be
    // null.
    wash_.setOverlay(wash_dirt);
    // The bin comes first because the binned swab is added as its child.
    dustbin_.build(this, kDustbin);
    // The swab drops in behind the bin's front.
    binned_swab = addSprite(dustbin_.bin(), "DT_Use_Tool_7_1_2.png", kBinnedSwabAt, kDustbin.frontZ - 1);
    binned_swab->setVisible(false);
}

void Dino_Treatment_7::toolAction(int tool) {
    // Listed in tool order without a placeholder, so tool 1 is at index 0, unlike the tables in d7
    // that start at 1.
    static constexpr std::array kActions{
        &Dino_Treatment_7::Tool1_Action, &Dino_Treatment_7::Tool2_Action, &Dino_Treatment_7::Tool3_Action,
        &Dino_Treatment_7::Tool4_Action, &Dino_Treatment_7::Tool5_Action, &Dino_Treatment_7::Tool6_Action,
        &Dino_Treatment_7::Tool7_Action, &Dino_Treatment_7::Tool8_Action, &Dino_Treatment_7::Tool9_Action};
    runToolAction(this, kActions, tool);
}

std::optional<eng::Vec2> Dino_Treatment_7::arrowTarget(int tool) {
    switch (tool) {
        case 2:
            return whileUnused(2, kReadingHint);
        case 5:
            return wash_.nextToSoap();
        case 6:
            return wash_.nextToRinse();
        case 7:
            return wash_.nextToDry();
        default:
            // The other tools point at their target at every pick, whatever its state.
            return toolSpec(tool).hint;
    }
}

void Dino_Treatment_7::onToolEntering(int tool, float) {
    // The bin is in place before the swab arrives.
    if (tool == 1) Enter_Dustbin();
}

void Dino_Treatment_7::onToolPicked(int tool) {
    switch (tool) {
        case 3:
            // The wider hit dot lasts until Tool3_Action sets the scale back to 1 when the patch
            // is clean.
            hitDot->setScaleX(kSprayStretch);
            spray_particle->setVisible(true);
            spray_particle->resetSystem();
            // This sound loops, so its id is kept for Tool3_Action to stop it.
            loop_sfx_id = eng::Audio::instance().playEffect("Spray.mp3", true);
            break;
        case 4:
            steam_particle->setVisible(true);
            steam_particle->resetSystem();
            break;
        case 5:
            pickSoap(soap_particle);
            break;
        case 6:
            pickShower(shower_particle);
            break;
        default:
            break;
    }
}

void Dino_Treatment_7::onToolReleased(int tool) {
    switch (tool) {
        case 3:
            spray_particle->setVisible(false);
            spray_particle->stopSystem();
            break;
        case 4:
            steam_particle->setVisible(false);
            steam_particle->stopSystem();
            break;
        case 5:
            // Its last bubbles fade where the soap was let go.
            soap_particle->stopSystem();
            break;
        default:
            break;
    }
}

void Dino_Treatment_7::Enter_Dustbin() {
    dustbin_.enter();
}

// A member of its own because binTheSwab hands it to scheduleOnce as a member pointer.
void Dino_Treatment_7::Exit_Dustbin() {
    dustbin_.exit();
}
