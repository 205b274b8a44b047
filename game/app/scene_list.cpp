#include "app/scene_list.h"

#include <array>

#include "eng/scene_registry.h"

namespace {

struct SceneEntry {
    const char* name;
    eng::Scene* (*create)();
};

// Every scene of the game by class name. Built scenes are added here as they land; stand-ins keep
// the rest reachable until then.
constexpr std::array<SceneEntry, 0> kScenes{};

}  // namespace

void registerGameScenes() {
    registerStandinScenes();
    for (const SceneEntry& e : kScenes) eng::SceneRegistry::add(e.name, e.create);
}
