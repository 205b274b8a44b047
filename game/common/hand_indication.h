#pragma once

#include "eng/layer.h"
#include "eng/math.h"

namespace eng {
class FiniteTimeAction;
class ParticleSystem;
class Sprite;
}  // namespace eng

// The hint and feedback layer every play scene carries (z-order 100): a pointing hand that moves
// or blinks, an arrow that bounces over a target, particle bursts with their sounds, and the
// praise and dinosaur voices. It keeps no game state; the scene decides when to call it.
//
// Repeat counts are taken as unsigned, so -1 means "until stopped". A hint started while another
// runs on the hand runs beside it: call HideHand first (Blink stops the hand by itself).
class Hand_Indication : public eng::Layer {
  public:
    ENG_CLASS(Hand_Indication)
    ENG_CREATE(Hand_Indication)
    bool init() override;

    // After the delay, repeat times: show, move to `to` in 1 s, fade out in 0.5 s, back to `from`.
    void OneWayMove(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale, int repeat);
    // After the delay: show, then repeat times to `to` in 1 s and back in 1 s.
    void TowWayMove(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale, int repeat);
    // Stops the hand; after the delay, repeat times: fade in in 0.5 s, fade out in 0.5 s.
    void Blink(eng::Vec2 position, int rotation, float delay, float scale, int repeat);
    // Stops the hand, makes it transparent and parks it; its scale and rotation stay.
    void HideHand();
    // After the delay: show the arrow and bounce it in place (0.4 s, 10 high) repeat times.
    void Arrow1Indi(eng::Vec2 position, float delay, float scale, int repeat);
    void HideArrow1();
    // A burst at the position after the delay: the full-screen stars with their sound, or the
    // tool-complete burst with its sound and a praise voice.
    void Particle(eng::Vec2 position, float delay, bool fullScreen);
    // The next praise voice, unless one started less than 1.6 s ago on this layer.
    void Appriciation();
    // The next dinosaur voice.
    void Dino_Sfx();

    eng::Sprite* hand() const { return hand_; }
    eng::Sprite* arrow() const { return arrow_; }

  private:
    // Runs a hint: the delay, the loop `repeat` times, then the sprite goes away (`vanish`).
    void runHint(eng::Sprite* sprite, float delay, eng::FiniteTimeAction* lead, eng::FiniteTimeAction* loop,
                 int repeat, eng::FiniteTimeAction* vanish);
    void burst(bool fullScreen);

    eng::Sprite* guard_ = nullptr;
    eng::Sprite* hand_ = nullptr;
    eng::Sprite* arrow_ = nullptr;
    eng::ParticleSystem* lastToolParticle_ = nullptr;
    eng::ParticleSystem* lastFullScreenParticle_ = nullptr;
};
