/*
 * Gives a window-sized node that can listen to the keyboard. Enabling registers a listener that
 * forwards keys to onKeyPressed and onKeyReleased, which do nothing here; disabling removes and
 * drops it.
 */
#include "eng/layer.h"

#include "eng/director.h"

namespace eng {

Layer::Layer() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    anchorIsPivotOnly_ = true;
}

bool Layer::init() {
    setContentSize(Director::instance().winSize());
    return true;
}

void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == isKeyboardEnabled()) return;
    EventDispatcher& dispatcher = Director::instance().eventDispatcher();
    if (!enabled) {
        dispatcher.removeListener(keyListener_.get());
        keyListener_.reset();
        return;
    }
    keyListener_ = KeyListener::create();
    keyListener_->onPressed = [this](KeyCode code, Event* event) { onKeyPressed(code, event); };
    keyListener_->onReleased = [this](KeyCode code, Event* event) { onKeyReleased(code, event); };
    dispatcher.addListener(keyListener_.get(), this);
}

bool Layer::isKeyboardEnabled() const {
    // Registration is checked too, since the dispatcher can drop listeners, as Node::cleanup asks
    // it to.
    return keyListener_ && keyListener_->isRegistered();
}

void Layer::onKeyPressed(KeyCode, Event*) {}

void Layer::onKeyReleased(KeyCode, Event*) {}

}  // namespace eng
