/*
 * Builds the bar as one frame whose children are the centre and the timer, so sliding the frame
 * carries them along. The timer's tag is the state enter and exit share, and it changes before the
 * slide starts, so a second enter during the move already finds the bar in view and does nothing
 * unless `everyCall` is set.
 */
#include "common/progress_bar.h"

#include "common/placed_sprite.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/progress_timer.h"
#include "eng/sprite.h"
#include "treatment/target_tags.h"

namespace {

void slide(eng::Sprite* frame, eng::Vec2 to) {
    frame->runAction(eng::Spawn::create({
        eng::EaseBackOut::create(eng::MoveTo::create(1.0, to)),
        eng::Call::create([] { eng::Audio::instance().playEffect("Entry_SFX.mp3"); }),
    }));
}

}  // namespace

ProgressBar ProgressBar::add(eng::Node* parent, int z) {
    ProgressBar bar;
    bar.frame = addSprite(parent, "DT_Down.png", kOut, z);
    const eng::Size size = bar.frame->contentSize();
    const eng::Vec2 middle{size.width / 2, size.height / 2};
    bar.centre = addSprite(bar.frame, "DT_Center.png", middle, 0);
    bar.timer = eng::ProgressTimer::create(eng::Sprite::create("DT_Progressbar.png"));
    bar.timer->setType(eng::ProgressTimer::Type::Bar);
    bar.timer->setBarChangeRate({0, 1});
    // Midpoint y 0 with change rate (0, 1) keeps the full width and grows the height from the
    // bottom edge.
    bar.timer->setMidpoint({0.5f, 0});
    bar.timer->setPercentage(0);
    bar.timer->setPosition(middle);
    bar.frame->addChild(bar.timer);
    return bar;
}

void ProgressBar::enter(bool everyCall) const {
    if (!everyCall && timer->tag() != Tag_Todo) return;
    timer->setTag(Tag_Done);
    slide(frame, kIn);
}

void ProgressBar::exit() const {
    timer->setTag(Tag_Todo);
    timer->setPercentage(0);
    slide(frame, kOut);
}
