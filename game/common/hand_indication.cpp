/*
 * Shows tutorial hints with a hand and an arrow, and plays particle bursts with reward sounds.
 * Each hint poses its sprite and hands a loop to runHint, which wraps it in one sequence that ends
 * with the sprite hidden and parked. Particle waits out a delay before its burst, and a tool burst
 * also asks for a spoken praise, which a guard sprite limits. The voice counters are globals, so
 * their cycle carries on from one layer to the next.
 */
#include "common/hand_indication.h"

#include <cstdint>
#include <vector>

#include "app/globals.h"
#include "common/parking.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/sprite.h"

namespace {

constexpr const char* kHandImage = "Hand_Indication.png";
constexpr float kPraiseGap = 1.6f;
constexpr int kPraiseVoices = 9;
constexpr int kDinoVoices = 4;

void playOnce(const std::string& file) {
    eng::Audio::instance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void pose(eng::Sprite* sprite, eng::Vec2 at, int rotation, float scale) {
    sprite->setPosition(at);
    sprite->setRotation(static_cast<float>(rotation));
    sprite->setScale(scale);
}

}  // namespace

bool Hand_Indication::init() {
    if (!eng::Layer::init()) return false;

    // Unseen at scale 0; a delay running on it marks praise as busy.
    guard_ = eng::Sprite::create(kHandImage);
    guard_->setScale(0);
    addChild(guard_);

    hand_ = eng::Sprite::create(kHandImage);
    hand_->setScale(0);
    addChild(hand_);
    // The anchor lies on the image's top edge, 0.3 of the way across, so hint positions name that
    // point and not the centre.
    hand_->setAnchorPoint({0.3f, 1.0f});
    hand_->setPosition(kParking);
    hand_->setOpacity(0);

    arrow_ = eng::Sprite::create("arrow.png");
    arrow_->setScale(1.0f);
    addChild(arrow_);
    arrow_->setPosition(kParking);
    arrow_->setVisible(false);
    // Anchored at the middle of its lower edge, so the position given to Arrow1Indi is the arrow's
    // bottom.
    arrow_->setAnchorPoint({0.5f, 0.0f});
    return true;
}

// Chains the delay, an optional lead, the loop run `repeat` times, the vanish step and the move to
// parking. The lead is for a step that must happen once, such as becoming visible, and null leaves
// it out. `repeat` is cast to unsigned, so it must not be negative.
void Hand_Indication::runHint(eng::Sprite* sprite, float delay, eng::FiniteTimeAction* lead,
                              eng::FiniteTimeAction* loop, int repeat, eng::FiniteTimeAction* vanish) {
    std::vector<eng::FiniteTimeAction*> steps{eng::Delay::create(delay)};
    if (lead) steps.push_back(lead);
    steps.push_back(eng::Repeat::create(loop, static_cast<uint32_t>(repeat)));
    steps.push_back(vanish);
    steps.push_back(eng::Place::create(kParking));
    sprite->runAction(eng::Sequence::create(steps));
}

void Hand_Indication::OneWayMove(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale,
                                 int repeat) {
    pose(hand_, from, rotation, scale);
    // Each pass fades out at the target and returns to the start unseen, so the hand appears to
    // move one way. With delay 1 and repeat 3 the hint lasts 1 + 3 * 1.5 = 5.5 seconds.
    runHint(hand_, delay, nullptr,
            eng::Sequence::create({eng::FadeIn::create(0), eng::MoveTo::create(1.0, to),
                                   eng::FadeOut::create(0.5), eng::Place::create(from)}),
            repeat, eng::FadeTo::create(0, 0));
}

void Hand_Indication::TowWayMove(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale,
                                 int repeat) {
    pose(hand_, from, rotation, scale);
    // The hand stays visible both ways, so the fade-in is the lead and not part of the loop. One
    // repeat takes 2 seconds and ends back at the start.
    runHint(hand_, delay, eng::FadeIn::create(0),
            eng::Sequence::create({eng::MoveTo::create(1.0, to), eng::MoveTo::create(1.0, from)}), repeat,
            eng::FadeTo::create(0, 0));
}

void Hand_Indication::Blink(eng::Vec2 position, int rotation, float delay, float scale, int repeat) {
    // Ends a hint still in progress, whose moves and fades would otherwise compete with the blink.
    hand_->stopAllActions();
    pose(hand_, position, rotation, scale);
    runHint(hand_, delay, nullptr,
            eng::Sequence::create({eng::FadeIn::create(0.5), eng::FadeOut::create(0.5)}), repeat,
            eng::FadeTo::create(0, 0));
}

void Hand_Indication::HideHand() {
    // Stopped first, since a running hint would go on to change the opacity and position set here.
    hand_->stopAllActions();
    hand_->setOpacity(0);
    hand_->setPosition(kParking);
}

void Hand_Indication::Arrow1Indi(eng::Vec2 position, float delay, float scale, int repeat) {
    arrow_->setScale(scale);
    arrow_->setPosition(position);
    // A jump with no offset bounces the arrow 10 units on the spot, 0.4 seconds each time.
    runHint(arrow_, delay, eng::Show::create(), eng::JumpBy::create(0.4, {0, 0}, 10, 1), repeat,
            eng::Hide::create());
}

void Hand_Indication::HideArrow1() {
    arrow_->stopAllActions();
    arrow_->setVisible(false);
    arrow_->setPosition(kParking);
}

void Hand_Indication::Particle(eng::Vec2 position, float delay, bool fullScreen) {
    eng::ParticleSystem* p =
        eng::ParticleSystem::create(fullScreen ? "fullscreen_star.plist" : "toolComplete.plist");
    p->setScale(1.0f);
    p->setPosition(position);
    // Kept quiet during the delay; burst resets it.
    p->stopSystem();
    addChild(p);
    (fullScreen ? lastFullScreenParticle_ : lastToolParticle_) = p;
    // The burst restarts whichever particle of its kind is the latest when the delay ends.
    runAction(eng::Sequence::create(
        {eng::Delay::create(delay), eng::Call::create([this, fullScreen] { burst(fullScreen); })}));
}

void Hand_Indication::burst(bool fullScreen) {
    if (fullScreen) {
        lastFullScreenParticle_->resetSystem();
        playOnce("ZR_Full_Screen.mp3");
        return;
    }
    lastToolParticle_->resetSystem();
    playOnce("tool_particle.mp3");
    Appriciation();
}

void Hand_Indication::Appriciation() {
    // Returns before the counter moves, so a praise refused within 1.6 seconds of the last one
    // does not skip a voice.
    if (guard_->numberOfRunningActions() > 0) return;
    // Raised before use, so the files run from 1 to 9: at 8 it becomes 9, plays number 9 and wraps
    // to 0, and the next praise is number 1.
    ++app_cnt;
    guard_->runAction(eng::Delay::create(kPraiseGap));
    playOnce(eng::format("Appriciation_Sound_%d.mp3", app_cnt));
    eng::log("cnt %d", app_cnt);
    if (app_cnt >= kPraiseVoices) app_cnt = 0;
}

void Hand_Indication::Dino_Sfx() {
    // Cycles 1, 2, 3, 4, 1 in the same way, but without a guard, so each call starts a sound.
    ++dino_sfx_cnt;
    playOnce(eng::format("Dino_SFX_%d.mp3", dino_sfx_cnt));
    eng::log("dino_sfx_cnt %d", dino_sfx_cnt);
    if (dino_sfx_cnt >= kDinoVoices) dino_sfx_cnt = 0;
}
