#include "treatment/treatment_scenes.h"

#include "eng/scene_registry.h"
#include "treatment/dino_treatment_1.h"

void registerTreatmentScenes() {
    eng::SceneRegistry::add("Dino_Treatment_1", &Dino_Treatment_1::createScene);
}
