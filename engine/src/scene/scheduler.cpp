/*
 * Runs per-frame node updates and keyed timers. Each update call serves the registered nodes
 * first, then the timers in list order; nodes that are paused or not running gain no time. index_
 * finds a timer by node and key and must match the live entries of timers_. During update, removal
 * only marks entries dead, and purge erases them at the end, so the loops stay valid.
 */
#include "eng/scheduler.h"

#include <algorithm>

#include "eng/director.h"
#include "eng/log.h"
#include "eng/node.h"

namespace eng {

namespace {
constexpr double kTolerance = 1e-6;
}

Scheduler& Scheduler::instance() {
    static Scheduler scheduler;
    return scheduler;
}

// Time counts from the frame after both scheduling and entering or resuming: a timer set in frame
// 7 on a long-running node first advances in frame 8.
bool Scheduler::counts(const Node* node, uint64_t scheduledFrame, uint64_t frame) {
    return node->isRunning() && !node->isPaused() && frame > scheduledFrame &&
           frame > node->activeSinceFrame();
}

void Scheduler::schedule(Node* node, const std::string& key, Fn fn, double interval, uint32_t times,
                         double firstDelay) {
    ENG_ASSERT(node != nullptr, "schedule: null node for key %s", key.c_str());
    ENG_ASSERT(fn != nullptr, "schedule: empty callback for key %s", key.c_str());
    if (times == 0) {
        unschedule(node, key);
        return;
    }
    // A negative first delay means one full interval.
    const double delay = firstDelay < 0 ? interval : firstDelay;
    const uint64_t frame = Director::instance().frameIndex();
    auto found = index_.find({node, key});
    // An existing key is restarted in place and keeps its position in the list. The new generation
    // tells a running update that this is no longer the timer it fired.
    if (found != index_.end()) {
        Timer& t = *found->second;
        t.fn = std::make_shared<Fn>(std::move(fn));
        t.interval = interval;
        t.delay = delay;
        t.remaining = times;
        t.elapsed = 0;
        t.sinceFire = 0;
        t.scheduledFrame = frame;
        t.generation = ++generation_;
        return;
    }
    timers_.push_back(Timer{node, key, std::make_shared<Fn>(std::move(fn)), interval, delay, times, 0, 0,
                            frame, ++generation_, true});
    index_[{node, key}] = std::prev(timers_.end());
}

void Scheduler::kill(TimerList::iterator it) {
    // The index entry goes at once, so the key can be scheduled anew while the dead timer still
    // waits for purge.
    index_.erase({it->node, it->key});
    if (updating_) {
        it->alive = false;
    } else {
        timers_.erase(it);
    }
}

void Scheduler::unschedule(Node* node, const std::string& key) {
    auto found = index_.find({node, key});
    if (found != index_.end()) kill(found->second);
}

void Scheduler::unscheduleAll(Node* node) {
    auto it = index_.lower_bound({node, std::string()});
    while (it != index_.end() && it->first.first == node) {
        // Steps on before kill erases this index entry and invalidates its iterator.
        auto timer = (it++)->second;
        kill(timer);
    }
    unscheduleUpdate(node);
}

bool Scheduler::isScheduled(const Node* node, const std::string& key) const {
    return index_.count({node, key}) != 0;
}

std::vector<std::string> Scheduler::scheduledKeys(const Node* node) const {
    std::vector<std::string> keys;
    for (const Timer& t : timers_) {
        if (t.alive && t.node == node) keys.push_back(t.key);
    }
    return keys;
}

void Scheduler::scheduleUpdate(Node* node) {
    for (const Update& u : updates_) {
        if (u.alive && u.node == node) return;
    }
    updates_.push_back({node, Director::instance().frameIndex(), true});
}

void Scheduler::unscheduleUpdate(Node* node) {
    for (Update& u : updates_) {
        if (u.node == node) u.alive = false;
    }
    if (!updating_) purge();
}

void Scheduler::purge() {
    std::erase_if(updates_, [](const Update& u) { return !u.alive; });
    for (auto it = timers_.begin(); it != timers_.end();) {
        it = it->alive ? std::next(it) : timers_.erase(it);
    }
}

void Scheduler::update(double dt) {
    const uint64_t frame = Director::instance().frameIndex();
    updating_ = true;
    // Updates and timers added during the phase wait for the next frame.
    const std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        // A copy, because a callback may grow updates_ and move its storage.
        const Update u = updates_[i];
        if (u.alive && counts(u.node, u.scheduledFrame, frame)) u.node->update(static_cast<float>(dt));
    }
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        Timer& t = *it;
        if (!t.alive || !counts(t.node, t.scheduledFrame, frame)) continue;
        t.elapsed += dt;
        t.sinceFire += dt;
        // At most one call per frame, with the overshoot kept. With first delay 0.5, interval 1
        // and steps of 0.3, the timer fires at 0.6 with argument 0.6 and keeps 0.1. Three steps
        // later elapsed reaches 1.0 and it fires with 0.9. The tolerance absorbs rounding in such
        // sums.
        if (t.elapsed < t.delay - kTolerance) continue;
        const float arg = static_cast<float>(t.sinceFire);
        const uint64_t generation = t.generation;
        t.elapsed -= t.delay;
        t.delay = t.interval;
        t.sinceFire = 0;
        if (t.remaining != kForever) --t.remaining;
        // The callback may unschedule or re-arm its own key: keep the function alive meanwhile.
        const std::shared_ptr<Fn> fn = t.fn;
        (*fn)(arg);
        if (t.alive && t.generation == generation && t.remaining == 0) kill(it);
    }
    updating_ = false;
    purge();
}

void Scheduler::reset() {
    timers_.clear();
    index_.clear();
    updates_.clear();
    updating_ = false;
}

}  // namespace eng
