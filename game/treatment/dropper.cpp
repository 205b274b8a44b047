/*
 * Builds the dropper's action list; only the placing on the spot happens during the call itself.
 */
#include "treatment/dropper.h"

#include "common/sound_action.h"
#include "eng/actions.h"
#include "eng/particle_system.h"
#include "eng/sprite.h"

std::vector<eng::FiniteTimeAction*> DropperDrops(eng::Sprite* dropper, eng::ParticleSystem* drops,
                                                 eng::Vec2 at, eng::Vec2 home) {
    dropper->setPosition(at);
    return {
        eng::ScaleTo::create(0.2, 1.1f),
        eng::ScaleTo::create(0.2, 1.0f),
        eng::Call::create([drops] {
            drops->resetSystem();
            // The drips run on the particle, not in the dropper's own sequence: 5 x 0.36 s = 1.8
            // s, which fits into the 2 s wait before the dropper leaves.
            drops->runAction(eng::Repeat::create(SoundAction::create("DT_drop.mp3", 0.36f), 5));
        }),
        eng::Delay::create(2.0),
        eng::MoveTo::create(0.2, home),
        eng::Hide::create(),
    };
}
