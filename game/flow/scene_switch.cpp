/*
 * Gives the menus one way to change scenes by registered name and one way to receive taps as
 * points in a layer's own space.
 */
#include "flow/scene_switch.h"

#include "eng/director.h"
#include "eng/events.h"
#include "eng/log.h"
#include "eng/scene_registry.h"

bool openScene(const char* name, SceneSwap swap) {
    eng::Scene* scene = eng::SceneRegistry::create(name);
    // The scene is created before the director is touched, so an unknown name changes nothing on
    // screen.
    if (!scene) {
        eng::log("scene %s is not available", name);
        return false;
    }
    auto& director = eng::Director::instance();
    if (swap == SceneSwap::ReplaceStack)
        director.replaceStack(scene);
    else
        director.replaceScene(scene);
    return true;
}

void listenForTouchBegan(eng::Layer* layer, bool swallow, std::function<void(eng::Vec2)> onBegan) {
    eng::TouchListener* listener = eng::TouchListener::create();
    listener->setSwallowTouches(swallow);
    // The lambda holds the bare layer pointer, so the layer must live as long as the listener
    // registered for it below.
    listener->onBegan = [layer, onBegan = std::move(onBegan)](eng::Touch* touch, eng::Event*) {
        onBegan(layer->convertTouchToNodeSpace(touch));
        return true;
    };
    listener->onMoved = [](eng::Touch*, eng::Event*) {};
    listener->onEnded = [](eng::Touch*, eng::Event*) {};
    eng::Director::instance().eventDispatcher().addListener(listener, layer);
}
