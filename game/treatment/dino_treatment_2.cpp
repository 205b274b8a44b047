/*
 * Builds the targets of the second dinosaur's treatment and supplies what its six tools need
 * beyond the shared frame. buildTargets creates the sprites; after that the overrides choose by
 * tool number which action runs, where the arrow points and what a pick or release does. Spot tags
 * link the parts: the tool actions change them and arrowTarget reads them to find the next spot.
 * Tool 1 stands apart, because its loose pieces are dragged and bins_ keeps track of them.
 */
#include "treatment/dino_treatment_2.h"

#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "common/stopped_particle.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_2_tables.h"
#include "treatment/scene_factory.h"
#include "treatment/target_tags.h"
#include "treatment/tool_action_table.h"

// Both start null. The frame receives their addresses through handGlobal and coinGlobal in kFrame.
Hand_Indication* Hand_D2 = nullptr;
coin_panal* D2_Coin = nullptr;

using namespace d2;

eng::Scene* Dino_Treatment_2::createScene() {
    return sceneWithLayer<Dino_Treatment_2>();
}

Dino_Treatment_2::Dino_Treatment_2() : TreatmentFrame(kFrame), bins_(kBin) {}

void Dino_Treatment_2::buildTargets() {
    // Attached to the cotton's use sprite, so uses_[3] must exist before this method runs.
    cotton_particle = addStoppedParticle(uses_[3], "DT_Cotton_Particle.plist", {23.23f, 20.98f}, 0);

    for (int k = 1; k <= kPieces; ++k) {
        const TargetRow& row = kTargetRows[k];
        bins_.add(this, eng::format("DT_Tool_Dirt_2_1_%d.png", k), row.piece);
        // Row 5 holds a bin piece only. The spot arrays have kSpots + 1 = 5 elements, so going on
        // with k = 5 would write past their end.
        if (k > kSpots) continue;
        pluck_spots[k] = addSprite(this, "DT_Tool_Dirt_2_2_1.png", row.pluck, 1);
        rub_spots[k] = addSprite(this, eng::format("DT_Tool_Dirt_2_3_%d.png", k), row.rub, 1);
        cream_spots[k] = addSprite(this, eng::format("DT_Tool_Dirt_2_4_%d.png", k), row.cream, 1);
        cream_blobs[k] = addSprite(this, "DT_Tool_Cream_4.png", row.blob, 1);
        // Anchored at its top middle, the blob hangs from its point and grows down over the cream
        // spot when Tool4_Action scales it up from 0. In row 1 that point is 448.34 - 398.34 = 50
        // units above the spot.
        cream_blobs[k]->setAnchorPoint({0.5f, 1.0f});
        cream_blobs[k]->setScale(0);
    }

    eat_particle = addStoppedParticle(this, "DT_eating_1.plist", kMouthPoint, 9);
}

void Dino_Treatment_2::toolAction(int tool) {
    // Tool 1 sits at index 0, unlike in kTools, which has an empty row 0. Keep the entries in tool
    // order.
    static constexpr std::array kActions{&Dino_Treatment_2::Tool1_Action, &Dino_Treatment_2::Tool2_Action,
                                         &Dino_Treatment_2::Tool3_Action, &Dino_Treatment_2::Tool4_Action,
                                         &Dino_Treatment_2::Tool5_Action, &Dino_Treatment_2::Tool6_Action};
    runToolAction(this, kActions, tool);
}

std::optional<eng::Vec2> Dino_Treatment_2::arrowTarget(int tool) {
    switch (tool) {
        case 1:
            return kBinPoint;
        case 2:
            return firstTagged(numbered(pluck_spots), Tag_Todo);
        case 3:
            return firstUnclean(numbered(rub_spots));
        case 4:
            return firstTagged(numbered(cream_spots), Tag_Todo);
        default:
            return whileUnused(tool, toolSpec(tool).hint);
    }
}

void Dino_Treatment_2::show_hand_hint(int tool) {
    if (tool != 1) return TreatmentFrame::show_hand_hint(tool);
    binHandHint(bins_);
}

void Dino_Treatment_2::onToolEntered(int tool) {
    if (tool == 1) uses_[1]->setPosition(toolSpec(1).home);
}

void Dino_Treatment_2::onToolPicked(int tool) {
    if (tool == 6) uses_[6]->setPosition(kDetectorUse);
}

void Dino_Treatment_2::onToolReleased(int tool) {
    switch (tool) {
        case 1:
            return releaseBinPiece(bins_);
        case 3:
            cotton_particle->stopSystem();
            return;
        case 6:
            thumbs_[6]->runAction(eng::MoveTo::create(0.2, toolSpec(6).home));
            return;
        default:
            return;
    }
}

// A held bin piece is dragged in place of the tool; with no piece held, or with another tool, the
// frame decides.
eng::Sprite* Dino_Treatment_2::chosenDragged(int tool) {
    if (tool == 1 && bins_.currentPiece()) return bins_.currentPiece();
    return TreatmentFrame::chosenDragged(tool);
}

// The pieces lying on the dinosaur come before the tray; one pick keeps the shadow busy, so the
// same touch never also picks a thumb.
bool Dino_Treatment_2::pickBeforeThumbs() {
    return pickBinPiece(bins_);
}
