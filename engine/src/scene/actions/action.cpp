/*
 * Advances actions through time. startWithTarget() must come before the first step(), as it binds
 * the node and clears earlier progress. step() returns the time it did not use.
 */
#include "eng/action.h"

#include <algorithm>

#include "eng/action_manager.h"

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
    running_ = true;
}

void Action::stop() {
    running_ = false;
}

bool Action::mustHalt() const {
    return !running_ || (target_ && ActionManager::instance().isTargetPaused(target_));
}

bool IntervalAction::initWithDuration(double duration) {
    // A negative duration becomes 0, and such an action completes on its first step, even one of 0
    // s.
    duration_ = std::max(0.0, duration);
    return true;
}

void IntervalAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

double IntervalAction::step(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (duration_ <= 0 || elapsed_ >= duration_ - kTimeEpsilon) {
        done_ = true;
        update(1.0);
        // With a duration of 1.0, 0.9 elapsed and a dt of 0.25, update(1.0) runs and 0.15 is
        // returned.
        return elapsed_ - duration_;
    }
    update(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    return 0;
}

void IntervalAction::update(double) {}

void InstantAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

double InstantAction::step(double dt) {
    if (!done_) {
        done_ = true;
        execute();
    }
    return dt;
}

}  // namespace eng
