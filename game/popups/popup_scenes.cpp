/*
 * Pairs the name of each clinic popup class with its static createScene in the scene registry, so
 * that a scene can be looked up by a plain string.
 */
#include "popups/popup_scenes.h"

#include "eng/scene_registry.h"
#include "popups/bolt_popup.h"
#include "popups/cut_stitch.h"
#include "popups/dino_6_popup.h"
#include "popups/dino_9_popup.h"
#include "popups/dust_popup.h"
#include "popups/germs_kill.h"
#include "popups/xray_puzzle.h"
#include "popups/xray_repair_popup.h"

void registerPopupScenes() {
    // What is handed over is the address of createScene, not a scene; these lines build nothing
    // themselves.
    eng::SceneRegistry::add("Dino_1_Germs_Kill", &Dino_1_Germs_Kill::createScene);
    eng::SceneRegistry::add("Dino_3_Germs_Kill", &Dino_3_Germs_Kill::createScene);
    eng::SceneRegistry::add("Dino_2_Dust_popup", &Dino_2_Dust_popup::createScene);
    eng::SceneRegistry::add("Dino_3_Dust_popup", &Dino_3_Dust_popup::createScene);
    eng::SceneRegistry::add("Dino_1_Xray_Puzzle", &Dino_1_Xray_Puzzle::createScene);
    eng::SceneRegistry::add("Dino_4_Xray_Puzzle", &Dino_4_Xray_Puzzle::createScene);
    eng::SceneRegistry::add("Dino_6_Popup", &Dino_6_Popup::createScene);
    eng::SceneRegistry::add("Dino_9_Popup", &Dino_9_Popup::createScene);
    // The key repeats the class name letter for letter, "stich" included. The compiler does not
    // compare the two, so a rename must change both.
    eng::SceneRegistry::add("Dino_8_cut_stich", &Dino_8_cut_stich::createScene);
    eng::SceneRegistry::add("Dino_12_cut_stich", &Dino_12_cut_stich::createScene);
    eng::SceneRegistry::add("Dino_10_Xray_Puzzle", &Dino_10_Xray_Puzzle::createScene);
    eng::SceneRegistry::add("Dino_12_Xray_Puzzle_1", &Dino_12_Xray_Puzzle_1::createScene);
    eng::SceneRegistry::add("Dino_12_Xray_Puzzle_2", &Dino_12_Xray_Puzzle_2::createScene);
}
