/*
 * Slides a bin in and out using the layout that build stores, so build has to come before enter
 * and exit.
 */
#include "treatment/dustbin.h"

#include "common/placed_sprite.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/sprite.h"

namespace {

eng::FiniteTimeAction* slide(float duration, eng::Vec2 to) {
    // Spawn starts the sound together with the move, which overshoots its target slightly before
    // settling.
    return eng::Spawn::create({
        eng::EaseBackOut::create(eng::MoveTo::create(duration, to)),
        eng::Call::create([] { eng::Audio::instance().playEffect("Entry_SFX.mp3"); }),
    });
}

}  // namespace

void Dustbin::build(eng::Node* parent, const DustbinLayout& layout) {
    layout_ = layout;
    bin_ = addSprite(parent, layout.picture, layout.park, layout.z);
    const eng::Size size = bin_->contentSize();
    front_ = addSprite(bin_, layout.front, {size.width / 2, size.height / 2}, layout.frontZ);
}

void Dustbin::enter() {
    bin_->runAction(slide(layout_.entryTime, layout_.home));
}

void Dustbin::exit(std::function<void()> then) {
    eng::FiniteTimeAction* away = slide(kExitTime, {layout_.home.x - layout_.exitOffset, layout_.home.y});
    // The sequence is made only for a filled callback, since calling an empty std::function would
    // throw.
    if (then) away = eng::Sequence::create({away, eng::Call::create(std::move(then))});
    bin_->runAction(away);
}
