/*
 * Carries out the work of each tool of the dinosaur 5 treatment. Most methods pass their targets
 * and a closing callback to a shared helper, and the callback leads to the next step through
 * stepEnd(). The bin step and the toys end in their own way, the toys by finishing the treatment.
 */
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "eng/particle_system.h"
#include "eng/skeleton.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_5.h"
#include "treatment/dino_treatment_5_tables.h"
#include "treatment/treatment_effects.h"

using namespace d5;

void Dino_Treatment_5::Tool1_Action() {
    binPieceAction(bins_, [this] {
        show_hand_hint(1);
        // With seven pieces, counts 1 to 6 return here and the seventh goes on.
        if (done_count <= kPieces - 1) return;
        // The count is shared between steps, so the next one must start from 0.
        done_count = 0;
        Exit_Plate_With_Tool(1, 2.0f);
        // The tweezers come through the gate 3 s after it lets them.
        Enter_Plate_With_Tool(2, 3.0f);
    });
}

void Dino_Treatment_5::Tool2_Action() {
    pluck(2, numbered(pluck_bits), kTweezers, [this] { stepEnd(2, 0, 1.0f); });
}

void Dino_Treatment_5::Tool3_Action() {
    hitDot->setScaleX(3);
    rub(3, numbered(spray_dirt), kSpray, spray_particle, [this] { stepEnd(3, 0, 1.0f); });
    // Once rub() has ended the carrying, the spray must not stay visible.
    if (!tool_in_hand && spray_particle) spray_particle->setVisible(false);
}

void Dino_Treatment_5::Tool4_Action() {
    soapSpot(4, pass_a, soap_particle, [this] { stepEnd(4, 0, 1.0f); });
}

void Dino_Treatment_5::Tool5_Action() {
    rinseSpot(5, pass_a, shower_particle_1, [this] { stepEnd(5, 0, 1.0f); });
}

void Dino_Treatment_5::Tool6_Action() {
    dryDrop(6, pass_a, [this] { stepEnd(6, 0, 1.0f); });
}

void Dino_Treatment_5::Tool7_Action() {
    soapSpot(7, pass_b, soap_particle, [this] { stepEnd(7, 0, 1.0f); });
}

void Dino_Treatment_5::Tool8_Action() {
    rinseSpot(8, pass_b, shower_particle_2, [this] { stepEnd(8, 0, 1.0f); });
}

void Dino_Treatment_5::Tool9_Action() {
    dryDrop(9, pass_b, [this] { stepEnd(9, 0, 1.0f); });
}

void Dino_Treatment_5::Tool10_Toy_Action() {
    toyAction(kToys, [this] { TreatmentEnd(); });
}

void Dino_Treatment_5::TreatmentEnd() {
    done_count = 0;
    Exit_Plate_With_Tool(kToys.first, 1.0f);
    hints()->Particle({512, 384}, 2.0f, true);
    overlay()->NextCall();
    OpenLevelUnlock();
    // Queued on track 0 as a loop, so the happy pose lasts.
    dinosaur_->addAnimation(0, "3_trtment_view_happy2", true);
}
