/*
 * Carries out the soap, shower and towel steps over the numbered spots of a pass. Sprite tags hold
 * the progress: a foam goes from Tag_Todo to Tag_Done when soaped and to Tag_Done_Twice when
 * rinsed, and a drop goes from Tag_Todo to Tag_Done when wiped. Each step handles at most one spot
 * per call and counts it in done_count; the last one leads to finishWashStep, which zeroes the
 * count for the next tool. The order matters: rinsing looks for soaped foam, and drying does not
 * test whether a drop is showing yet.
 */
#include "treatment/wash_pass.h"

#include <algorithm>

#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/rng.h"
#include "eng/sprite.h"
#include "treatment/endless_repeat.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_frame.h"

namespace {

constexpr const char* kSoapRub = "L3_snd_Soap_Rub.mp3";
constexpr float kSoapRubLength = 1.28f;
constexpr const char* kTowelRub = "L3_towel_rub.mp3";
constexpr float kTowelRubLength = 0.79f;

// A foamed spot breathes between its size and a little more.
eng::FiniteTimeAction* breathing() {
    return repeatEndlessly(
        eng::Sequence::create({eng::ScaleTo::create(2.0, 1.0f), eng::ScaleTo::create(2.0, 1.05f)}));
}

// The drip of a rinsed spot's drop, its steps and pauses drawn once, in this order.
eng::FiniteTimeAction* drip(const WashSpec& values, eng::Vec2 from) {
    // Separate statements fix the order in which the shared generator is used, so swapping them
    // changes the numbers drawn. With the default ranges, steps of 7 and 9 take the drop down by
    // 16, and one round lasts from 4.5 s to just under 5.7 s.
    eng::Rng& rng = eng::rng::shared();
    const auto p = static_cast<float>(rng.uniformInt(values.dripMin, values.dripMax));
    const auto q = static_cast<float>(rng.uniformInt(values.dripMin, values.dripMax));
    const auto r = static_cast<double>(rng.uniformInt(values.pauseMin, values.pauseMax));
    const double s = rng.uniformReal(values.restMin, values.restMax);
    // The jump back to the start comes after the fade-out so that it is not seen; the FadeIn of
    // zero length then shows the drop at once for the next round.
    return repeatEndlessly(eng::Sequence::create({
        eng::MoveBy::create(1.0, {0, -p}),
        eng::MoveBy::create(1.0, {0, -q}),
        eng::FadeOut::create(1.0),
        eng::Place::create(from),
        eng::Delay::create(r),
        eng::Delay::create(s),
        eng::FadeIn::create(0),
    }));
}

// The rub sound of a tool, at most once per clip.
uint32_t rubSound(eng::Sprite* guard, const char* file, float length, uint32_t last) {
    // A delay running on the guard serves as the timer. Until it ends no new clip starts, and the
    // caller gets back the id it passed in, so the clip can still be stopped through it.
    if (guard->numberOfRunningActions() != 0) return last;
    guard->runAction(eng::Delay::create(length));
    return eng::Audio::instance().playEffect(file);
}

}  // namespace

// The three vectors grow together, so one number finds a spot's foam, drop and drop point. No tag
// is set here: the steps count on a new sprite reading Tag_Todo.
void WashPass::addSpot(eng::Node* layer, eng::Vec2 spot, eng::Vec2 drop) {
    foams_.push_back(addSprite(layer, spec_.foamFile, spot, spec_.foamZ));
    foams_.back()->setVisible(false);
    drops_.push_back(addSprite(layer, spec_.dropFile, drop, spec_.dropZ));
    drops_.back()->setVisible(false);
    dropPoints_.push_back(drop);
}

eng::Rect WashPass::spotBox(int i) const {
    // The centre is taken from the bounding box, so it holds whatever the foam's anchor is. With a
    // centre of (300, 200) and a side of 40, the square runs from 300 to 340 across and from 200
    // to 240 up.
    const eng::Rect box = foam(i)->boundingBox();
    return {{box.midX(), box.midY()}, {spec_.spotBox, spec_.spotBox}};
}

void WashPass::fadeOverlay(int by) const {
    // The clamp works on a plain int, so an opacity of 20 less 30 gives 0 and does not wrap round.
    if (overlay_ && by != 0) overlay_->setOpacity(std::max(0, overlay_->opacity() - by));
}

std::optional<eng::Vec2> WashPass::nextToSoap() const {
    for (eng::Sprite* f : foams_)
        if (f->tag() == Tag_Todo) return f->position();
    return std::nullopt;
}

std::optional<eng::Vec2> WashPass::nextToRinse() const {
    for (eng::Sprite* f : foams_)
        if (f->tag() == Tag_Done) return f->position();
    return std::nullopt;
}

std::optional<eng::Vec2> WashPass::nextToDry() const {
    // The stored point is returned instead of the sprite's position, because a dripping drop keeps
    // moving.
    for (int i = 1; i <= spots(); ++i)
        if (drop(i)->tag() == Tag_Todo) return dropPoint(i);
    return std::nullopt;
}

void TreatmentFrame::pickSoap(eng::ParticleSystem* soap) {
    if (!soap) return;
    soap->setVisible(true);
    soap->resetSystem();
    soap->setPosition(touch_point);
}

void TreatmentFrame::pickShower(eng::ParticleSystem* shower) {
    // rinseSpot sets the hit dot back to scale 1 when the last spot is rinsed.
    hitDot->setScale(5, 7);
    if (shower) {
        shower->setVisible(true);
        shower->resetSystem();
    }
    // The shower sound loops, so its id is kept for finishWashStep to stop it.
    loop_sfx_id = eng::Audio::instance().playEffect("DT_Shower.mp3", true);
}

void TreatmentFrame::finishWashStep(int tool, std::function<void()> stepEnd) {
    completeStep(tool);
    std::vector<eng::FiniteTimeAction*> closing = homeAndThumb(tool);
    // stepEnd goes last in the sequence and so runs after the tool's closing actions, while the
    // statements below take effect at once.
    closing.push_back(eng::Call::create(std::move(stepEnd)));
    runToolSequence(tool, std::move(closing));
    tool_in_hand = false;
    eng::Audio::instance().stopEffect(loop_sfx_id);
    done_count = 0;
}

void TreatmentFrame::soapSpot(int tool, WashPass& pass, eng::ParticleSystem* soap,
                              std::function<void()> stepEnd) {
    if (soap) soap->setPosition(uses_[tool]->position());
    int i = 1;
    // A tip over two spots takes the lower-numbered one; the other waits for a later call.
    while (i <= pass.spots() &&
           !(pass.foam(i)->tag() == Tag_Todo && hitDot->boundingBox().intersectsRect(pass.spotBox(i))))
        ++i;
    if (i > pass.spots()) return;
    const WashSpec& values = pass.values();
    hints()->HideArrow1();
    loop_sfx_id = rubSound(guard(settings_.soundGuard), kSoapRub, kSoapRubLength, loop_sfx_id);
    raiseBar(values.gain);
    ++done_count;
    eng::log("counter %d", done_count);
    eng::Sprite* foam = pass.foam(i);
    foam->setTag(Tag_Done);
    foam->runAction(eng::Sequence::create({eng::Show::create(), breathing()}));
    pass.fadeOverlay(values.soapFade);
    if (done_count < pass.spots()) return;
    // The bar is set outright because the gains need not add up to 100: three gains of 33 make
    // only 99.
    setBar(100);
    hints()->Particle(values.soapDoneAt, values.soapDoneDelay, false);
    finishWashStep(tool, std::move(stepEnd));
    if (!soap) return;
    soap->stopSystem();
    if (values.soapParticleHides) soap->setVisible(false);
}

void TreatmentFrame::rinseSpot(int tool, WashPass& pass, eng::ParticleSystem* shower,
                               std::function<void()> stepEnd) {
    int i = 1;
    while (i <= pass.spots() && !(pass.foam(i)->tag() == Tag_Done && tipMeets(pass.foam(i)))) ++i;
    if (i > pass.spots()) return;
    const WashSpec& values = pass.values();
    hints()->HideArrow1();
    raiseBar(values.gain);
    pass.fadeOverlay(values.rinseFade);
    eng::Sprite* foam = pass.foam(i);
    // The breathing has to stop first, or its next ScaleTo would bring the foam back from scale 0.
    foam->stopAllActions();
    foam->setScale(0);
    foam->setTag(Tag_Done_Twice);
    ++done_count;
    eng::Sprite* drop = pass.drop(i);
    drop->setVisible(true);
    drop->runAction(drip(values, pass.dropPoint(i)));
    if (done_count < pass.spots()) return;
    hitDot->setScale(1);
    // Clears whatever the fades left over: from 255, four spots that lose 30 to the soap and 30 to
    // the shower end at 15.
    if (pass.overlay()) pass.overlay()->setOpacity(0);
    finishWashStep(tool, std::move(stepEnd));
    hints()->Particle(values.rinseDoneAt, values.rinseDoneDelay, false);
    if (shower) shower->stopSystem();
}

void TreatmentFrame::dryDrop(int tool, WashPass& pass, std::function<void()> stepEnd) {
    int i = 1;
    while (i <= pass.spots() && !(pass.drop(i)->tag() == Tag_Todo && tipMeets(pass.drop(i)))) ++i;
    if (i > pass.spots()) return;
    hints()->HideArrow1();
    loop_sfx_id = rubSound(guard(settings_.soundGuard), kTowelRub, kTowelRubLength, loop_sfx_id);
    eng::Sprite* drop = pass.drop(i);
    drop->stopAllActions();
    drop->setVisible(false);
    drop->setTag(Tag_Done);
    ++done_count;
    if (done_count < pass.spots()) return;
    finishWashStep(tool, std::move(stepEnd));
    hints()->Particle(pass.values().dryDoneAt, pass.values().dryDoneDelay, false);
}
