/*
 * Builds the action lists that make tweezers take a bit and then drop it or lay it down. Both
 * variants start with liftOff and add their own ending; nothing moves until the caller runs the
 * list on the tweezers. Letting go starts a separate sequence on the bit, so the tweezers' later
 * actions do not wait for it to land.
 */
#include "treatment/tweezers_pluck.h"

#include "common/sound_action.h"
#include "eng/actions.h"
#include "eng/sprite.h"

namespace {

// The tweezers close on the bit and lift it off with two small jumps.
std::vector<eng::FiniteTimeAction*> liftOff(eng::Sprite* tweezers, eng::Sprite* bit, const char* holding) {
    // The two jumps cancel out, +10 then -10, so the tweezers end where they began, 0.5 s after
    // the start. The sprites and the texture name are captured as bare pointers and must outlive
    // the sequence.
    return {
        eng::Delay::create(0.1),
        eng::Call::create([tweezers, bit, holding] {
            tweezers->setTexture(holding);
            bit->setVisible(false);
        }),
        eng::JumpBy::create(0.2, {0, 10}, 5, 1),
        eng::JumpBy::create(0.2, {0, -10}, 5, 1),
    };
}

}  // namespace

std::vector<eng::FiniteTimeAction*> TweezersPluck(eng::Sprite* tweezers, eng::Sprite* bit,
                                                  const char* holding, const char* empty,
                                                  const char* fallSound, float fallSoundLength) {
    std::vector<eng::FiniteTimeAction*> actions = liftOff(tweezers, bit, holding);
    actions.insert(
        actions.end(),
        {
            eng::Delay::create(0.2),
            eng::Call::create([tweezers, bit, empty, fallSound, fallSoundLength] {
                tweezers->setTexture(empty);
                bit->setVisible(true);
                // Let go at 0.7 s, the bit starts falling at 0.8 s and is down at 1.8 s, while the
                // tweezers are free to leave from 0.7 s.
                bit->runAction(eng::Sequence::create({
                    eng::Delay::create(0.1),
                    eng::Spawn::create({eng::MoveBy::create(1.0, {0, -1000}), eng::RotateBy::create(1.0, 360),
                                        SoundAction::create(fallSound, fallSoundLength)}),
                }));
            }),
        });
    return actions;
}

std::vector<eng::FiniteTimeAction*> TweezersLay(eng::Sprite* tweezers, eng::Sprite* bit, const char* holding,
                                                const char* empty, eng::Vec2 carryTo, eng::Vec2 spot, int z) {
    std::vector<eng::FiniteTimeAction*> actions = liftOff(tweezers, bit, holding);
    actions.insert(actions.end(),
                   {
                       eng::MoveTo::create(0.2, carryTo),
                       eng::Delay::create(0.2),
                       eng::Call::create([tweezers, bit, empty, spot, z] {
                           tweezers->setTexture(empty);
                           // The bit was hidden where it was plucked, so it is moved before it
                           // shows again. For a spot at (300, 200) it appears at (300, 240) and
                           // sinks 40.
                           bit->setPosition(spot.x, spot.y + 40);
                           bit->setVisible(true);
                           bit->setLocalZOrder(z);
                           bit->runAction(eng::Sequence::create({
                               eng::Delay::create(0.1),
                               eng::Spawn::create({eng::MoveTo::create(0.2, spot),
                                                   SoundAction::create("DT_Dustbin_Catch.mp3", 0.76f)}),
                           }));
                       }),
                   });
    return actions;
}
