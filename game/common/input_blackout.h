#pragma once

namespace eng {
class Layer;
}

// Switches every touch of the game off, the overlays' buttons included, and the layer's back key
// with it, for a scene that must not be disturbed for a while.
void switchInputOff(eng::Layer* layer);
// Gives both back.
void switchInputOn(eng::Layer* layer);

// Input off now; a one-shot timer runs the layer's own Touch_Enable after `seconds` to give it back.
template <class L>
void blackOutInput(L* layer, float seconds) {
    switchInputOff(layer);
    layer->scheduleOnce(&L::Touch_Enable, seconds);
}
