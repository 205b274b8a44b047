#include "app/scene_list.h"

#include "flow/flow_scenes.h"

namespace {

// Each part of the game registers its own scenes. Stand-ins come first, so a built scene replaces
// the stand-in of the same name.
constexpr void (*kRegistrations[])() = {
    registerStandinScenes,
    registerFlowScenes,
};

}  // namespace

void registerGameScenes() {
    for (auto registerScenes : kRegistrations) registerScenes();
}
