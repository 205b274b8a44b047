#pragma once

#include <functional>

#include "eng/layer.h"
#include "eng/math.h"
#include "eng/scene.h"

// How the menus build their scenes, move between scenes and take taps.

// How a new scene takes over: in place of the running scene, or as the only scene left.
enum class SceneSwap { Replace, ReplaceStack };

// Opens the registered scene of that class name. Returns false, leaving the running scene as it is,
// when no such scene is registered.
bool openScene(const char* name, SceneSwap swap = SceneSwap::Replace);

// A new scene holding one layer made by L::create(), or null when the layer could not be set up.
template <class L>
eng::Scene* sceneHolding() {
    L* layer = L::create();
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

// A one-by-one touch listener on the layer that claims every touch and hands the start point, in
// the layer's own space, to `onBegan`.
void listenForTouchBegan(eng::Layer* layer, bool swallow, std::function<void(eng::Vec2)> onBegan);
