/*
 * Builds a clock under a full-screen button and plays its opening and closing. The layer's own
 * scale shows and hides it, while the big hand runs a separate timeline that starts the ticking
 * and calls back after the turn. The id of the ticking sound links open, which stores it, to
 * close, which stops it.
 */
#include "treatment/watch_layer.h"

#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/button.h"
#include "eng/sprite.h"

namespace {

eng::FiniteTimeAction* entrySound() {
    return eng::Call::create([] { eng::Audio::instance().playEffect("Entry_SFX.mp3"); });
}

eng::Sprite* hand(eng::Node* face, const char* file, eng::Vec2 at) {
    eng::Sprite* s = eng::Sprite::create(file);
    s->setPosition(at);
    // Anchored at the middle of its lower edge, the hand turns about that end, which `at` pins to
    // the face.
    s->setAnchorPoint({0.5f, 0});
    face->addChild(s);
    return s;
}

}  // namespace

bool WatchLayer::init() {
    if (!eng::Layer::init()) return false;
    setScale(0);

    blocker_ = eng::Button::create("DT_Black.png");
    blocker_->setPosition(512, 384);
    blocker_->setZoomScale(0);
    addChild(blocker_);

    face_ = eng::Sprite::create("DT_Watch.png");
    // This position is in the blocker's space, since the face is its child and not the layer's.
    face_->setPosition(512, 384);
    blocker_->addChild(face_);
    bigHand_ = hand(face_, "DT_big_hand.png", {135.14f, 135.22f});
    smallHand_ = hand(face_, "DT_small_hand.png", {133.61f, 138.29f});
    dot_ = eng::Sprite::create("DT_clock_dot.png");
    const eng::Size faceSize = face_->contentSize();
    dot_->setPosition(faceSize.width / 2, faceSize.height / 2);
    face_->addChild(dot_);
    return true;
}

// The two timelines are matched by their numbers alone: 1.0 s of delay and 0.5 s of growth make
// the 1.5 s the hand waits, so a change to one needs the other. `afterTurn` is called without a
// test and must not be empty.
void WatchLayer::open(std::function<void()> afterTurn) {
    runAction(eng::Sequence::create({
        eng::Delay::create(1.0),
        eng::Spawn::create({eng::EaseBackOut::create(eng::ScaleTo::create(0.5, 1.0f)), entrySound()}),
    }));
    bigHand_->runAction(eng::Sequence::create({
        eng::Delay::create(1.5),
        eng::Spawn::create({
            eng::Call::create(
                [this] { clock_sfx_id = eng::Audio::instance().playEffect("DT_Clock.mp3", true); }),
            eng::RotateBy::create(7.0, 360),
        }),
        eng::Call::create([afterTurn = std::move(afterTurn)] { afterTurn(); }),
    }));
}

void WatchLayer::close() {
    runAction(eng::Spawn::create({eng::EaseBackOut::create(eng::ScaleTo::create(0.2, 0.0f)), entrySound()}));
    eng::Audio::instance().stopEffect(clock_sfx_id);
}
