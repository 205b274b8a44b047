#include "eng/animation_state.h"

#include <algorithm>
#include <cmath>

#include "eng/skeleton_pose.h"

namespace eng {

namespace {

// Frame times are sums of rounded steps: a boundary counts as reached within this margin.
constexpr double kTimeEpsilon = 1e-6;

// The track time at which an entry completes: the end of its current loop iteration, or its end.
double completion(const AnimationState::Entry& e) {
    const double d = e.animation->duration;
    if (!e.loop) return std::max(d, e.time);
    if (d <= 0) return e.time;
    return d * (std::floor((e.time + kTimeEpsilon) / d) + 1);
}

}  // namespace

AnimationState::Track* AnimationState::track(int index, bool create) {
    if (index < 0 || index >= kMaxTracks) return nullptr;
    if (index >= int(tracks_.size())) {
        if (!create) return nullptr;
        tracks_.resize(std::size_t(index) + 1);
    }
    return &tracks_[std::size_t(index)];
}

const AnimationState::Track* AnimationState::track(int index) const {
    return index >= 0 && index < int(tracks_.size()) ? &tracks_[std::size_t(index)] : nullptr;
}

bool AnimationState::setAnimation(int index, const AnimationData* animation, bool loop) {
    Track* t = track(index, true);
    if (!t || !animation) return false;
    t->queue.clear();
    t->current = Entry{animation, loop, 0, 0};
    return true;
}

bool AnimationState::addAnimation(int index, const AnimationData* animation, bool loop, float delay) {
    Track* t = track(index, true);
    if (!t || !animation) return false;
    if (!t->current) {
        t->current = Entry{animation, loop, 0, 0};
        return true;
    }
    const Entry& last = t->queue.empty() ? *t->current : t->queue.back();
    const double startAt = delay > 0 ? double(delay) : std::max(0.0, completion(last) + delay);
    t->queue.push_back(Entry{animation, loop, startAt, 0});
    return true;
}

void AnimationState::clearTrack(int index) {
    if (Track* t = track(index, false)) *t = Track{};
}

void AnimationState::clearTracks() {
    tracks_.clear();
}

void AnimationState::update(double dt) {
    for (Track& t : tracks_) {
        if (!t.current) continue;
        t.current->time += dt;
        // The next entry takes over at its start time; the time past it carries over, so a queue
        // of short entries can pass several in one step.
        while (!t.queue.empty() && t.current->time >= t.queue.front().startAt - kTimeEpsilon) {
            const double carried = std::max(0.0, t.current->time - t.queue.front().startAt);
            t.current = t.queue.front();
            t.queue.pop_front();
            t.current->time = carried;
        }
    }
}

double AnimationState::animationTime(const Entry& e) {
    const double d = e.animation->duration;
    if (d <= 0) return 0;
    if (!e.loop) return std::min(e.time, d);
    const double t = std::fmod(e.time, d);
    // Exactly at a loop boundary (within rounding) the next iteration starts.
    return d - t < kTimeEpsilon ? 0 : t;
}

bool AnimationState::apply(Skeleton& skeleton) const {
    const bool any =
        std::any_of(tracks_.begin(), tracks_.end(), [](const Track& t) { return bool(t.current); });
    if (!any) return false;
    skeleton.setToSetupPose();
    for (const Track& t : tracks_) {
        if (t.current) skeleton.apply(*t.current->animation, float(animationTime(*t.current)));
    }
    return true;
}

const AnimationState::Entry* AnimationState::current(int index) const {
    const Track* t = track(index);
    return t && t->current ? &*t->current : nullptr;
}

std::vector<const AnimationState::Entry*> AnimationState::queued(int index) const {
    std::vector<const Entry*> out;
    if (const Track* t = track(index)) {
        for (const Entry& e : t->queue) out.push_back(&e);
    }
    return out;
}

}  // namespace eng
