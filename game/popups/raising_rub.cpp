/*
 * Applies one rubbing move to a patch and reports whether that move finished it.
 */
#include "popups/raising_rub.h"

#include "common/guarded_sound.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "eng/sprite.h"

bool RaisingRub::rub(eng::Sprite* patch, eng::ProgressTimer* bar, eng::Node* soundGuard,
                     eng::ParticleSystem* particle, uint32_t& soundId) const {
    patch->setOpacity(patch->opacity() + step);
    if (logFormat) eng::log(logFormat, patch->opacity());
    bar->setPercentage(bar->percentage() + barStep);
    if (playGuarded(soundGuard, sound, clipLength, soundId) && particle) particle->resetSystem();
    // With step 5 and full 240, a patch at 235 reaches 240 and jumps straight to 255.
    if (patch->opacity() < full) return false;
    patch->setOpacity(255);
    return true;
}
