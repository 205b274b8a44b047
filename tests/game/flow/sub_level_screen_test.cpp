/*
 * Tests the sub-level chooser, from building its buttons to opening the chosen play scene. The
 * chooser works on the dinosaur in the global which_level, so tests that need a certain dinosaur
 * set it before creating the scene. A tap records the choice, counts it in the store and makes its
 * ad calls at once, but the scene changes only after a delay. In between, further sub-level taps
 * are ignored while the side buttons still respond.
 */
#include <gtest/gtest.h>

#include "app/globals.h"
#include "flow/sub_level_screen.h"
#include "flow_fixture.h"

namespace {

using flowtest::FlowTest;
using flowtest::kQuorvex;

// The tag is taken to be the button's first child. A button without children gives null, which
// lets the caller assert instead of reading the front of an empty list.
eng::Node* newTagOf(const eng::Node* button) {
    return button->children().empty() ? nullptr : button->children().front();
}

// Only sub-level 1 has a stored play, so its tag must be hidden while those of 2 and 3 show. Each
// button's own tag number equals its sub-level.
TEST_F(FlowTest, SubLevelButtonsShowTheDinosaurAndTagWhatWasNeverOpened) {
    which_level = 7;
    preset("SubLevel7Play1", 1);
    start(subLevelScreen::createScene());
    for (int s = 1; s <= 3; ++s) {
        eng::Node* button = withImage("ZR_SubLevel_7_" + std::to_string(s) + ".png");
        ASSERT_NE(button, nullptr) << s;
        EXPECT_EQ(button->tag(), s);
        ASSERT_NE(newTagOf(button), nullptr);
        EXPECT_EQ(newTagOf(button)->isVisible(), s != 1) << s;
    }
}

TEST_F(FlowTest, ASubLevelTapCountsItAndOpensItHalfASecondLater) {
    struct Case {
        int level, subLevel;
        const char* scene;
    };
    const Case cases[] = {{7, 1, "Level_3_Bone_Clean"},
                          {1, 1, "Level_1_Digging"},
                          {4, 2, "Jigsaw_puzzle"},
                          {12, 3, "Dino_Treatment_12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Each case starts from a clean harness, so the stub scenes and host answers have to be
        // registered again. The stubs stand in for the play scenes, whose names are all that is
        // checked here.
        h.reset();
        for (const std::string& name : flowtest::playSceneNames())
            h.registry().override(name, eng::testing::StubScene::factory(name));
        for (const char* m : {"interstitialAd", "showIconAd", "rectangleBannerHide", "bannerAdTop"})
            h.host().answer(kQuorvex, m, "", {});
        which_level = c.level;
        start(subLevelScreen::createScene());
        // Clearing after the chooser has opened leaves only the tap's own calls, which must come
        // in exactly the order listed below.
        h.host().clear();
        const std::string image =
            "ZR_SubLevel_" + std::to_string(c.level) + "_" + std::to_string(c.subLevel) + ".png";
        tapImage(image);
        EXPECT_EQ(sub_which_level, c.subLevel);
        EXPECT_EQ(stored("SubLevel" + std::to_string(c.level) + "Play" + std::to_string(c.subLevel)), 1);
        EXPECT_EQ(hostMethods(), (std::vector<std::string>{"interstitialAd", "showIconAd",
                                                           "rectangleBannerHide", "bannerAdTop"}));
        // At 0.4 s the chooser must still run, and at 0.55 s the play scene must have replaced it,
        // which brackets the half second from both sides.
        h.advance(0.4);
        EXPECT_EQ(h.runningSceneName(), "subLevelScreen");
        h.advance(0.15);
        EXPECT_EQ(h.runningSceneName(), c.scene);
    }
}

// The second tap falls within the delay. It must not change the scene to open or the chosen
// sub-level, nor add a play for sub-level 3.
TEST_F(FlowTest, OnlyTheFirstSubLevelTapCounts) {
    which_level = 2;
    start(subLevelScreen::createScene());
    tapImage("ZR_SubLevel_2_2.png");
    tapImage("ZR_SubLevel_2_3.png");
    h.advance(0.6);
    EXPECT_EQ(h.runningSceneName(), "Jigsaw_puzzle");
    EXPECT_EQ(sub_which_level, 2);
    EXPECT_EQ(stored("SubLevel2Play3"), 0);
}

TEST_F(FlowTest, SubLevelChooserKeepsItsIconAdPlaceOnlyWhenTheAdShows) {
    // 5 and 6 are markers: with no loaded ad they must survive, and the frame sits far off screen
    // at x = 44000. Once the ad is loaded, its place 80, 667 is stored and the frame stands 10
    // below it.
    StoreiconadX = 5;
    StoreiconadY = 6;
    start(subLevelScreen::createScene());
    EXPECT_EQ(StoreiconadX, 5);
    EXPECT_EQ(StoreiconadY, 6);
    EXPECT_EQ(withImage("Frame.png")->position(), eng::Vec2(44000, -350));

    h.reset();
    h.host().answer(kQuorvex, "isIconLoaded", "", "YES");
    start(subLevelScreen::createScene());
    EXPECT_EQ(StoreiconadX, 80);
    EXPECT_EQ(StoreiconadY, 667);
    EXPECT_EQ(withImage("Frame.png")->position(), eng::Vec2(80, 657));
}

TEST_F(FlowTest, SubLevelChooserSideButtonsKeepWorkingWhileTheChoiceIsPending) {
    h.host().answer(flowtest::kActivity, "showVideoSponsorAdsMethod", "", {});
    h.host().answer(kQuorvex, "moreApps", "", {});
    start(subLevelScreen::createScene());
    tapImage("ZR_SubLevel_3_1.png");
    tapImage("New_Youtube_Btn.png");
    tapImage("ZR_More.png");
    EXPECT_EQ(callCount("showVideoSponsorAdsMethod"), 1);
    EXPECT_EQ(callCount("moreApps"), 1);
    // Three taps lead to two effects, so one of the buttons is silent.
    const auto played = h.audio().effectsPlayed();
    EXPECT_EQ(played, (std::vector<std::string>{"button_touch.mp3", "button_touch.ogg"}));
}

}  // namespace
