#include "treatment/tweezers_pluck.h"

#include "common/sound_action.h"
#include "eng/actions.h"
#include "eng/sprite.h"

std::vector<eng::FiniteTimeAction*> TweezersPluck(eng::Sprite* tweezers, eng::Sprite* bit,
                                                  const char* holding, const char* empty,
                                                  const char* fallSound, float fallSoundLength) {
    return {
        eng::Delay::create(0.1),
        eng::Call::create([tweezers, bit, holding] {
            tweezers->setTexture(holding);
            bit->setVisible(false);
        }),
        eng::JumpBy::create(0.2, {0, 10}, 5, 1),
        eng::JumpBy::create(0.2, {0, -10}, 5, 1),
        eng::Delay::create(0.2),
        eng::Call::create([tweezers, bit, empty, fallSound, fallSoundLength] {
            tweezers->setTexture(empty);
            bit->setVisible(true);
            bit->runAction(eng::Sequence::create({
                eng::Delay::create(0.1),
                eng::Spawn::create({eng::MoveBy::create(1.0, {0, -1000}), eng::RotateBy::create(1.0, 360),
                                    SoundAction::create(fallSound, fallSoundLength)}),
            }));
        }),
    };
}
