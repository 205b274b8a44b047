/*
 * Gives a node a touch listener and routes its four callbacks to the onTouch methods, which Button
 * and ScrollView define for themselves. init() must create the listener before onEnter() can
 * register it. hitTest() and enclosingScrollView() walk up the parents, so their answers depend on
 * where the widget sits in the tree.
 */
#include "eng/widget.h"

#include "eng/director.h"
#include "eng/scroll_view.h"

namespace eng {

const char* touchEventName(TouchEvent event) {
    switch (event) {
        case TouchEvent::Began:
            return "began";
        case TouchEvent::Moved:
            return "moved";
        case TouchEvent::Ended:
            return "ended";
        case TouchEvent::Canceled:
            return "canceled";
    }
    return "?";
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    // The callbacks hold a bare this: a counted reference would tie widget and listener in a cycle
    // that frees neither.
    listener_->onBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener_->onCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    return true;
}

void Widget::onEnter() {
    Node::onEnter();
    // Cleanup drops the listener; a widget added to a tree again gets it back.
    if (!listener_->isRegistered()) Director::instance().eventDispatcher().addListener(listener_.get(), this);
}

void Widget::setSwallowTouches(bool swallow) {
    listener_->setSwallowTouches(swallow);
}

bool Widget::isSwallowingTouches() const {
    return listener_->swallowTouches();
}

bool Widget::hitTest(Vec2 world) const {
    if (!touchEnabled_) return false;
    // A hidden ancestor hides the widget too, so the whole chain must be visible.
    for (const Node* n = this; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    const Size size = contentSize();
    if (!Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(world))) return false;
    // With nested scroll views the point must lie in every window above, even where the widget's
    // own box contains it.
    for (const Node* n = parent(); n; n = n->parent()) {
        if (auto* view = dynamic_cast<const ScrollView*>(n); view && !view->windowContains(world))
            return false;
    }
    return true;
}

ScrollView* Widget::enclosingScrollView() const {
    // Starts at the parent, so a ScrollView does not find itself.
    for (Node* n = parent(); n; n = n->parent()) {
        if (auto* view = dynamic_cast<ScrollView*>(n)) return view;
    }
    return nullptr;
}

}  // namespace eng
