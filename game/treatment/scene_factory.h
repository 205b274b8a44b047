#pragma once

#include "eng/scene.h"

// A new scene holding one new layer of class T, or null when the layer cannot be set up, so that a
// replace or push of it leaves the running scene in place.
template <class T>
eng::Scene* sceneWithLayer() {
    T* layer = T::create();
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    if (!scene) return nullptr;
    scene->addChild(layer);
    return scene;
}
