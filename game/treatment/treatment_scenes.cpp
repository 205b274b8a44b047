/*
 * Fills the scene registry with the thirteen treatment scenes, pairing each name with the
 * createScene function of the class so called. Only function pointers are handed over, so no scene
 * is built here. Nothing is registered until registerTreatmentScenes is called, which therefore
 * has to happen before a treatment scene is looked up by name.
 */
#include "treatment/treatment_scenes.h"

#include "eng/scene_registry.h"
#include "treatment/dino_treatment_1.h"
#include "treatment/dino_treatment_10.h"
#include "treatment/dino_treatment_11.h"
#include "treatment/dino_treatment_12.h"
#include "treatment/dino_treatment_13.h"
#include "treatment/dino_treatment_2.h"
#include "treatment/dino_treatment_3.h"
#include "treatment/dino_treatment_4.h"
#include "treatment/dino_treatment_5.h"
#include "treatment/dino_treatment_6.h"
#include "treatment/dino_treatment_7.h"
#include "treatment/dino_treatment_8.h"
#include "treatment/dino_treatment_9.h"

void registerTreatmentScenes() {
    // The key is a plain string that the compiler does not check against the class beside it, so
    // renaming a class means changing both. A new scene needs its header above and its own line
    // here.
    eng::SceneRegistry::add("Dino_Treatment_1", &Dino_Treatment_1::createScene);
    eng::SceneRegistry::add("Dino_Treatment_13", &Dino_Treatment_13::createScene);
    eng::SceneRegistry::add("Dino_Treatment_8", &Dino_Treatment_8::createScene);
    eng::SceneRegistry::add("Dino_Treatment_2", &Dino_Treatment_2::createScene);
    eng::SceneRegistry::add("Dino_Treatment_3", &Dino_Treatment_3::createScene);
    eng::SceneRegistry::add("Dino_Treatment_4", &Dino_Treatment_4::createScene);
    eng::SceneRegistry::add("Dino_Treatment_5", &Dino_Treatment_5::createScene);
    eng::SceneRegistry::add("Dino_Treatment_6", &Dino_Treatment_6::createScene);
    eng::SceneRegistry::add("Dino_Treatment_7", &Dino_Treatment_7::createScene);
    eng::SceneRegistry::add("Dino_Treatment_9", &Dino_Treatment_9::createScene);
    eng::SceneRegistry::add("Dino_Treatment_10", &Dino_Treatment_10::createScene);
    eng::SceneRegistry::add("Dino_Treatment_11", &Dino_Treatment_11::createScene);
    eng::SceneRegistry::add("Dino_Treatment_12", &Dino_Treatment_12::createScene);
}
