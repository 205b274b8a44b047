#include "app/scene_list.h"

#include "excavation/excavation_scenes.h"
#include "flow/flow_scenes.h"
#include "popups/popup_scenes.h"
#include "treatment/treatment_scenes.h"

namespace {

// Each part of the game registers its own scenes.
constexpr void (*kRegistrations[])() = {
    registerFlowScenes,
    registerExcavationScenes,
    registerTreatmentScenes,
    registerPopupScenes,
};

}  // namespace

void registerGameScenes() {
    for (auto registerScenes : kRegistrations) registerScenes();
}
