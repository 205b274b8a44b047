#pragma once

#include "eng/events.h"
#include "eng/node.h"

namespace eng {

class ScrollView;

// What a button reports to its handler about one touch.
enum class TouchEvent { Began = 0, Moved = 1, Ended = 2, Canceled = 3 };
const char* touchEventName(TouchEvent event);

// Base of the touchable widgets. Each widget owns one touch listener bound to itself, so it is
// served in scene-graph order like any other listener (children before their parents). Anchor
// (0.5, 0.5).
//
// A widget is hit by a touch when all of these hold:
//   - touch is enabled on it;
//   - it and every ancestor are visible;
//   - the touch point, in the widget's own space, lies in (0, 0, w, h), edges included (a zero
//     scale anywhere on the chain makes the conversion NaN, which hits nothing);
//   - inside every enclosing scroll view, the point lies in that view's visible window.
class Widget : public Node {
  public:
    const char* className() const override { return "Widget"; }

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // A touch the widget claims stops there (default) or also reaches the listeners behind it.
    void setSwallowTouches(bool swallow);
    bool isSwallowingTouches() const;

    // `world` in design units.
    bool hitTest(Vec2 world) const;
    // The nearest scroll view among the ancestors, or null.
    ScrollView* enclosingScrollView() const;

    void onEnter() override;

  protected:
    Widget() = default;
    bool init() override;

    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch* touch) = 0;
    virtual void onTouchEnded(Touch* touch) = 0;
    virtual void onTouchCancelled(Touch* touch) = 0;

  private:
    RefPtr<TouchListener> listener_;
    bool touchEnabled_ = true;
};

}  // namespace eng
