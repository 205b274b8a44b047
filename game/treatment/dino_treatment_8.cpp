/*
 * Builds the targets of the dinosaur 8 treatment and steers its eight tools through the hooks of
 * TreatmentFrame. Tool 1 works differently from the others: its own sprite is a bin that stays in
 * place, and the player drags the loose pieces held by bins_, so picking, dragging, releasing and
 * hinting are redirected to that helper. For the other tools, tags or remaining dirt on the
 * numbered targets decide where the arrow points next.
 */
#include "treatment/dino_treatment_8.h"

#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "common/stopped_particle.h"
#include "eng/actions.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_8_tables.h"
#include "treatment/scene_factory.h"
#include "treatment/spray_can.h"
#include "treatment/target_tags.h"
#include "treatment/tool_action_table.h"

Hand_Indication* Hand_D8 = nullptr;
coin_panal* D8_Coin = nullptr;

using namespace d8;

eng::Scene* Dino_Treatment_8::createScene() {
    return sceneWithLayer<Dino_Treatment_8>();
}

Dino_Treatment_8::Dino_Treatment_8() : TreatmentFrame(kFrame), bins_(kBin) {}

// The tool sprites must exist already, as the spray particle is added to uses_[5]. Target numbers
// start at 1.
void Dino_Treatment_8::buildTargets() {
    for (const char* marker : {"A8---1", "A8---2", "A8---3", "A8---4"}) eng::log("%s", marker);
    spray_particle = addStoppedParticle(uses_[5], "L3_spray.plist", {15.06f, 122.37f}, -1, true);
    eng::log("A8---5");
    // One loop creates three kinds of target and runs to the number of pieces. kPieces therefore
    // must not be smaller than kWounds or kSkinSpots, or the last wounds or skin spots would keep
    // no sprites.
    for (int j = 1; j <= kPieces; ++j) {
        if (j <= kWounds) {
            const WoundRow& row = kWoundRows[j];
            wounds_[j] = addSprite(this, eng::format("DT_Tool_Dirt_8_7_%d.png", j), row.wound, 1);
            blood_patches[j] = addSprite(this, "DT_Tool_Dirt_3_4_1.png", row.wound, 1);
            // The patch exists from the start but has no size, so it can't be seen until it is
            // scaled up.
            blood_patches[j]->setScale(0);
            pluck_bits[j] = addSprite(this, "DT_Tool_Dirt_2_2_1.png", row.pluck, 1);
            pluck_bits[j]->setRotation(-30);
        }
        if (j <= kSkinSpots) {
            const eng::Vec2 spot = kSkinRows[j].spot;
            spray_dirt[j] =
                addSprite(this, j == 2 ? "DT_Tool_Dirt_1_1_3.png" : "DT_Tool_Dirt_1_1_1.png", spot, 1);
            shot_marks[j] = addSprite(this, "DT_Tool_Dirt_1_4_1.png", spot, 1);
            hint_marks[j] = addSprite(this, "DT_Hint.png", spot, 1);
            // Created hidden along with the spot it marks.
            hint_marks[j]->setVisible(false);
        }
        bins_.add(this, kPieceRows[j].picture, kPieceRows[j].home);
    }
    eng::log("A8---6");
    // Has to follow the loop, because piece 2 is added there.
    bins_.piece(2)->setRotation(140);
    for (const char* marker : {"A8---7", "A8---8"}) eng::log("%s", marker);
}

void Dino_Treatment_8::toolAction(int tool) {
    static constexpr std::array kActions{&Dino_Treatment_8::Tool1_Action, &Dino_Treatment_8::Tool2_Action,
                                         &Dino_Treatment_8::Tool3_Action, &Dino_Treatment_8::Tool4_Action,
                                         &Dino_Treatment_8::Tool5_Action, &Dino_Treatment_8::Tool6_Action,
                                         &Dino_Treatment_8::Tool7_Action, &Dino_Treatment_8::Tool8_Action};
    runToolAction(this, kActions, tool);
}

// Gives the place the arrow should point at, or nothing when no target is left. Tools 2, 4, 6 and
// 7 go by the tag of their targets, tool 5 by the dirt that remains, and tools 1 and 8 use the
// fixed hint of their ToolSpec.
std::optional<eng::Vec2> Dino_Treatment_8::arrowTarget(int tool) {
    switch (tool) {
        case 2:
            return firstTagged(numbered(pluck_bits), Tag_Todo);
        case 3:
            return whileUnused(3, kGermsPoint);
        case 4:
            return firstTagged(numbered(shot_marks), Tag_Todo);
        case 5:
            return firstUnclean(numbered(spray_dirt));
        // The tag is read from the blood patch but the point comes from the wound's table row: if
        // patch 1 is done and patch 2 still to do, the answer is kWoundRows[2].pluck.
        case 6:
            // Over the wound's bit, a little above the patch itself.
            for (int a = 1; a <= kWounds; ++a)
                if (blood_patches[a]->tag() == Tag_Todo) return kWoundRows[a].pluck;
            return std::nullopt;
        case 7:
            return firstTagged(numbered(wounds_), Tag_Todo);
        default:
            return toolSpec(tool).hint;
    }
}

void Dino_Treatment_8::show_hand_hint(int tool) {
    if (tool == 1) return binHandHint(bins_);
    // The hand moves from the tool's home to the first wound still to do. With none left it
    // returns without a hint, and does not fall back to the frame's own.
    if (tool == 7) {
        if (std::optional<eng::Vec2> wound = firstTagged(numbered(wounds_), Tag_Todo))
            hints()->OneWayMove(toolSpec(7).home, *wound, 0, 0.0f, 1.0f, -1);
        return;
    }
    TreatmentFrame::show_hand_hint(tool);
}

void Dino_Treatment_8::onToolEntered(int tool) {
    // Puts the bin at its home once the tool has entered; from there it takes the pieces.
    if (tool == 1) uses_[1]->setPosition(toolSpec(1).home);
}

void Dino_Treatment_8::onToolLeaving(int tool, float delay) {
    // The bin goes with the tray as it starts to leave.
    if (tool == 1)
        uses_[1]->runAction(eng::Sequence::create({eng::Delay::create(delay), eng::Hide::create()}));
}

void Dino_Treatment_8::onToolPicked(int tool) {
    // The id of the spray sound is kept in loop_sfx_id so that it can be stopped later.
    if (tool == 5) loop_sfx_id = startSpraying(spray_particle);
    if (tool == 8) uses_[8]->setPosition(kDustToolUse);
}

void Dino_Treatment_8::onToolReleased(int tool) {
    // The release belongs to the dragged piece here, not to the tool sprite.
    if (tool == 1) releaseBinPiece(bins_);
    if (tool == 8) thumbs_[8]->runAction(eng::MoveTo::create(0.2, toolSpec(8).home));
}

eng::Sprite* Dino_Treatment_8::chosenDragged(int tool) {
    // While a piece is in hand it stands in for the tool as the dragged sprite. Without a current
    // piece the frame's own choice applies, so a null piece is not returned from here.
    if (tool == 1 && bins_.currentPiece()) return bins_.currentPiece();
    return TreatmentFrame::chosenDragged(tool);
}

// The pieces lying on the dinosaur come before the tray; one pick keeps the shadow busy, so the
// same touch never also picks a thumb.
bool Dino_Treatment_8::pickBeforeThumbs() {
    return pickBinPiece(bins_);
}
