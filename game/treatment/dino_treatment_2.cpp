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

Hand_Indication* Hand_D2 = nullptr;
coin_panal* D2_Coin = nullptr;

using namespace d2;

eng::Scene* Dino_Treatment_2::createScene() {
    return sceneWithLayer<Dino_Treatment_2>();
}

Dino_Treatment_2::Dino_Treatment_2() : TreatmentFrame(kFrame) {}

void Dino_Treatment_2::buildTargets() {
    cotton_particle = addStoppedParticle(uses_[3], "DT_Cotton_Particle.plist", {23.23f, 20.98f}, 0);

    for (int k = 1; k <= kPieces; ++k) {
        const TargetRow& row = kTargetRows[k];
        bin_pieces[k] = addSprite(this, eng::format("DT_Tool_Dirt_2_1_%d.png", k), row.piece, 1);
        if (k > kSpots) continue;
        pluck_spots[k] = addSprite(this, "DT_Tool_Dirt_2_2_1.png", row.pluck, 1);
        rub_spots[k] = addSprite(this, eng::format("DT_Tool_Dirt_2_3_%d.png", k), row.rub, 1);
        cream_spots[k] = addSprite(this, eng::format("DT_Tool_Dirt_2_4_%d.png", k), row.cream, 1);
        cream_blobs[k] = addSprite(this, "DT_Tool_Cream_4.png", row.blob, 1);
        cream_blobs[k]->setAnchorPoint({0.5f, 1.0f});
        cream_blobs[k]->setScale(0);
    }

    eat_particle = addStoppedParticle(this, "DT_eating_1.plist", kMouthPoint, 9);
}

void Dino_Treatment_2::toolAction(int tool) {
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
    // The hand shows the way from the first piece still lying on the dinosaur.
    for (int k = 1; k <= kPieces; ++k) {
        if (bin_pieces[k]->tag() != Tag_Todo) continue;
        hints()->OneWayMove(kTargetRows[k].piece, kBinPoint, 0, 0.0f, 1.0f, -1);
        return;
    }
}

void Dino_Treatment_2::onToolEntered(int tool) {
    if (tool == 1) uses_[1]->setPosition(toolSpec(1).home);
}

void Dino_Treatment_2::onToolPicked(int tool) {
    if (tool == 6) uses_[6]->setPosition(kDetectorUse);
}

void Dino_Treatment_2::onToolReleased(int tool) {
    switch (tool) {
        case 1: {
            eng::Sprite* piece = bin_pieces[picked_piece];
            piece->runAction(eng::Sequence::create({
                eng::MoveTo::create(0.2, kTargetRows[picked_piece].piece),
                eng::Call::create([piece] { piece->setLocalZOrder(1); }),
            }));
            return;
        }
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

eng::Sprite* Dino_Treatment_2::chosenDragged(int tool) {
    if (tool == 1 && picked_piece > 0) return bin_pieces[picked_piece];
    return TreatmentFrame::chosenDragged(tool);
}

bool Dino_Treatment_2::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
    touch_point = convertTouchToNodeSpace(touch);
    if (tool_in_hand) return true;
    // The pieces lying on the dinosaur come before the tray; one pick keeps the shadow busy, so the
    // same touch never also picks a thumb.
    for (int k = 1; k <= kPieces; ++k) {
        eng::Sprite* piece = bin_pieces[k];
        if (piece->boundingBox().containsPoint(touch_point) && shadow_->numberOfRunningActions() == 0 &&
            piece->isVisible()) {
            pickPiece(k);
            return true;
        }
    }
    return TreatmentFrame::onTouchesBegan(touch, event);
}

void Dino_Treatment_2::pickPiece(int k) {
    picked_piece = k;
    current_tool = 1;
    eng::Audio::instance().playEffect("tapbutton.mp3");
    bin_pieces[k]->setLocalZOrder(10);
    shadow_->runAction(eng::Delay::create(0.5));
    hints()->HideHand();
    tool_in_hand = true;
    show_arrow_hint();
}
