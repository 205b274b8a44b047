/*
 * Keeps children in an inner container, clipped to the window, and scrolls by moving that
 * container along one axis between low() and 0. Touches arrive directly or through onChildTouch(),
 * which leaves a touch with the child until it has travelled far enough. Both routes lead to
 * beginDrag(), dragBy() and endDrag(); a release may start a glide or a spring back from past an
 * end, and update() steps these. Position changes go through moveContainer(), which sends the
 * events. Listeners may start another motion from there, so motion_ is settled before they run.
 */
#include "eng/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "eng/clipping_node.h"
#include "eng/director.h"
#include "eng/renderer.h"

namespace eng {

namespace {
constexpr double kTimeEpsilon = 1e-6;

// Drags past an end move the container half as far as the finger. `stretch` maps the finger's
// travel to the container position, `unstretch` the other way, so the halving starts exactly at
// the end whichever way the drag goes.
float stretch(float finger, float low) {
    if (finger < low) return low + (finger - low) / 2;
    if (finger > 0) return finger / 2;
    return finger;
}
float unstretch(float position, float low) {
    // Undoes stretch(): with low at -100, a finger at -140 puts the container at -120, and -120
    // leads back to -140.
    if (position < low) return low + (position - low) * 2;
    if (position > 0) return position * 2;
    return position;
}
// The window as a solid rectangle: the clipping mask of the container.
class WindowMask : public Node {
  public:
    const char* className() const override { return "WindowMask"; }
    void draw(DrawContext& ctx, const Affine& nodeToWorld) override {
        const Size s = contentSize();
        ctx.drawQuad(nullptr, Rect(0, 0, s.width, s.height), s, nodeToWorld, Color4B{}, BlendFunc::normal());
    }
};
}  // namespace

const char* scrollEventName(ScrollEvent event) {
    switch (event) {
        case ScrollEvent::ScrollToTop:
            return "scroll-to-top";
        case ScrollEvent::ScrollToBottom:
            return "scroll-to-bottom";
        case ScrollEvent::ScrollToLeft:
            return "scroll-to-left";
        case ScrollEvent::ScrollToRight:
            return "scroll-to-right";
        case ScrollEvent::Scrolling:
            return "scrolling";
        case ScrollEvent::BounceTop:
            return "bounce-top";
        case ScrollEvent::BounceBottom:
            return "bounce-bottom";
        case ScrollEvent::BounceLeft:
            return "bounce-left";
        case ScrollEvent::BounceRight:
            return "bounce-right";
        case ScrollEvent::ContainerMoved:
            return "container-moved";
        case ScrollEvent::ScrollingBegan:
            return "scrolling-began";
        case ScrollEvent::ScrollingEnded:
            return "scrolling-ended";
        case ScrollEvent::AutoscrollEnded:
            return "autoscroll-ended";
    }
    return "?";
}

bool ScrollView::init() {
    if (!Widget::init()) return false;
    windowMask_ = make<WindowMask>();
    ClippingNode* clip = ClippingNode::create(windowMask_);
    // The base version is named because ScrollView::addChild() would hand the clip to inner_,
    // which is not set yet.
    Node::addChild(clip);
    Node* inner = Node::create();
    inner->setAnchorPoint(Vec2(0, 0));
    clip->addChild(inner);
    inner_ = inner;
    windowMask_->setContentSize(contentSize());
    return true;
}

void ScrollView::onEnter() {
    Widget::onEnter();
    scheduleUpdate();
}

// --- geometry ---

void ScrollView::setDirection(Direction direction) {
    // velocity_ and tween_ hold plain numbers along the current axis and would be applied to the
    // other one after the switch.
    stopMotion();
    direction_ = direction;
}

void ScrollView::setContentSize(Size size) {
    Widget::setContentSize(size);
    if (!inner_) return;
    windowMask_->setContentSize(size);
    resetToStart();
}

void ScrollView::setInnerContainerSize(Size size) {
    inner_->setContentSize(size);
    resetToStart();
}

Size ScrollView::innerContainerSize() const {
    return inner_->contentSize();
}

void ScrollView::resetToStart() {
    stopMotion();
    // Aligns the top edges, with y pointing up: a window 300 high and a container of 1000 give y =
    // -700, while a container of 100 gives 200 and hangs from the top.
    moveContainer(Vec2(0, contentSize().height - innerContainerSize().height), Cause::Set);
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    moveContainer(position, Cause::Set);
}

Vec2 ScrollView::innerContainerPosition() const {
    return inner_->position();
}

bool ScrollView::scrollsVertically() const {
    return direction_ == Direction::Vertical && innerContainerSize().height > contentSize().height;
}

bool ScrollView::scrollsHorizontally() const {
    return direction_ == Direction::Horizontal && innerContainerSize().width > contentSize().width;
}

bool ScrollView::scrollsOnAxis() const {
    return direction_ == Direction::Vertical ? scrollsVertically() : scrollsHorizontally();
}

// Window 300 and container 1000 give -700. The cap at 0 covers a container smaller than the window
// and keeps the result a valid lower bound for std::clamp().
float ScrollView::low() const {
    const Size view = contentSize(), inner = innerContainerSize();
    const float span =
        direction_ == Direction::Vertical ? view.height - inner.height : view.width - inner.width;
    return std::min(span, 0.0f);
}

float ScrollView::axisPosition() const {
    const Vec2 p = inner_->position();
    return direction_ == Direction::Vertical ? p.y : p.x;
}

Vec2 ScrollView::withAxisPosition(float p) const {
    const Vec2 current = inner_->position();
    return direction_ == Direction::Vertical ? Vec2(current.x, p) : Vec2(p, current.y);
}

float ScrollView::axisDelta(const Touch* touch) const {
    // Both points are converted before subtracting, so the step is in the view's own units even
    // when the view is scaled or rotated.
    const Vec2 d = convertToNodeSpace(touch->location()) - convertToNodeSpace(touch->previousLocation());
    const float along = direction_ == Direction::Vertical ? d.y : d.x;
    // A NaN or infinite step counts as no movement; added to the position it would stay there.
    return std::isfinite(along) ? along : 0.0f;
}

bool ScrollView::windowContains(Vec2 world) const {
    const Size size = contentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(world));
}

float ScrollView::scrolledPercentVertical() const {
    if (!scrollsVertically()) return 0;
    const float minY = contentSize().height - innerContainerSize().height;
    // With minY at -700, y = -700 is the top and gives 0, -350 gives 50 and 0 gives 100. Past an
    // end the result leaves that range. The check above keeps the divisor below zero.
    return 100 * (1 - inner_->positionY() / minY);
}

float ScrollView::scrolledPercentHorizontal() const {
    if (!scrollsHorizontally()) return 0;
    const float minX = contentSize().width - innerContainerSize().width;
    return 100 * inner_->positionX() / minX;
}

// --- children ---

void ScrollView::addChild(Node* child) {
    // Children go to the container, so they move with it and are clipped; removal and lookup must
    // use it too.
    inner_->addChild(child);
}

void ScrollView::addChild(Node* child, int localZ) {
    inner_->addChild(child, localZ);
}

void ScrollView::addChild(Node* child, int localZ, int tag) {
    inner_->addChild(child, localZ, tag);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    inner_->removeChild(child, cleanup);
}

void ScrollView::removeAllChildren(bool cleanup) {
    inner_->removeAllChildren(cleanup);
}

Node* ScrollView::childByTag(int tag) const {
    return inner_->childByTag(tag);
}

Node* ScrollView::childByName(std::string_view name) const {
    return inner_->childByName(name);
}

// --- events ---

void ScrollView::notify(ScrollEvent event) {
    if (!callback_) return;
    RefPtr<ScrollView> keep(this);
    EventCallback callback = callback_;
    callback(this, event);
}

void ScrollView::moveContainer(Vec2 position, Cause cause) {
    const Vec2 old = inner_->position();
    if (position == old) return;
    const float before = axisPosition();
    inner_->setPosition(position);
    const float after = axisPosition();
    const bool vertical = direction_ == Direction::Vertical;
    // Taken before the first notify(), as a listener may resize or turn the view while events are
    // still going out.
    const float lowEnd = low();

    notify(ScrollEvent::ContainerMoved);
    if (cause == Cause::Drag || cause == Cause::Glide) notify(ScrollEvent::Scrolling);
    if (cause == Cause::Spring) {
        // The spring's target was copied from low() or is 0, so an exact comparison tells the ends
        // apart.
        const bool toLow = tween_.to == lowEnd;
        notify(vertical ? (toLow ? ScrollEvent::BounceTop : ScrollEvent::BounceBottom)
                        : (toLow ? ScrollEvent::BounceRight : ScrollEvent::BounceLeft));
        return;
    }
    // Positions set from outside report the move only.
    if (cause == Cause::Set || !scrollsOnAxis()) return;
    // Reports arrival only: with lowEnd at -700, -690 to -705 sends the event, but -705 to -710
    // and the way back do not.
    if (before > lowEnd && after <= lowEnd)
        notify(vertical ? ScrollEvent::ScrollToTop : ScrollEvent::ScrollToRight);
    if (before < 0 && after >= 0) notify(vertical ? ScrollEvent::ScrollToBottom : ScrollEvent::ScrollToLeft);
}

// --- touches ---

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!hitTest(touch->location())) return false;
    // A child widget that lets touches through has already reported this one.
    if (touch == childTouch_.get()) return false;
    // The newest finger steers; an older one whose end never came (input switched off) cannot
    // leave the view stuck.
    beginDrag(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    // stopMotion() clears dragTouch_, so once a scroll call or a newer finger has interrupted a
    // drag, the old finger's moves and end are ignored.
    if (touch == dragTouch_.get()) dragBy(axisDelta(touch));
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch == dragTouch_.get()) endDrag(false);
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (touch == dragTouch_.get()) endDrag(true);
}

// Returns true when the view owns the touch, which is the child's signal to drop its own handling.
bool ScrollView::onChildTouch(TouchPhase phase, Touch* touch) {
    RefPtr<ScrollView> keep(this);
    switch (phase) {
        case TouchPhase::Began:
            stopMotion();
            childTouch_ = touch;
            childTouchOwned_ = false;
            return false;
        case TouchPhase::Moved: {
            if (touch != childTouch_.get()) return false;
            // Ownership outlasts the drag: if another finger has taken over, the child still does
            // not get this touch back.
            if (childTouchOwned_) {
                if (touch == dragTouch_.get()) dragBy(axisDelta(touch));
                return true;
            }
            const Vec2 travel = touch->location() - touch->startLocation();
            const float along = direction_ == Direction::Vertical ? travel.y : travel.x;
            // Travel counts from where the touch began, so slow drags add up. The negated test
            // also turns away NaN.
            if (!(std::fabs(along) > kTakeOverDistance)) return false;
            childTouchOwned_ = true;
            beginDrag(touch);
            // Only the latest step is applied, so the container does not jump by the whole travel
            // so far.
            dragBy(axisDelta(touch));
            return true;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            if (touch != childTouch_.get()) return false;
            const bool owned = childTouchOwned_;
            childTouch_.reset();
            childTouchOwned_ = false;
            if (owned && touch == dragTouch_.get()) endDrag(phase == TouchPhase::Cancelled);
            return owned;
        }
    }
    return false;
}

// --- motion ---

void ScrollView::stopMotion() {
    motion_ = Motion::None;
    velocity_ = 0;
    dragTouch_.reset();
    dragMoved_ = false;
}

void ScrollView::beginDrag(Touch* touch) {
    stopMotion();
    motion_ = Motion::Drag;
    dragTouch_ = touch;
    samples_.clear();
    dragStartTime_ = Director::instance().time();
}

void ScrollView::dragBy(float delta) {
    const double now = Director::instance().time();
    // Recorded even when the container cannot follow, as the release speed is measured from the
    // finger's steps.
    samples_.push_back({now, delta});
    while (!samples_.empty() && samples_.front().time < now - 2 * kVelocityWindow) samples_.pop_front();
    if (!scrollsOnAxis()) return;
    const float p = axisPosition(), lowEnd = low();
    // Bouncing adds the step in finger space: with lowEnd at -100, p = -90 and delta = -30, the
    // finger reaches -120 and the container -110. Without bounce it stops at -100.
    const float next =
        bounce_ ? stretch(unstretch(p, lowEnd) + delta, lowEnd) : std::clamp(p + delta, lowEnd, 0.0f);
    if (next == p) return;
    if (!dragMoved_) {
        dragMoved_ = true;
        notify(ScrollEvent::ScrollingBegan);
    }
    moveContainer(withAxisPosition(next), Cause::Drag);
}

// Sums the finger's steps inside the window and divides by the time since the drag began, capped
// at the window length. A drag begun 0.05 s ago, within the window, with steps adding up to 20
// gives 400 units per second.
float ScrollView::releaseVelocity() const {
    const double now = Director::instance().time();
    const double windowStart = now - kVelocityWindow - 1e-9;
    double sum = 0;
    double from = dragStartTime_;
    bool any = false;
    for (const Sample& s : samples_) {
        if (s.time < windowStart) {
            from = s.time;
            continue;
        }
        sum += s.delta;
        any = true;
    }
    // No recent step means the finger was resting, so letting go starts no glide.
    if (!any) return 0;
    double span = now - std::max(from, now - kVelocityWindow);
    // A press and release in one frame has no span to divide by; one frame's length is used
    // instead.
    if (span <= kTimeEpsilon) span = Director::instance().animationInterval();
    return static_cast<float>(sum / span);
}

void ScrollView::endDrag(bool cancelled) {
    const float v = cancelled ? 0 : releaseVelocity();
    // Saved first because stopMotion() clears it; ScrollingEnded is sent only to match an earlier
    // ScrollingBegan.
    const bool moved = dragMoved_;
    stopMotion();
    if (moved) notify(ScrollEvent::ScrollingEnded);
    if (motion_ != Motion::None) return;  // the listener started something else
    // A moving finger leads to a glide even past an end; glide() starts the spring once it has
    // stopped.
    if (scrollsOnAxis() && v != 0) {
        motion_ = Motion::Glide;
        velocity_ = v;
        motionFrame_ = Director::instance().frameIndex();
        return;
    }
    startSpringBackIfPastEnd();
}

void ScrollView::startSpringBackIfPastEnd() {
    // A container no larger than the window has no ends to spring back to: it stays put.
    if (!scrollsOnAxis()) return;
    const float p = axisPosition(), lowEnd = low();
    float target;
    if (p < lowEnd) {
        target = lowEnd;
    } else if (p > 0) {
        target = 0;
    } else {
        return;
    }
    motion_ = Motion::Spring;
    tween_ = {p, target, kSpringBackTime, 0, true};
    motionFrame_ = Director::instance().frameIndex();
}

// Stops any motion even when there is nothing to scroll; in that case no event follows.
void ScrollView::scrollAxisTo(float target, float time, bool attenuated) {
    stopMotion();
    if (!scrollsOnAxis()) return;
    // Without a duration the move happens at once, and AutoscrollEnded is sent even if the
    // container was already there.
    if (time <= 0) {
        moveContainer(withAxisPosition(target), Cause::AutoScroll);
        notify(ScrollEvent::AutoscrollEnded);
        return;
    }
    motion_ = Motion::AutoScroll;
    tween_ = {axisPosition(), target, time, 0, attenuated};
    motionFrame_ = Director::instance().frameIndex();
}

// The top of the content shows at low() and its bottom at 0; horizontally, left is 0 and right is
// low(). A call for the other axis is ignored.
void ScrollView::scrollToTop(float time, bool attenuated) {
    if (direction_ == Direction::Vertical) scrollAxisTo(low(), time, attenuated);
}

void ScrollView::scrollToBottom(float time, bool attenuated) {
    if (direction_ == Direction::Vertical) scrollAxisTo(0, time, attenuated);
}

void ScrollView::scrollToLeft(float time, bool attenuated) {
    if (direction_ == Direction::Horizontal) scrollAxisTo(0, time, attenuated);
}

void ScrollView::scrollToRight(float time, bool attenuated) {
    if (direction_ == Direction::Horizontal) scrollAxisTo(low(), time, attenuated);
}

void ScrollView::jumpToTop() {
    scrollToTop(0, false);
}

void ScrollView::jumpToBottom() {
    scrollToBottom(0, false);
}

void ScrollView::jumpToLeft() {
    scrollToLeft(0, false);
}

void ScrollView::jumpToRight() {
    scrollToRight(0, false);
}

void ScrollView::update(float dt) {
    if (motion_ == Motion::None || motion_ == Motion::Drag) return;
    // A motion started in this frame counts from the next one.
    if (Director::instance().frameIndex() == motionFrame_) return;
    switch (motion_) {
        case Motion::Glide:
            glide(dt);
            break;
        case Motion::Spring:
            stepTween(dt, Cause::Spring);
            break;
        case Motion::AutoScroll:
            stepTween(dt, Cause::AutoScroll);
            break;
        case Motion::None:
        case Motion::Drag:
            break;
    }
}

void ScrollView::glide(double dt) {
    const float p = axisPosition(), lowEnd = low();
    const bool pastEnd = p < lowEnd || p > 0;
    const double decel = pastEnd ? kDecelerationPastEnd : kDeceleration;
    const double speed = std::fabs(velocity_);
    const double sign = velocity_ < 0 ? -1 : 1;
    // At speed 100 and deceleration 500, dt = 0.1 leaves 50 and travels 75 * 0.1 = 7.5. With dt =
    // 0.3 the speed reaches 0 after 10000 / 1000 = 10 units.
    double after = std::max(0.0, speed - decel * dt);
    // Exact travel of a linear slow-down, also when it stops inside this frame.
    const double travel = after > 0 ? (speed + after) / 2 * dt : speed * speed / (2 * decel);
    float next = static_cast<float>(p + sign * travel);
    if (!bounce_ && (next < lowEnd || next > 0)) {
        next = std::clamp(next, lowEnd, 0.0f);
        after = 0;
    }
    velocity_ = static_cast<float>(sign * after);
    // Cleared before the move so that a motion started by a listener survives; the check after the
    // move then skips the spring.
    if (after == 0) motion_ = Motion::None;
    moveContainer(withAxisPosition(next), Cause::Glide);
    if (after == 0 && motion_ == Motion::None) startSpringBackIfPastEnd();
}

void ScrollView::stepTween(double dt, Cause cause) {
    tween_.elapsed += dt;
    // The last step uses tween_.to itself, so rounding cannot leave the container short of the end
    // and the arrival test in moveContainer() holds.
    const bool done = tween_.elapsed >= tween_.duration - kTimeEpsilon;
    const double t = done ? 1 : tween_.elapsed / tween_.duration;
    // Easing out covers ground early: halfway in time, 1 - 0.5 * 0.5 = 0.75 of the way is done.
    const double f = tween_.easeOut ? 1 - (1 - t) * (1 - t) : t;
    const float next = done ? tween_.to : static_cast<float>(tween_.from + (tween_.to - tween_.from) * f);
    if (done) motion_ = Motion::None;
    moveContainer(withAxisPosition(next), cause);
    if (done && cause == Cause::AutoScroll) notify(ScrollEvent::AutoscrollEnded);
}

}  // namespace eng
