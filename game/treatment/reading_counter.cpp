/*
 * Shows a number running up on a dial over the scene, as a list of actions built on a counter the
 * scene owns. `build` must come first, since the later call-backs use the sprites and the label it
 * makes. `toolSequence` wraps the list from `reading` in the tool's own movements, and each tick
 * of that list goes through `change_text`.
 */
#include "treatment/reading_counter.h"

#include <string>

#include "common/placed_sprite.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/label.h"
#include "eng/log.h"
#include "eng/sprite.h"

namespace {

constexpr eng::Vec2 kCentre{512, 384};
constexpr int kZ = 11;

}  // namespace

void ReadingCounter::build(eng::Node* layer) {
    backdrop_ = addSprite(layer, "DT_Black.png", kCentre, kZ);
    backdrop_->setVisible(false);
    display_ = addSprite(layer, "DT_Use_Tool_6_4_1.png", kCentre, kZ);
    display_->setVisible(false);
    label_ = eng::Label::createWithTTF("0", "JX_Font.ttf", 90);
    label_->setTextColor({255, 255, 255, 255});
    // The label becomes a child of the display, so its place is measured from the display's corner
    // and half the size centres it.
    const eng::Size size = display_->contentSize();
    label_->setPosition(size.width / 2, size.height / 2);
    display_->addChild(label_);
}

void ReadingCounter::change_text(int& counter) {
    // This limit holds the count at 100 whatever it started from: from 40, the first 60 ticks
    // count and the other 40 pass in silence.
    if (counter >= kLast) return;
    ++counter;
    label_->setString(eng::format("%d", counter));
    eng::Audio::instance().playEffect("snd_ClockTick.mp3");
}

// The actions keep a reference to `counter`, not its value, so it must outlive the sequence, and
// nothing else should change it meanwhile. Each tick counts before it waits, so 1 appears at once,
// 100 after 9.9 s, and the display closes at 10 s.
std::vector<eng::FiniteTimeAction*> ReadingCounter::reading(int& counter) {
    return {
        eng::Call::create([this] {
            backdrop_->setVisible(true);
            display_->setVisible(true);
        }),
        eng::Repeat::create(eng::Sequence::create({
                                eng::Call::create([this, &counter] { change_text(counter); }),
                                eng::Delay::create(kTick),
                            }),
                            kLast),
        eng::Call::create([this] {
            backdrop_->setVisible(false);
            display_->setVisible(false);
        }),
    };
}

std::vector<eng::FiniteTimeAction*> ReadingCounter::toolSequence(eng::Vec2 at, eng::Vec2 home, int& counter) {
    std::vector<eng::FiniteTimeAction*> actions{
        eng::Place::create(at),
        eng::EaseBackOut::create(eng::ScaleTo::create(0.2, 1.05f)),
        eng::EaseBackOut::create(eng::ScaleTo::create(0.2, 1.0f)),
        eng::Delay::create(1.0),
    };
    for (eng::FiniteTimeAction* a : reading(counter)) actions.push_back(a);
    actions.push_back(eng::MoveTo::create(0.2, home));
    actions.push_back(eng::Hide::create());
    return actions;
}
