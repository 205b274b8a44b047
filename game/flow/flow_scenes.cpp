/*
 * Pairs each menu scene's name with the function that builds it. The loading and main screens pass
 * some of the same strings to openScene, so a name changed here has to change there too.
 */
#include "flow/flow_scenes.h"

#include "eng/scene_registry.h"
#include "flow/dino_list_screen.h"
#include "flow/exit_popup_ad_view.h"
#include "flow/loading_ad.h"
#include "flow/loading_screen.h"
#include "flow/main_screen.h"
#include "flow/sub_level_screen.h"

void registerFlowScenes() {
    eng::SceneRegistry::add("loading_screen", loading_screen::createScene);
    eng::SceneRegistry::add("Main_Screen", Main_Screen::createScene);
    eng::SceneRegistry::add("LevelScreenScrollNew", LevelScreenScrollNew::createScene);
    eng::SceneRegistry::add("UnLockNewLevelScreen", UnLockNewLevelScreen::createScene);
    eng::SceneRegistry::add("subLevelScreen", subLevelScreen::createScene);
    eng::SceneRegistry::add("Loading_AD", Loading_AD::createScene);
    eng::SceneRegistry::add("Exit_PopUp_Ad_View", Exit_PopUp_Ad_View::scene);
}
