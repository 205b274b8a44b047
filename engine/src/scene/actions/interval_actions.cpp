/*
 * Animates a node's position, scale, rotation or opacity over a duration. Starting an action
 * records the node's current value, and update computes the new value from that record and the
 * progress t, so frames of uneven length leave no accumulated error. The To classes aim at a fixed
 * end value and reverse to a plain copy, while the By classes add a delta and reverse by negating
 * it. An easing can push t outside 0..1, and the formulas then extrapolate past the start or end
 * value.
 */
#include <cmath>

#include "eng/actions.h"
#include "eng/node.h"

namespace eng {

namespace {

float lerp(float from, float to, double t) {
    // Works in double and rounds to float once, at the end.
    return static_cast<float>(from + (double(to) - from) * t);
}

Vec2 lerp(Vec2 from, Vec2 to, double t) {
    return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
}

Vec2 offset(Vec2 from, Vec2 delta, double t) {
    return {static_cast<float>(from.x + double(delta.x) * t),
            static_cast<float>(from.y + double(delta.y) * t)};
}

}  // namespace

// ---- Delay ----

Delay* Delay::create(double duration) {
    return make<Delay>(duration);
}
Delay* Delay::clone() const {
    return create(duration_);
}
Delay* Delay::reverse() const {
    return clone();
}

// ---- MoveTo / MoveBy ----

MoveTo* MoveTo::create(double duration, Vec2 position) {
    return make<MoveTo>(duration, position);
}

bool MoveTo::init(double duration, Vec2 position) {
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Read at start and not at creation, so a move that follows another in a sequence begins where
    // that one left the node.
    start_ = target->position();
}

void MoveTo::update(double t) {
    target_->setPosition(lerp(start_, end_, t));
}
MoveTo* MoveTo::clone() const {
    // start_ is not copied, because the clone reads its own when it starts.
    return create(duration_, end_);
}
MoveTo* MoveTo::reverse() const {
    return clone();
}

MoveBy* MoveBy::create(double duration, Vec2 delta) {
    return make<MoveBy>(duration, delta);
}

bool MoveBy::init(double duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->position();
}

void MoveBy::update(double t) {
    // Sets the position outright from start_ and does not add to the current one. Two MoveBy
    // actions running on one node therefore do not add up; the later update wins.
    target_->setPosition(offset(start_, delta_, t));
}
MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}
MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

// ---- JumpBy ----

JumpBy* JumpBy::create(double duration, Vec2 delta, float height, int jumps) {
    return make<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(double duration, Vec2 delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->position();
}

void JumpBy::update(double t) {
    // q is the progress within the current hop. With 2 jumps, t = 0.25 gives q = 0.5, the top of
    // the first hop, and t = 1 gives q = 0, so the node lands exactly on start_ + delta_.
    double q = std::fmod(t * jumps_, 1.0);
    // fmod keeps the sign of its first argument, so a negative t from an easing needs shifting
    // into 0..1: -0.2 becomes 0.8.
    if (q < 0) q += 1.0;
    Vec2 p = offset(start_, delta_, t);
    // 4q(1 - q) is a parabola that is 0 at both ends of a hop and 1 in its middle, so height_ is
    // the peak above the straight path.
    p.y = static_cast<float>(double(p.y) + double(height_) * 4.0 * q * (1.0 - q));
    target_->setPosition(p);
}

JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}
JumpBy* JumpBy::reverse() const {
    // Only the travel is negated; the arc keeps its height and number of hops.
    return create(duration_, -delta_, height_, jumps_);
}

// ---- ScaleTo ----

ScaleTo* ScaleTo::create(double duration, float scale) {
    // One factor serves both axes, so the rest of the class handles only the two-axis case.
    return make<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(double duration, float scaleX, float scaleY) {
    return make<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(double duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(double t) {
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}
ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}
ScaleTo* ScaleTo::reverse() const {
    return clone();
}

// ---- RotateTo / RotateBy ----

RotateTo* RotateTo::create(double duration, float degrees) {
    return make<RotateTo>(duration, degrees);
}

bool RotateTo::init(double duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->rotation();
}

void RotateTo::update(double t) {
    // Interpolates the plain numbers and does not look for the shorter way round: from 350 to 10
    // the halfway value is 180.
    target_->setRotation(lerp(start_, end_, t));
}
RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}
RotateTo* RotateTo::reverse() const {
    return clone();
}

RotateBy* RotateBy::create(double duration, float degrees) {
    return make<RotateBy>(duration, degrees);
}

bool RotateBy::init(double duration, float degrees) {
    delta_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->rotation();
}

void RotateBy::update(double t) {
    // The angle is not wrapped, so a delta above 360 makes full turns: from 30 with a delta of
    // 720, t = 0.5 gives 390.
    target_->setRotation(static_cast<float>(double(start_) + double(delta_) * t));
}

RotateBy* RotateBy::clone() const {
    return create(duration_, delta_);
}
RotateBy* RotateBy::reverse() const {
    return create(duration_, -delta_);
}

// ---- FadeTo / FadeIn / FadeOut ----

FadeTo* FadeTo::create(double duration, int opacity) {
    return make<FadeTo>(duration, opacity);
}

bool FadeTo::init(double duration, int opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->opacity();
}

void FadeTo::update(double t) {
    // Rounds to the nearest integer, halves away from zero: from 0 to 255, t = 0.5 gives 127.5 and
    // sets 128. Truncating would make the fade lag by up to one level.
    target_->setOpacity(static_cast<int>(std::lround(start_ + double(end_ - start_) * t)));
}

FadeTo* FadeTo::clone() const {
    return create(duration_, end_);
}
FadeTo* FadeTo::reverse() const {
    return clone();
}

FadeIn* FadeIn::create(double duration) {
    return make<FadeIn>(duration);
}
FadeIn* FadeIn::clone() const {
    return create(duration_);
}
// The reverse fades in again; it does not become a FadeOut.
FadeIn* FadeIn::reverse() const {
    return clone();
}

FadeOut* FadeOut::create(double duration) {
    return make<FadeOut>(duration);
}
FadeOut* FadeOut::clone() const {
    return create(duration_);
}
FadeOut* FadeOut::reverse() const {
    return clone();
}

}  // namespace eng
