/*
 * Carries a dinosaur jump in two steps that share which_level and sub_which_level: the choice
 * writes them and the opening reads them, so chooseTreatmentOf must run before openChosenSubLevel.
 */
#include "flow/dino_jump.h"

#include "app/globals.h"
#include "bridge/quorvex.h"
#include "flow/dino_names.h"
#include "flow/play_counters.h"
#include "flow/sub_level_scene_table.h"

namespace {
constexpr int kTreatment = 3;
}  // namespace

void chooseTreatmentOf(int level, void (*bannersBeforeName)()) {
    which_level = level;
    countLevelPlay(level);
    bannersBeforeName();
    sendDinoScreenName(level);
    sub_which_level = kTreatment;
    countSubLevelPlay(level, kTreatment);
}

void openChosenSubLevel(SceneSwap swap) {
    Quorvex::showInterstitialAds();
    Quorvex::showBannerAdsTop();
    openSubLevelScene(which_level, sub_which_level, SubLevelRows::UpToTreatment, swap);
}
