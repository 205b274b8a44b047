/*
 * Runs actions one after another. Starting only resets the position in the list; an element starts
 * in step, when its turn comes, so it sees the node as its predecessor left it. Time an element
 * does not use goes to the next one within the same step.
 */
#include "composite_list.h"
#include "eng/actions.h"

namespace eng {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return make<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    detail::checkElements("Sequence", actions);
    duration_ = 0;
    for (FiniteTimeAction* a : actions) {
        actions_.emplace_back(a);
        duration_ += a->duration();
    }
    return true;
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentRunning_ = false;
    done_ = false;
}

void Sequence::stop() {
    FiniteTimeAction::stop();
    // At most one element is running at a time, so only the current one can need a stop.
    if (currentRunning_) {
        currentRunning_ = false;
        actions_[current_]->stop();
    }
}

double Sequence::step(double dt) {
    double left = dt;
    while (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_].get();
        if (!currentRunning_) {
            currentRunning_ = true;
            a->startWithTarget(target_);
            if (mustHalt()) return 0;
        }
        // With elements of 0.3 s and 0.5 s, a step of 0.4 finishes the first and gives the second
        // the remaining 0.1.
        left = a->step(left);
        if (!isRunning()) return 0;
        if (!a->isDone()) return 0;
        currentRunning_ = false;
        a->stop();
        // Advanced only after the stop, since actions_[current_] must still name this element
        // while it is being stopped.
        ++current_;
        // A call that paused the target (a scene pushed over it) ends this step; the rest of the
        // time is dropped and the next element starts after the resume.
        if (mustHalt() && current_ < actions_.size()) return 0;
    }
    // Also reached when the last element paused the target, because the halt check applies only
    // while elements remain.
    done_ = true;
    return left;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : actions_) copies.push_back(a->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> copies;
    // Both the order and each element are reversed.
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) copies.push_back((*it)->reverse());
    return create(copies);
}

}  // namespace eng
