/*
 * Bends the pace of an inner interval action. The wrapper takes its duration from the inner
 * action, forwards start and stop to it, and on update hands it ease(t) in place of t. A curve
 * class therefore only supplies ease and the copying methods.
 */
#include <cmath>
#include <numbers>

#include "eng/actions.h"
#include "eng/log.h"

namespace eng {

bool EaseAction::init(IntervalAction* inner) {
    ENG_ASSERT(inner, "an easing needs an action to ease");
    inner_ = inner;
    return initWithDuration(inner->duration());
}

void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    IntervalAction::stop();
    // An inner action that has already ended by itself must not be stopped a second time.
    if (inner_->isRunning()) inner_->stop();
}

void EaseAction::update(double t) {
    inner_->update(ease(t));
}

// ---- back ----

EaseBackIn* EaseBackIn::create(IntervalAction* inner) {
    return make<EaseBackIn>(inner);
}
EaseBackIn* EaseBackIn::clone() const {
    return create(inner()->clone());
}
EaseBackIn* EaseBackIn::reverse() const {
    return clone();
}

double EaseBackIn::ease(double t) const {
    // Gives 0 at t = 0 and 1 at t = 1. With a positive kOvershoot it is negative while t is below
    // kOvershoot / (kOvershoot + 1), so the inner action receives progress outside 0..1.
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

EaseBackOut* EaseBackOut::create(IntervalAction* inner) {
    return make<EaseBackOut>(inner);
}
EaseBackOut* EaseBackOut::clone() const {
    return create(inner()->clone());
}
EaseBackOut* EaseBackOut::reverse() const {
    return clone();
}

double EaseBackOut::ease(double t) const {
    double u = t - 1;
    // Mirror image of EaseBackIn: equals 1 minus its curve at 1 - t.
    return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
}

// ---- elastic ----

EaseElasticInOut* EaseElasticInOut::create(IntervalAction* inner, double period) {
    return make<EaseElasticInOut>(inner, period);
}

bool EaseElasticInOut::init(IntervalAction* inner, double period) {
    // Zero selects the default, since ease divides by the period.
    period_ = period == 0 ? 0.45 : period;
    return EaseAction::init(inner);
}

EaseElasticInOut* EaseElasticInOut::clone() const {
    return create(inner()->clone(), period_);
}
EaseElasticInOut* EaseElasticInOut::reverse() const {
    return clone();
}

double EaseElasticInOut::ease(double t) const {
    // The wave terms do not vanish exactly at the ends, so both are returned as they are.
    if (t == 0 || t == 1) return t;
    double u = 2 * t - 1;
    double q = period_ / 4;
    double wave = std::sin((u - q) * 2 * std::numbers::pi / period_);
    // The halves meet at t = 0.5: u is 0, wave is sin(-pi/2) = -1, and both formulas give 0.5.
    if (u < 0) return -0.5 * std::pow(2.0, 10 * u) * wave;
    return 0.5 * std::pow(2.0, -10 * u) * wave + 1;
}

}  // namespace eng
