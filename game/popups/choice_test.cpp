/*
 * Moves an answer chart and its thumbs on and off the screen and judges whether a thumb can take a
 * tap, leaving right or wrong to the caller. The order is build, then enter, then takes followed
 * by tap for each touch, and exit at the end. Every later call reads the chart description stored
 * by build. Tap blocking rests on two things: the open flag and an action running on the caller's
 * guard node.
 */
#include "popups/choice_test.h"

#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/sprite.h"

namespace {

constexpr const char* kChartFile = "DT_9_Number_panal.png";
constexpr eng::Vec2 kChartOut{-500, 355.33f};
constexpr eng::Vec2 kChartIn{181.16f, 355.33f};
constexpr float kThumbParkOffsetX = 500;
constexpr int kZ = 10;

eng::FiniteTimeAction* slideWithSound(double seconds, eng::Vec2 to) {
    // Spawn starts both together, so the sound comes with the start of the slide, and after any
    // delay placed before it.
    return eng::Spawn::create({
        eng::EaseBackIn::create(eng::MoveTo::create(seconds, to)),
        eng::Call::create([] { eng::Audio::instance().playEffect("Entry_SFX.mp3"); }),
    });
}

}  // namespace

void ChoiceTest::build(eng::Node* layer, const ChoiceChart& chart) {
    // Only the address is kept, so the chart description must outlive the test. Its homes need the
    // unused entry 0 and at most four more, since five entries mean four answers.
    look_ = &chart;
    chart_ = addSprite(layer, kChartFile, kChartOut, kZ);
    const eng::Size size = chart_->contentSize();
    face_ = addSprite(chart_, eng::format(chart.facePattern, 1), {size.width / 2, size.height / 2});
    for (int k = 1; k <= answers(); ++k) {
        const eng::Vec2 at = home(k);
        thumbs_[static_cast<std::size_t>(k)] =
            addSprite(layer, eng::format(chart.thumbPattern, k), {at.x + kThumbParkOffsetX, at.y}, kZ);
    }
}

void ChoiceTest::enter(int face, int arrowAt, Hand_Indication* hints) {
    chart_->runAction(slideWithSound(0.3, kChartIn));
    for (int k = 1; k <= answers(); ++k) {
        thumb(k)->runAction(eng::Sequence::create({
            eng::Delay::create(look_->entryStagger * static_cast<float>(k)),
            slideWithSound(0.3, home(k)),
        }));
    }
    showFace(face);
    const eng::Vec2 at = home(arrowAt);
    hints->Arrow1Indi({at.x, at.y + 30}, 3.5f, 0.6f, -1);
}

void ChoiceTest::exit() {
    chart_->runAction(slideWithSound(0.5, kChartOut));
    for (int k = 1; k <= answers(); ++k) {
        const eng::Vec2 at = home(k);
        thumb(k)->runAction(eng::Sequence::create({
            // Each thumb leaves as the one before it finishes: thumb 1 moves from 0.3 to 0.6 s,
            // thumb 2 from 0.6 to 0.9 s.
            eng::Delay::create(0.3 * k),
            slideWithSound(0.3, {at.x + kThumbParkOffsetX, at.y}),
        }));
    }
}

void ChoiceTest::changeFace(int face) {
    face_->setScale(0);
    face_->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(0.2, 1.0f)));
    showFace(face);
}

void ChoiceTest::showFace(int face) {
    face_->setTexture(eng::format(look_->facePattern, face));
}

bool ChoiceTest::takes(int k, eng::Vec2 point, const eng::Node* guard) const {
    // The range check comes first because thumb(k) indexes the array unchecked, and slot 0 holds
    // no sprite.
    if (k < 1 || k > answers() || !open_) return false;
    return thumb(k)->boundingBox().containsPoint(point) && guard->numberOfRunningActions() == 0;
}

void ChoiceTest::tap(int k, eng::Node* guard, Hand_Indication* hints) {
    hints->HideArrow1();
    eng::Audio::instance().playEffect("tapbutton.mp3");
    // The delay does nothing but count as a running action, which makes takes refuse taps for 0.5
    // s. The pulse lasts 0.4 s, so it is over before the next tap is accepted. Other actions on
    // the guard node would block taps as well.
    guard->runAction(eng::Delay::create(0.5));
    thumb(k)->runAction(eng::Sequence::create({
        eng::EaseBackOut::create(eng::ScaleTo::create(0.2, 1.1f)),
        eng::EaseBackOut::create(eng::ScaleTo::create(0.2, 1.0f)),
    }));
}
