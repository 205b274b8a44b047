#pragma once

#include <deque>
#include <functional>

#include "eng/widget.h"

namespace eng {

// What a scroll view reports to its listener. The listener is called at once, after the container
// position is set, on every change of that position.
enum class ScrollEvent {
    ScrollToTop,
    ScrollToBottom,
    ScrollToLeft,
    ScrollToRight,
    Scrolling,
    BounceTop,
    BounceBottom,
    BounceLeft,
    BounceRight,
    ContainerMoved,
    ScrollingBegan,
    ScrollingEnded,
    AutoscrollEnded,
};
const char* scrollEventName(ScrollEvent event);

// A window (its content size) onto a larger inner container that the player drags along one axis.
// The inner container has anchor (0, 0); its position is its bottom-left corner in the view's own
// space. Children added to the view go into the container, in its coordinates. Content outside the
// window is clipped and cannot be touched.
//
// Vertically, the top end of the content is in view at innerY = viewH - innerH and the bottom end
// at innerY = 0; horizontally the left end at innerX = 0 and the right end at innerX = viewW - innerW.
// A new view shows its top end (vertical) or left end (horizontal).
//
// A touch that begins in the window on no child widget drags the container. One that begins on a
// child button stays the button's until it has moved more than 10 design units along the axis; then
// the view takes it over (the button gets Canceled) and drags. Past an end (bounce on) the drag
// moves the container half as far; on release it keeps the finger's speed of the last 0.1 s, which
// falls by 2000 units/s² (20000 past an end); stopped past an end it springs back in 0.3 s.
class ScrollView : public Widget {
  public:
    enum class Direction { Vertical, Horizontal };
    using EventCallback = std::function<void(Ref* sender, ScrollEvent event)>;

    static constexpr float kTakeOverDistance = 10;
    static constexpr float kDeceleration = 2000;
    static constexpr float kDecelerationPastEnd = 20000;
    static constexpr float kSpringBackTime = 0.3f;
    static constexpr float kVelocityWindow = 0.1f;

    ENG_CREATE(ScrollView)
    const char* className() const override { return "ScrollView"; }
    bool init() override;

    void setDirection(Direction direction);
    Direction direction() const { return direction_; }
    // The visible window; the container then shows its start end again.
    void setContentSize(Size size) override;
    void setInnerContainerSize(Size size);
    Size innerContainerSize() const;
    Node* innerContainer() const { return inner_; }
    // Moves the container as given (no clamping).
    void setInnerContainerPosition(Vec2 position);
    Vec2 innerContainerPosition() const;
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    // The view draws no bar of its own; the flag is kept for callers that switch it off.
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void addEventListener(EventCallback callback) { callback_ = std::move(callback); }

    // Glides to an end in `time` seconds: evenly, or slowing down when attenuated. A drag stops it.
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();

    // 0 with the top end in view, 100 with the bottom end; beyond both while bouncing. 0 when the
    // view does not scroll vertically.
    float scrolledPercentVertical() const;
    // 0 with the left end in view, 100 with the right end.
    float scrolledPercentHorizontal() const;
    // Dragged by a finger, gliding, springing back or scrolling to an end.
    bool isMoving() const { return motion_ != Motion::None; }

    // Children go into the inner container.
    void addChild(Node* child);
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* childByTag(int tag) const;
    Node* childByName(std::string_view name) const;

    // A child widget reports every phase of a touch it claimed. Answers true once the view owns the
    // touch: the widget must then treat it as cancelled and pass the rest on here.
    bool onChildTouch(TouchPhase phase, Touch* touch);

    // True when `world` (design units) lies in the visible window.
    bool windowContains(Vec2 world) const;

    void onEnter() override;
    void update(float dt) override;

  protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

  private:
    enum class Motion { None, Drag, Glide, Spring, AutoScroll };
    enum class Cause { Set, Drag, Glide, Spring, AutoScroll };
    struct Sample {
        double time;
        float delta;
    };
    struct Tween {
        float from = 0, to = 0;
        double duration = 0, elapsed = 0;
        bool easeOut = false;
    };

    bool scrollsVertically() const;
    bool scrollsHorizontally() const;
    bool scrollsOnAxis() const;
    // Bounds of the container position along the scroll axis: [low, high] with high = 0.
    float low() const;
    float axisPosition() const;
    Vec2 withAxisPosition(float p) const;
    // Finger delta of a touch along the axis, in the view's own space.
    float axisDelta(const Touch* touch) const;

    void resetToStart();
    void moveContainer(Vec2 position, Cause cause);
    void notify(ScrollEvent event);
    void stopMotion();
    void beginDrag(Touch* touch);
    void dragBy(float delta);
    void endDrag(bool cancelled);
    float releaseVelocity() const;
    void startSpringBackIfPastEnd();
    void scrollAxisTo(float target, float time, bool attenuated);
    void glide(double dt);
    void stepTween(double dt, Cause cause);

    // The container sits in a clipping node whose mask is this window-sized node.
    Node* windowMask_ = nullptr;
    Node* inner_ = nullptr;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = false;
    bool scrollBar_ = true;
    EventCallback callback_;

    Motion motion_ = Motion::None;
    uint64_t motionFrame_ = 0;  // frame in which the current motion started
    RefPtr<Touch> dragTouch_;
    bool dragMoved_ = false;
    std::deque<Sample> samples_;
    double dragStartTime_ = 0;
    float velocity_ = 0;
    Tween tween_;
    // The touch a child widget claimed, and whether the view has taken it over.
    RefPtr<Touch> childTouch_;
    bool childTouchOwned_ = false;
};

}  // namespace eng
