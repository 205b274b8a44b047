/*
 * Runs one end-to-end pass: the level globals are set and the scenes registered before the scene
 * is created by name, then nine steps are played and the unlock, the store and the Next button are
 * checked.
 */
#include "common/coin_panal.h"
#include "dino_treatment_7_fixture.h"
#include "eng/scene_registry.h"
#include "treatment/treatment_scenes.h"

namespace {

using namespace treatment_test;

// The whole treatment, opened by its name as the sub-level dispatch does, played by touches alone.
class DinoTreatment7PlayTest : public Dino7Fixture {};

TEST_F(DinoTreatment7PlayTest, NineToolsLeadToTheLevelCompletePopupAndItsNextToTheLoadingScreen) {
    Open_Level_No = 7;
    which_level = 7;
    sub_which_level = 3;
    useDevice();
    registerTreatmentScenes();
    scene_ = runLayerScene<Dino_Treatment_7>(eng::SceneRegistry::create("Dino_Treatment_7"));
    ASSERT_NE(scene_, nullptr);
    playUpTo(9);
    // The end follows the food's hit by 2.5 s, so 4 s covers the unlock too.
    h.advance(4.0);
    EXPECT_TRUE(h.scenes().opened("push").empty());
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_7");
    EXPECT_EQ(Open_Level_No, 8);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 8);
    expectNextLeadsOn(D7_Coin);
}

}  // namespace
