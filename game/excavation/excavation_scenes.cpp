/*
 * Hands the registry pairs of a scene name and the function that creates that scene. Each
 * createScene is passed as a function and not called, so registering builds no scene.
 */
#include "excavation/excavation_scenes.h"

#include "eng/scene_registry.h"
#include "excavation/jigsaw_puzzle.h"
#include "excavation/level_1_digging.h"
#include "excavation/level_2_water_catch.h"
#include "excavation/level_3_bone_clean.h"
#include "excavation/level_4_magnify_glass.h"

void registerExcavationScenes() {
    eng::SceneRegistry::add("Level_1_Digging", Level_1_Digging::createScene);
    eng::SceneRegistry::add("Level_2_Water_Catch", Level_2_Water_Catch::createScene);
    eng::SceneRegistry::add("Level_3_Bone_Clean", Level_3_Bone_Clean::createScene);
    eng::SceneRegistry::add("Level_4_Magnify_glass", Level_4_Magnify_glass::createScene);
    eng::SceneRegistry::add("Jigsaw_puzzle", Jigsaw_puzzle::createScene);
}
