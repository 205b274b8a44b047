/*
 * Runs an inner action again and again, a set number of times or without end. Each step feeds its
 * time to the current cycle and carries what is left into the next, so cycles do not drift with
 * the frame length. Callbacks run by the inner action may stop or pause this one, so the state is
 * checked after each call into it.
 */
#include <limits>

#include "eng/actions.h"
#include "eng/log.h"

namespace eng {

bool Repeat::initInner(FiniteTimeAction* inner) {
    ENG_ASSERT(inner, "a repeat needs an action to repeat");
    inner_ = inner;
    return true;
}

Repeat* Repeat::create(FiniteTimeAction* inner, uint32_t times) {
    return make<Repeat>(inner, times);
}

bool Repeat::init(FiniteTimeAction* inner, uint32_t times) {
    times_ = times;
    if (!initInner(inner)) return false;
    duration_ = inner->duration() * double(times);
    return true;
}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
    done_ = false;
    // With zero repeats the inner action is never started; step then finishes at once and returns
    // all its time.
    if (!forever_ && times_ == 0) return;
    innerRunning_ = true;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    FiniteTimeAction::stop();
    if (innerRunning_) {
        // Cleared before the call, so a nested stop does not stop the inner action twice.
        innerRunning_ = false;
        inner_->stop();
    }
}

double Repeat::step(double dt) {
    if (!forever_ && times_ == 0) {
        done_ = true;
        return dt;
    }
    double left = dt;
    for (;;) {
        if (!innerRunning_) {
            innerRunning_ = true;
            inner_->startWithTarget(target_);
            if (mustHalt()) return 0;
        }
        double before = left;
        // With a cycle of 0.4 s and dt = 1.0, left goes 1.0, 0.6, 0.2, and the third cycle uses up
        // the last 0.2.
        left = inner_->step(left);
        if (!isRunning() || !inner_->isDone()) return 0;
        innerRunning_ = false;
        inner_->stop();
        if (!isRunning()) return 0;
        // Stops at the maximum, so an endless repeat cannot wrap the counter round to zero.
        if (completed_ < std::numeric_limits<uint32_t>::max()) ++completed_;
        if (!forever_ && completed_ == times_) {
            done_ = true;
            return left;
        }
        if (mustHalt()) return 0;
        // The next cycle starts at the boundary, so what a cycle does at its start (a sound) comes
        // right after the previous one stopped.
        innerRunning_ = true;
        inner_->startWithTarget(target_);
        if (mustHalt()) return 0;
        // A cycle that took no time ends the step: at most one such cycle per frame.
        if (inner_->duration() <= kTimeEpsilon || !(left < before)) return 0;
    }
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}
Repeat* Repeat::reverse() const {
    return clone();
}

RepeatForever* RepeatForever::create(FiniteTimeAction* inner) {
    return make<RepeatForever>(inner);
}

bool RepeatForever::init(FiniteTimeAction* inner) {
    forever_ = true;
    if (!initInner(inner)) return false;
    duration_ = std::numeric_limits<double>::infinity();
    return true;
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}
RepeatForever* RepeatForever::reverse() const {
    return clone();
}

}  // namespace eng
