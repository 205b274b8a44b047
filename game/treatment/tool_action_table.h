#pragma once

#include <array>
#include <cstddef>

// Runs the action of `tool` from a scene's table of its tools' actions, tool 1 first; a tool
// outside the table does nothing.
template <class Scene, std::size_t N>
void runToolAction(Scene* scene, const std::array<void (Scene::*)(), N>& actions, int tool) {
    if (tool >= 1 && tool <= static_cast<int>(N)) (scene->*actions[static_cast<std::size_t>(tool - 1)])();
}
