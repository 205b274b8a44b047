/*
 * Builds the bath tub scene and answers the questions and events of the treatment frame.
 * buildTargets places the toys, dustbin, dirt, hair and wash spots, and toolAction sends each tool
 * number to its step. arrowTarget works out the next place to treat from tags, opacity or the
 * progress of a wash pass, and the hand hints build on it. The picked and released hooks switch
 * sounds and particles around a drag. Two wash passes cover the same spots, the first for tools 5
 * to 7 and the second for tools 9 to 11.
 */
#include "treatment/dino_treatment_11.h"

#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "common/stopped_particle.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/events.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/rng.h"
#include "eng/sprite.h"
#include "treatment/bath_tub.h"
#include "treatment/dino_treatment_11_tables.h"
#include "treatment/endless_repeat.h"
#include "treatment/scene_factory.h"
#include "treatment/target_tags.h"
#include "treatment/tool_action_table.h"

Hand_Indication* Hand_D11 = nullptr;
coin_panal* D11_Coin = nullptr;

using namespace d11;

namespace {

// A stain wanders about its place: four moves along one axis each (odd stains up, right, down,
// left; even stains right, up, left, down), then back to its place. Each move draws its time and
// then its distance, once.
eng::FiniteTimeAction* stainWander(int k, eng::Vec2 home) {
    // The random values are drawn while the sequence is built, so every round of the endless
    // repeat follows the same path. A round has five moves of 1 to 2 s each and lasts 5 to 10 s.
    eng::Rng& rng = eng::rng::shared();
    static constexpr std::array<eng::Vec2, 4> kOddWay{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
    static constexpr std::array<eng::Vec2, 4> kEvenWay{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    const std::array<eng::Vec2, 4>& way = k % 2 == 1 ? kOddWay : kEvenWay;
    std::vector<eng::FiniteTimeAction*> moves;
    for (eng::Vec2 direction : way) {
        const auto time = static_cast<double>(rng.uniformInt(1, 2));
        const auto distance = static_cast<float>(rng.uniformInt(10, 20));
        moves.push_back(eng::MoveBy::create(time, direction * distance));
    }
    // The four distances are drawn separately and need not cancel out: 12 up, 15 right, 18 down
    // and 10 left end 5 to the right and 6 below. This absolute move closes the loop; without it
    // the stain would drift further away with each round.
    moves.push_back(eng::MoveTo::create(static_cast<double>(rng.uniformInt(1, 2)), home));
    return repeatEndlessly(eng::Sequence::create(moves));
}

void showAndRestart(eng::ParticleSystem* particle) {
    if (!particle) return;
    particle->setVisible(true);
    particle->resetSystem();
}

void stopAndHide(eng::ParticleSystem* particle) {
    if (!particle) return;
    // Stopping only ends the emission, and particles already in the air would live on; hiding the
    // system removes them from view at once.
    particle->stopSystem();
    particle->setVisible(false);
}

}  // namespace

eng::Scene* Dino_Treatment_11::createScene() {
    return sceneWithLayer<Dino_Treatment_11>();
}

Dino_Treatment_11::Dino_Treatment_11() : TreatmentFrame(kFrame), pass_a(kPassA), pass_b(kPassB) {}

// Needs the tools to exist already, because buildParticles hangs its particles on their sprites.
void Dino_Treatment_11::buildTargets() {
    for (const char* marker : {"A11---1", "A11---2", "A11---3", "A11---4"}) eng::log("%s", marker);
    placeToySlots(kToys);
    buildParticles();
    eng::log("A11---5");
    dustbin_.build(this, kDustbin);
    eng::log("A11---6");
    eng::log("A11---7");
    mud_overlay = addSprite(this, "DT_Tool_Dirt_11_5_1.png", kMudPoint, 2);
    // The overlay sprite has to be created before it is handed over, and only the first pass gets
    // one.
    pass_a.setOverlay(mud_overlay);
    eating_particle = addStoppedParticle(this, "DT_eating_1.plist", kMouthPoint, 9);
    buildItems();
    eng::log("A11---8");
    hair_particle = addStoppedParticle(this, "DT_Green_hairCutting.plist", {45, 60}, 9);
    const ScratchOff::Layout hair{
        .picture = "DT_Tool_Dirt_11_3_1.png",
        .pictureAt = kHairPoint,
        .pictureZ = 2,
        .canvasZ = 2,
        .boxes = kTrimBoxPoints,
        .boxZ = 100,
        .stampShift = {-70, 60},
    };
    hair_.build(this, hair);
    eng::log("A11---9");
    // Both passes receive the spots in the same order, so a given spot has the same position in
    // each of them.
    for (eng::Vec2 spot : kSpotPoints) {
        pass_a.addSpot(this, spot, spot);
        pass_b.addSpot(this, spot, spot);
    }
    // This position lies far outside the coordinates used in the rest of the scene, so the soap is
    // out of sight until it is moved.
    soap_particle = addStoppedParticle(this, "L3_bubblesSoap.plist", {512000, 384000}, 500);
    eng::log("A11---10");
    addTubFronts(this);
}

void Dino_Treatment_11::buildParticles() {
    // As a child of the tool the spray follows every drag, and its position is measured in the
    // tool's own space.
    spray_particle = addStoppedParticle(uses_[4], "L3_spray.plist", {42.12f, 113.08f}, 0, true);
    if (spray_particle) spray_particle->setRotation(180);
    shower_particle_1 = addStoppedParticle(uses_[6], "DT_5_shower.plist", {72, 205}, -1, true);
    shower_particle_2 = addStoppedParticle(uses_[10], "DT_5_shower.plist", {72, 205}, -1, true);
    // The container's front rides on the container.
    const eng::Size container = thumbs_[1]->contentSize();
    // Reparent first, then place: the position counts from the new parent's corner, so half its
    // width and height centres the front. A container of 100 by 80 would put it at (50, 40).
    uses_[1]->reparent(thumbs_[1], 10);
    uses_[1]->setPosition(container.width / 2, container.height / 2);
    // The shampoo runs all along, out of sight with its parked bottle until it is tipped.
    shampoo_particle = eng::ParticleSystem::create("DT_Shampoo_part.plist");
    if (shampoo_particle) {
        shampoo_particle->setPosition(38.83f, 130.72f);
        shampoo_particle->setRotation(90);
        uses_[8]->addChild(shampoo_particle, 1);
    }
}

void Dino_Treatment_11::buildItems() {
    // One loop over the longest list fills all three. For k = 2 it makes litter, a pluck bit and a
    // stain, for k = 4 litter and a stain, for k = 7 only litter. Anything added below the
    // continue exists for the first five rows only.
    for (int k = 1; k <= kLitter; ++k) {
        const TargetRow& row = kTargetRows[static_cast<std::size_t>(k)];
        litter_[k] = addSprite(this, row.litterFile, row.litter, 3);
        if (k <= kPluckBits) pluck_bits[k] = addSprite(this, "DT_Tool_Dirt_2_2_1.png", row.pluck, 3);
        if (k > kStains) continue;
        stains_[k] = addSprite(this, "DT_Tool_Dirt_11_4_1.png", row.stain, 3);
        // Mirrors stains 4 and 5.
        stains_[k]->setFlippedX(k > 3);
        // The wander's home is the point where the stain was just placed, so the first round
        // starts from the same spot as the later ones.
        stains_[k]->runAction(stainWander(k, row.stain));
    }
}

void Dino_Treatment_11::toolAction(int tool) {
    // The entries stand in tool order starting with tool 1, so a new one in the middle shifts all
    // that follow. The three toys, tools 12 to 14, share one method.
    static constexpr std::array kActions{
        &Dino_Treatment_11::Tool1_Action,      &Dino_Treatment_11::Tool2_Action,
        &Dino_Treatment_11::Tool3_Action,      &Dino_Treatment_11::Tool4_Action,
        &Dino_Treatment_11::Tool5_Action,      &Dino_Treatment_11::Tool6_Action,
        &Dino_Treatment_11::Tool7_Action,      &Dino_Treatment_11::Tool8_Action,
        &Dino_Treatment_11::Tool9_Action,      &Dino_Treatment_11::Tool10_Action,
        &Dino_Treatment_11::Tool11_Action,     &Dino_Treatment_11::Tool12_Toy_Action,
        &Dino_Treatment_11::Tool12_Toy_Action, &Dino_Treatment_11::Tool12_Toy_Action,
        &Dino_Treatment_11::Tool15_Action};
    runToolAction(this, kActions, tool);
}

void Dino_Treatment_11::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
    // The trimmer's stroke, from the previous to the current finger position, is stored before the
    // frame handles the move, so that whatever the frame sets off works with this stroke and not
    // the one before.
    if (tool_in_hand && current_tool == 3) {
        trim_point = convertToNodeSpace(touch->location());
        last_trim_point = convertToNodeSpace(touch->previousLocation());
    }
    TreatmentFrame::onTouchesMoved(touch, event);
}

// Gives the point the arrow should show for a tool, or nothing when there is no place left to
// point at.
std::optional<eng::Vec2> Dino_Treatment_11::arrowTarget(int tool) {
    switch (tool) {
        case 1:
            for (int k = 1; k <= kLitter; ++k)
                if (litter_[k]->tag() == Tag_Todo) return kTargetRows[static_cast<std::size_t>(k)].litter;
            return std::nullopt;
        case 2:
            return firstTagged(numbered(pluck_bits), Tag_Todo);
        case 3:
            // The trimmer's hint is the hand going back and forth over the hair.
            return std::nullopt;
        // Judged by opacity and not by tag: a stain that is still fading counts as left until it
        // reaches 0.
        case 4:
            // A stain's place, wherever it has wandered to.
            for (int k = 1; k <= kStains; ++k)
                if (stains_[k]->opacity() != 0) return kTargetRows[static_cast<std::size_t>(k)].stain;
            return std::nullopt;
        case 5:
            return pass_a.nextToSoap();
        case 6:
            return pass_a.nextToRinse();
        case 7:
            return pass_a.nextToDry();
        case 9:
            return pass_b.nextToSoap();
        case 10:
            return pass_b.nextToRinse();
        case 11:
            return pass_b.nextToDry();
        default:
            // A toy's place keeps its tag, so its arrow always shows.
            if (kToys.isToy(tool)) return kToys.slot(tool);
            return whileUnused(tool, toolSpec(tool).hint);
    }
}

void Dino_Treatment_11::show_hand_hint(int tool) {
    if (kToys.isToy(tool)) return toyHandHint(kToys);
    // The container's hint is a hand moving from a fixed point to the next litter still to do.
    // Once none is left arrowTarget gives nothing, and no hand is started.
    if (tool != 1) return TreatmentFrame::show_hand_hint(tool);
    if (std::optional<eng::Vec2> item = arrowTarget(1))
        hints()->OneWayMove(kContainerHintFrom, *item, 0, 0.0f, 1.0f, -1);
}

void Dino_Treatment_11::onToolEntering(int tool, float delay) {
    // The other toys are brought in by the first one's entry, with the same delay, so that all
    // three are on offer together.
    if (tool == kToys.first) bringOtherToys(kToys, delay);
}

void Dino_Treatment_11::onToolPicked(int tool) {
    eng::Audio& audio = eng::Audio::instance();
    switch (tool) {
        case 1:
            hitDot->setScale(kContainerTipScale);
            return;
        case 3:
            // The id is kept because a looping sound plays on until it is stopped through it.
            loop_sfx_id = startTrimmer(kTrimmer, hitDot, hints());
            return;
        case 4:
            showAndRestart(spray_particle);
            loop_sfx_id = audio.playEffect("Spray.mp3", true);
            return;
        case 5:
        case 9:
            return pickSoap(soap_particle);
        case 6:
            // Each shower has its own particle, a child of its own tool, whereas both soaps share
            // one.
            return pickShower(shower_particle_1);
        case 10:
            return pickShower(shower_particle_2);
        default:
            return;
    }
}

void Dino_Treatment_11::onToolReleased(int tool) {
    switch (tool) {
        case 1:
            // Moving the thumb is enough, as the container's front is its child and comes along.
            thumbs_[1]->runAction(eng::MoveTo::create(0.2, toolSpec(1).home));
            return;
        case 3:
            // Stopped but not hidden, unlike the spray: hair already in the air finishes its fall.
            if (hair_particle) hair_particle->stopSystem();
            return;
        case 4:
            return stopAndHide(spray_particle);
        case 5:
        case 9:
            if (soap_particle) soap_particle->stopSystem();
            return;
        default:
            if (kToys.isToy(tool)) releaseToy(tool);
            return;
    }
}

void Dino_Treatment_11::Enter_Dustbin() {
    dustbin_.enter();
}

void Dino_Treatment_11::Exit_Dustbin() {
    // The tweezers come in through the gate from the bin's exit callback, so step 2 depends on
    // this call.
    dustbin_.exit([this] { passGate([this] { Enter_Plate_With_Tool(2, 0); }); });
}
