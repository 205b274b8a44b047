#pragma once

#include "eng/director.h"
#include "eng/events.h"

// Hands every touch on `layer` to its onTouchesBegan, onTouchesMoved and onTouchesEnded, giving it
// first to `keep` when one is named (a layer that stores the touch point for its handlers). Touches
// go on to the layers below. A cancelled touch ends like a release, so a held tool or piece never
// sticks to the next finger.
template <class L>
void forwardTouches(L* layer, void (L::*keep)(eng::Touch*) = nullptr) {
    eng::TouchListener* listener = eng::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onBegan = [layer, keep](eng::Touch* t, eng::Event* e) {
        if (keep) (layer->*keep)(t);
        return layer->onTouchesBegan(t, e);
    };
    listener->onMoved = [layer, keep](eng::Touch* t, eng::Event* e) {
        if (keep) (layer->*keep)(t);
        layer->onTouchesMoved(t, e);
    };
    listener->onEnded = [layer, keep](eng::Touch* t, eng::Event* e) {
        if (keep) (layer->*keep)(t);
        layer->onTouchesEnded(t, e);
    };
    listener->onCancelled = listener->onEnded;
    eng::Director::instance().eventDispatcher().addListener(listener, layer);
}
