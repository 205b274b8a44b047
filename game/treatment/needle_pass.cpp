/*
 * Places the needle at once and returns an action that moves and swings it together. Three swings
 * of 0.4 s fill the 1.2 s of the move exactly, so a change to one time needs the other changed
 * too.
 */
#include "treatment/needle_pass.h"

#include <memory>

#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/sprite.h"

eng::FiniteTimeAction* NeedlePass(eng::Sprite* needle, eng::Vec2 start, eng::Vec2 end,
                                  std::span<eng::Sprite* const> stitches) {
    constexpr int kSwings = 3;
    // The count must outlive this call and carry over from swing to swing, so the call-back shares
    // ownership of it. With two stitches, the third swing finds 2 and adds neither picture nor
    // sound. `stitches` is only a view, so its array must outlast the action.
    auto shown = std::make_shared<std::size_t>(0);
    eng::FiniteTimeAction* swing = eng::Sequence::create({
        eng::RotateBy::create(0.2, 90),
        eng::RotateTo::create(0.2, 0),
        eng::Call::create([stitches, shown] {
            if (*shown >= stitches.size()) return;
            stitches[(*shown)++]->setVisible(true);
            eng::Audio::instance().playEffect("DT_Stich_Sound.mp3");
        }),
    });
    needle->setPosition(start);
    return eng::Spawn::create({eng::MoveTo::create(1.2, end), eng::Repeat::create(swing, kSwings)});
}
