/*
 * Runs several actions side by side on one target. Each unfinished member receives the full dt in
 * each step, and the spawn is done once all have finished. Its duration is that of the longest
 * member. A pause can interrupt the start or a step partway through the list, and the flags of
 * each member record where to go on.
 */
#include <algorithm>
#include <limits>

#include "composite_list.h"
#include "eng/actions.h"

namespace eng {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return make<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    detail::checkElements("Spawn", actions);
    duration_ = 0;
    for (FiniteTimeAction* a : actions) {
        members_.push_back({RefPtr<FiniteTimeAction>(a)});
        duration_ = std::max(duration_, a->duration());
    }
    return true;
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
    for (Member& m : members_) {
        m.running = true;
        m.finished = false;
        m.action->startWithTarget(target);
        // Members not reached keep running = false, and step starts them later.
        if (mustHalt()) return;
    }
}

void Spawn::stop() {
    FiniteTimeAction::stop();
    for (Member& m : members_) {
        if (!m.running) continue;
        // Cleared before the call, so a nested stop skips this member.
        m.running = false;
        m.action->stop();
    }
}

double Spawn::step(double dt) {
    double left = std::numeric_limits<double>::infinity();
    for (Member& m : members_) {
        if (m.finished) continue;
        if (!m.running) {
            // Its start was cut short by a pause during the spawn's own start.
            m.running = true;
            m.action->startWithTarget(target_);
            if (mustHalt()) return 0;
        }
        double l = m.action->step(dt);
        if (!isRunning()) return 0;
        if (m.action->isDone()) {
            m.finished = true;
            m.running = false;
            m.action->stop();
            // The smallest remainder belongs to the member that ended last: with dt = 0.5 and
            // members of 0.2 s and 0.4 s, the remainders are 0.3 and 0.1, and 0.1 is passed on.
            left = std::min(left, l);
        }
        if (mustHalt()) break;
    }
    if (!isRunning()) return 0;
    bool all = std::all_of(members_.begin(), members_.end(), [](const Member& m) { return m.finished; });
    if (!all) return 0;
    done_ = true;
    return left;
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Member& m : members_) copies.push_back(m.action->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    return clone();
}

}  // namespace eng
