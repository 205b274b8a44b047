/*
 * Switches a spray's mist and the can's alternating pictures on and off, each by its own pair of
 * calls. `stopSpraying` does not touch the looping hiss, so the caller must keep the id from
 * `startSpraying` and stop the sound with it.
 */
#include "treatment/spray_can.h"

#include "eng/audio.h"
#include "eng/particle_system.h"
#include "eng/render_actions.h"
#include "eng/sprite.h"

namespace {

constexpr int kSprayFramesTag = 41;

}  // namespace

uint32_t startSpraying(eng::ParticleSystem* mist) {
    mist->setVisible(true);
    mist->resetSystem();
    return eng::Audio::instance().playEffect("Spray.mp3", true);
}

void stopSpraying(eng::ParticleSystem* mist) {
    mist->setVisible(false);
    mist->stopSystem();
}

void startSprayFrames(eng::Sprite* can) {
    eng::Action* frames =
        eng::FrameAnimation::create({"DT_Use_Tool_4_1.png", "DT_Use_Tool_4_1_1.png"}, 0.3, 4294967295u);
    frames->setTag(kSprayFramesTag);
    can->runAction(frames);
}

void stopSprayFrames(eng::Sprite* can) {
    can->stopActionByTag(kSprayFramesTag);
}
