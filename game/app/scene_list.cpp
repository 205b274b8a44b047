#include "app/scene_list.h"

#include "excavation/excavation_scenes.h"
#include "flow/flow_scenes.h"
#include "popups/popup_scenes.h"
#include "treatment/treatment_scenes.h"

namespace {

// Each part of the game registers its own scenes. Stand-ins come first, so a built scene replaces
// the stand-in of the same name.
constexpr void (*kRegistrations[])() = {
    registerStandinScenes,   registerFlowScenes,  registerExcavationScenes,
    registerTreatmentScenes, registerPopupScenes,
};

}  // namespace

void registerGameScenes() {
    for (auto registerScenes : kRegistrations) registerScenes();
}
