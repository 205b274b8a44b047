/*
 * Builds the targets of the dinosaur 5 treatment and answers the frame's calls about them,
 * choosing by tool number. buildTargets() makes the sprites, wash spots and particles that the
 * later calls rely on, so it has to run before them. A pick shows the tool's particle and a
 * release stops and hides it, while toolAction() passes the work itself to the ToolN_Action
 * methods. The bin of tool 1 and the toys from tool 10 on differ from carried tools and get their
 * own branches in several methods.
 */
#include "treatment/dino_treatment_5.h"

#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "common/stopped_particle.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_5_tables.h"
#include "treatment/scene_factory.h"
#include "treatment/target_tags.h"
#include "treatment/tool_action_table.h"

// Both pointers start null. kFrame carries their addresses as handGlobal and coinGlobal.
Hand_Indication* Hand_D5 = nullptr;
coin_panal* D5_Coin = nullptr;

using namespace d5;

eng::Scene* Dino_Treatment_5::createScene() {
    return sceneWithLayer<Dino_Treatment_5>();
}

// Just the specs are handed over here. The passes get their overlays and spots, and the bin its
// pieces, in buildTargets().
Dino_Treatment_5::Dino_Treatment_5() : TreatmentFrame(kFrame), bins_(kBin), pass_a(kPassA), pass_b(kPassB) {}

void Dino_Treatment_5::buildTargets() {
    placeToySlots(kToys);
    // The spray hangs on the use sprite of tool 3 and so moves with it, which is why uses_ must be
    // filled before this runs.
    spray_particle = addStoppedParticle(uses_[3], "L3_spray.plist", {42.12f, 113.08f}, 0, true);
    if (spray_particle) spray_particle->setRotation(180);
    // Tools 5 and 8 are separate sprites, so each carries a shower of its own.
    shower_particle_1 = addStoppedParticle(uses_[5], "DT_5_shower.plist", {72, 205}, -1, true);
    shower_particle_2 = addStoppedParticle(uses_[8], "DT_5_shower.plist", {72, 205}, -1, true);

    mud_overlay_1 = addSprite(this, "DT_Tool_Dirt_5_4_1.png", kMudA, 1);
    mud_overlay_2 = addSprite(this, "DT_Tool_Dirt_5_7_1.png", kMudB, 1);
    // The overlays must exist before they are handed to the passes.
    pass_a.setOverlay(mud_overlay_1);
    pass_b.setOverlay(mud_overlay_2);
    // One loop serves three target kinds. It indexes spray_dirt with k as well, so kPieces and
    // kSprayDirt, both 7, have to stay equal.
    for (int k = 1; k <= kPieces; ++k) {
        const TargetRow& row = kTargetRows[k];
        bins_.add(this, eng::format("DT_Tool_Dirt_5_1_%d.png", k), row.piece);
        // pluck_bits has room for indices 0 to 4, and rows 5 to 7 hold no pluck point, so k = 5
        // must not get here.
        if (k <= kPluckBits) pluck_bits[k] = addSprite(this, "DT_Tool_Dirt_5_2_1.png", row.pluck, 1);
        spray_dirt[k] = addSprite(this, row.sprayFile, row.spray, 1);
    }
    for (int i = 0; i < kSpotsA; ++i) {
        const SpotRow& row = kSpotRows[static_cast<std::size_t>(i)];
        pass_a.addSpot(this, row.spotA, row.dropA);
        // Pass B takes rows 0 to 8. From row 9 on its points are blank and would put spots at the
        // origin.
        if (i < kSpotsB) pass_b.addSpot(this, row.spotB, row.dropB);
    }
    // The soap belongs to the layer because tools 4 and 7 share it. It starts far outside the
    // picture.
    soap_particle = addStoppedParticle(this, "L3_bubblesSoap.plist", {512000, 384000}, 500);
    addTubFronts(this);
}

void Dino_Treatment_5::toolAction(int tool) {
    // Listed in tool order from tool 1. The three toys, tools 10 to 12, share one action, which is
    // why it appears three times.
    static constexpr std::array kActions{
        &Dino_Treatment_5::Tool1_Action,      &Dino_Treatment_5::Tool2_Action,
        &Dino_Treatment_5::Tool3_Action,      &Dino_Treatment_5::Tool4_Action,
        &Dino_Treatment_5::Tool5_Action,      &Dino_Treatment_5::Tool6_Action,
        &Dino_Treatment_5::Tool7_Action,      &Dino_Treatment_5::Tool8_Action,
        &Dino_Treatment_5::Tool9_Action,      &Dino_Treatment_5::Tool10_Toy_Action,
        &Dino_Treatment_5::Tool10_Toy_Action, &Dino_Treatment_5::Tool10_Toy_Action};
    runToolAction(this, kActions, tool);
}

std::optional<eng::Vec2> Dino_Treatment_5::arrowTarget(int tool) {
    switch (tool) {
        case 1:
            // The pieces never fade, so the bin's arrow always shows.
            return kBinMouth;
        case 2:
            // The arrow goes to a bit still tagged Tag_Todo, so a bit has to lose that tag once
            // plucked.
            return firstTagged(numbered(pluck_bits), Tag_Todo);
        case 3:
            // Stains are chosen by whether they are clean yet, not by a tag as the bits are.
            return firstUnclean(numbered(spray_dirt));
        case 4:
            return pass_a.nextToSoap();
        case 5:
            return pass_a.nextToRinse();
        case 6:
            return pass_a.nextToDry();
        case 7:
            return pass_b.nextToSoap();
        case 8:
            return pass_b.nextToRinse();
        case 9:
            return pass_b.nextToDry();
        default:
            // A toy's place keeps its tag, so its arrow always shows.
            return kToys.slot(tool);
    }
}

// The bin and the toys have hints of their own, and the remaining tools use the frame's.
void Dino_Treatment_5::show_hand_hint(int tool) {
    if (tool == 1) return binHandHint(bins_);
    if (kToys.isToy(tool)) return toyHandHint(kToys);
    TreatmentFrame::show_hand_hint(tool);
}

void Dino_Treatment_5::onToolEntered(int tool) {
    if (tool == 1) uses_[1]->setPosition(toolSpec(1).home);
}

// The first toy's entry brings in the others with the same delay, so the step needs just one enter
// call for tool 10.
void Dino_Treatment_5::onToolEntering(int tool, float delay) {
    if (tool == kToys.first) bringOtherToys(kToys, delay);
}

void Dino_Treatment_5::onToolLeaving(int tool, float) {
    if (tool == 1) uses_[1]->setVisible(false);
}

void Dino_Treatment_5::onToolPicked(int tool) {
    switch (tool) {
        case 3:
            // The particle may be null, in which case the tool still works and sounds, without its
            // spray.
            if (spray_particle) {
                spray_particle->setVisible(true);
                spray_particle->resetSystem();
            }
            // The sound loops until it is stopped by its id, so the id has to be kept.
            loop_sfx_id = eng::Audio::instance().playEffect("Spray.mp3", true);
            return;
        case 4:
        case 7:
            return pickSoap(soap_particle);
        case 5:
            return pickShower(shower_particle_1);
        case 8:
            return pickShower(shower_particle_2);
        default:
            return;
    }
}

void Dino_Treatment_5::onToolReleased(int tool) {
    // The cases below just choose a particle, and the shared end stops it. The bin and the toys
    // return before that.
    eng::ParticleSystem* stopped = nullptr;
    switch (tool) {
        case 1:
            return releaseBinPiece(bins_);
        case 3:
            stopped = spray_particle;
            break;
        case 4:
        case 7:
            stopped = soap_particle;
            break;
        case 5:
            stopped = shower_particle_1;
            break;
        case 8:
            stopped = shower_particle_2;
            break;
        default:
            if (kToys.isToy(tool)) releaseToy(tool);
            return;
    }
    // Covers a particle that could not be made.
    if (!stopped) return;
    stopped->stopSystem();
    // Hiding also takes away the particles still in the air, which stopping alone need not do. The
    // next pick therefore has to make the system visible again.
    stopped->setVisible(false);
}

// The pieces lying about come before the tray; one pick keeps the shadow busy, so the same touch
// never also picks a thumb.
bool Dino_Treatment_5::pickBeforeThumbs() {
    return pickBinPiece(bins_);
}

eng::Sprite* Dino_Treatment_5::chosenDragged(int tool) {
    // While a piece is held the finger drags that piece and not the bin. With none held the frame
    // decides.
    if (tool == 1 && bins_.currentPiece()) return bins_.currentPiece();
    return TreatmentFrame::chosenDragged(tool);
}
