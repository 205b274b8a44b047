#include "excavation/excavation_scenes.h"

#include "eng/scene_registry.h"
#include "excavation/level_1_digging.h"

void registerExcavationScenes() {
    eng::SceneRegistry::add("Level_1_Digging", Level_1_Digging::createScene);
}
