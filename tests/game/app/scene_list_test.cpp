#include <gtest/gtest.h>

#include "app/scene_list.h"
#include "eng/label.h"
#include "eng/scene.h"
#include "eng/scene_registry.h"
#include "eng/testing/harness.h"

namespace {

TEST(SceneList, EveryScreenTheCoreOpensIsRegistered) {
    registerGameScenes();
    for (const char* name : {"loading_screen", "Loading_AD", "Exit_PopUp_Ad_View", "Main_Screen"})
        EXPECT_TRUE(eng::SceneRegistry::instance().contains(name)) << name;
}

TEST(SceneList, AStandInIsNamedAfterItsScreenAndSaysSoOnScreen) {
    eng::testing::Harness h;
    // The stand-ins alone: a built scene registered later would take the name over.
    registerStandinScenes();
    eng::Scene* scene = eng::SceneRegistry::create("Dino_Treatment_12");
    ASSERT_NE(scene, nullptr);
    h.runScene(scene);
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_12");
    const auto* label = static_cast<const eng::Label*>(h.find(eng::testing::Query::ofClass("Label").shown()));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->string(), "Dino_Treatment_12 - not built yet");
}

}  // namespace
