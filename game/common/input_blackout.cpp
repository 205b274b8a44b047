/*
 * The two switches mirror each other: touch is turned off on the shared event dispatcher, the back
 * key only on the given layer.
 */
#include "common/input_blackout.h"

#include "eng/director.h"
#include "eng/events.h"
#include "eng/layer.h"

void switchInputOff(eng::Layer* layer) {
    eng::Director::instance().eventDispatcher().setEnabled(false);
    layer->setKeyboardEnabled(false);
}

void switchInputOn(eng::Layer* layer) {
    eng::Director::instance().eventDispatcher().setEnabled(true);
    layer->setKeyboardEnabled(true);
}
