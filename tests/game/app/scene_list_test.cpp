/*
 * Checks that scene names used elsewhere in the game resolve in the scene registry once
 * registerGameScenes has filled it. The registry is one shared instance, so each test registers
 * for itself and does not depend on the other having run.
 */
#include <gtest/gtest.h>

#include "app/scene_list.h"
#include "eng/scene_registry.h"
#include "flow/sub_level_scene_table.h"

namespace {

TEST(SceneList, EveryScreenTheCoreOpensIsRegistered) {
    registerGameScenes();
    for (const char* name : {"loading_screen", "Loading_AD", "Exit_PopUp_Ad_View", "Main_Screen"})
        EXPECT_TRUE(eng::SceneRegistry::instance().contains(name)) << name;
}

// Every play scene a dinosaur's sub-level buttons open, and every popup the treatments push, is a
// registered scene of its own.
TEST(SceneList, EveryPlaySceneAndPopupIsRegistered) {
    registerGameScenes();
    for (int level = 1; level <= 13; ++level)
        for (int sub = 1; sub <= 3; ++sub) {
            // Names come from the table itself for all 13 x 3 = 39 pairs, so a changed row is
            // checked without editing this test. The ASSERT below stops on a null name before it
            // reaches contains.
            const char* name = SubLevelSceneTable(level, sub, SubLevelRows::UpToTreatment);
            ASSERT_NE(name, nullptr) << level << "/" << sub;
            EXPECT_TRUE(eng::SceneRegistry::instance().contains(name)) << name;
        }
    for (const char* popup :
         {"Dino_1_Germs_Kill", "Dino_3_Germs_Kill", "Dino_2_Dust_popup", "Dino_3_Dust_popup",
          "Dino_1_Xray_Puzzle", "Dino_4_Xray_Puzzle", "Dino_6_Popup", "Dino_8_cut_stich", "Dino_12_cut_stich",
          "Dino_9_Popup", "Dino_10_Xray_Puzzle", "Dino_12_Xray_Puzzle_1", "Dino_12_Xray_Puzzle_2"})
        EXPECT_TRUE(eng::SceneRegistry::instance().contains(popup)) << popup;
}

}  // namespace
