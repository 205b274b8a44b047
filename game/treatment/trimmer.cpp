/*
 * Runs a shaving step in three stages: startTrimmer shapes the tip and starts the motor,
 * trimStroke shaves on each move, and stopTrimmer ends it. The caller keeps the sound id from the
 * first stage for the last. The tip's turn and stretch are not undone here.
 */
#include "treatment/trimmer.h"

#include "common/hand_indication.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/particle_system.h"
#include "eng/sprite.h"
#include "treatment/scratch_off.h"

uint32_t startTrimmer(const Trimmer& trimmer, eng::Sprite* hitDot, Hand_Indication* hints) {
    hitDot->setRotation(trimmer.turn);
    hitDot->setScaleX(trimmer.stretch);
    const uint32_t id = eng::Audio::instance().playEffect("DT_Trimmer.mp3", true);
    hints->TowWayMove(trimmer.hintFrom, trimmer.hintTo, 0, 0.0f, 1.0f, -1);
    return id;
}

bool trimStroke(ScratchOff& hair, eng::Vec2 point, eng::Vec2 previous, const eng::Rect& tip,
                eng::ParticleSystem* cutHair, Hand_Indication* hints, eng::Node* pacer) {
    hair.erase(point, previous);
    // The hair is erased even when no box is counted; only the hint and the burst depend on the
    // count.
    if (hair.count(tip) == 0) return false;
    hints->HideHand();
    if (pacer->numberOfRunningActions() == 0) {
        if (cutHair) cutHair->resetSystem();
        pacer->runAction(eng::Delay::create(0.3));
    }
    return true;
}

void stopTrimmer(uint32_t motorId, eng::ParticleSystem* cutHair, Hand_Indication* hints, eng::Vec2 doneAt,
                 ScratchOff& hair) {
    eng::Audio::instance().stopEffect(motorId);
    if (cutHair) {
        cutHair->stopSystem();
        cutHair->setVisible(false);
    }
    hints->Particle(doneAt, 0, false);
    hair.clear();
}
