/*
 * Maps a dinosaur number and a sub-level number to a scene class name, and opens that scene
 * through openScene. The lookup has no side effects and answers null for any pair outside the
 * table, which the opener logs and reports as false.
 */
#include "flow/sub_level_scene_table.h"

#include <array>

#include "eng/log.h"

namespace {

constexpr int kDinosaurs = 13;

// The excavation game cycles through four kinds with the dinosaur number.
constexpr std::array<const char*, 4> kExcavationScenes = {
    "Level_1_Digging",
    "Level_2_Water_Catch",
    "Level_3_Bone_Clean",
    "Level_4_Magnify_glass",
};

constexpr std::array<const char*, kDinosaurs> kTreatmentScenes = {
    "Dino_Treatment_1",  "Dino_Treatment_2",  "Dino_Treatment_3",  "Dino_Treatment_4", "Dino_Treatment_5",
    "Dino_Treatment_6",  "Dino_Treatment_7",  "Dino_Treatment_8",  "Dino_Treatment_9", "Dino_Treatment_10",
    "Dino_Treatment_11", "Dino_Treatment_12", "Dino_Treatment_13",
};

constexpr const char* kJigsawScene = "Jigsaw_puzzle";
constexpr const char* kDinosaurListScene = "LevelScreenScrollNew";

}  // namespace

const char* SubLevelSceneTable(int level, int subLevel, SubLevelRows rows) {
    // Both numbers count from 1. These checks keep the array index below in range.
    if (level < 1 || level > kDinosaurs) return nullptr;
    if (subLevel < 1 || subLevel > static_cast<int>(rows)) return nullptr;
    const auto index = static_cast<std::size_t>(level - 1);
    switch (subLevel) {
        case 1:
            // Dinosaur 6 has index 5, and 5 % 4 = 1 gives Level_2_Water_Catch; dinosaur 13 has
            // index 12 and starts the cycle again at Level_1_Digging.
            return kExcavationScenes[index % kExcavationScenes.size()];
        case 2:
            return kJigsawScene;
        case 3:
            return kTreatmentScenes[index];
        // Only sub-level 4 gets here, and only with UpToList, because the check against rows has
        // already turned away everything else.
        default:
            return kDinosaurListScene;
    }
}

bool openSubLevelScene(int level, int subLevel, SubLevelRows rows, SceneSwap swap) {
    const char* name = SubLevelSceneTable(level, subLevel, rows);
    if (!name) {
        eng::log("no scene for dinosaur %d, sub-level %d", level, subLevel);
        return false;
    }
    return openScene(name, swap);
}
