/*
 * Two timed actions that derive what their target shows from a progress value t, with 1 as the
 * end. One steps a sprite through a list of texture files, the other moves a progress timer's
 * percentage. Both read the starting state in startWithTarget, so that has to run before update,
 * and both leave a target of another node type unchanged.
 */
#include "eng/render_actions.h"

#include <algorithm>
#include <cmath>

#include "eng/log.h"
#include "eng/progress_timer.h"
#include "eng/sprite.h"

namespace eng {

FrameAnimation* FrameAnimation::create(std::vector<std::string> files, double delayPerFrame, uint32_t loops,
                                       bool restore) {
    return make<FrameAnimation>(std::move(files), delayPerFrame, loops, restore);
}

bool FrameAnimation::init(std::vector<std::string> files, double delayPerFrame, uint32_t loops,
                          bool restore) {
    ENG_ASSERT(!files.empty(), "frame animation without frames");
    ENG_ASSERT(delayPerFrame >= 0 && std::isfinite(delayPerFrame), "frame animation delay %f", delayPerFrame);
    files_ = std::move(files);
    delay_ = delayPerFrame;
    // Zero loops count as one, so the duration covers at least one pass.
    loops_ = std::max<uint32_t>(1, loops);
    restore_ = restore;
    return initWithDuration(delay_ * double(files_.size()) * double(loops_));
}

void FrameAnimation::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // No index equals -1, so the first update sets a texture even for frame 0.
    shown_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    original_ = sprite ? sprite->texture() : nullptr;
}

void FrameAnimation::update(double t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    const std::size_t n = files_.size();
    std::size_t index;
    // At the end fmod could wrap round to frame 0, so the last frame is chosen directly. This
    // branch also avoids dividing by a zero delay.
    if (t >= 1.0 || delay_ <= 0) {
        index = n - 1;
    } else {
        // Elapsed time inside the current loop decides the frame.
        const double elapsed = t * duration();
        const double loopLength = delay_ * double(n);
        // Four files at 0.1 with two loops last 0.8; t = 0.625 gives elapsed 0.5 and inLoop 0.1,
        // so index 1. The epsilon keeps a time rounded just below a boundary from showing the
        // previous frame.
        const double inLoop = std::fmod(elapsed + kTimeEpsilon, loopLength);
        index = std::min(n - 1, std::size_t(inLoop / delay_));
    }
    if (int(index) != shown_) {
        shown_ = int(index);
        sprite->setTexture(files_[index]);
    }
}

void FrameAnimation::stop() {
    // A sprite without a texture at the start keeps the last frame, since original_ is null.
    if (restore_) {
        if (auto* sprite = dynamic_cast<Sprite*>(target_); sprite && original_)
            sprite->setTexture(original_.get());
    }
    original_.reset();
    IntervalAction::stop();
}

FrameAnimation* FrameAnimation::clone() const {
    return create(files_, delay_, loops_, restore_);
}

FrameAnimation* FrameAnimation::reverse() const {
    std::vector<std::string> r(files_.rbegin(), files_.rend());
    return create(std::move(r), delay_, loops_, restore_);
}

ProgressTo* ProgressTo::create(double duration, float percent) {
    return make<ProgressTo>(duration, percent);
}

bool ProgressTo::init(double duration, float percent) {
    to_ = percent;
    return initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    from_ = timer ? timer->percentage() : 0.0f;
}

void ProgressTo::update(double t) {
    // From 20 to 80, t = 0.25 gives 35. setPercentage clamps, so with a goal of 150 the timer is
    // full before t reaches 1.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_))
        timer->setPercentage(float(double(from_) + (double(to_) - double(from_)) * t));
}

ProgressTo* ProgressTo::clone() const {
    return create(duration(), to_);
}
ProgressTo* ProgressTo::reverse() const {
    return clone();
}

}  // namespace eng
