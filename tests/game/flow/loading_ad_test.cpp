/*
 * Tests Loading_AD, which fills a bar for about eleven seconds and then opens the scene chosen by
 * which_level and sub_which_level. Meanwhile a scrolling list of dinosaurs lets the player jump
 * straight to a treatment, which changes both globals. The globals, stored counts and host answers
 * must be in place before the scene is created. The tests then move the harness clock and watch
 * the bar, the label, the store and the running scene.
 */
#include <gtest/gtest.h>

#include "app/globals.h"
#include "eng/director.h"
#include "eng/label.h"
#include "eng/progress_timer.h"
#include "flow/loading_ad.h"
#include "flow_fixture.h"

namespace {

using flowtest::FlowTest;
using flowtest::kActivity;
using flowtest::kQuorvex;

class LoadingAdTest : public FlowTest {
  protected:
    // Found by class name in the running scene and cast without a check, so call it only while
    // Loading_AD is running.
    eng::ProgressTimer* bar() const {
        return static_cast<eng::ProgressTimer*>(h.find(eng::testing::Query::ofClass("ProgressTimer")));
    }
    eng::Label* label() const {
        return static_cast<eng::Label*>(h.find(eng::testing::Query::ofClass("Label")));
    }
};

TEST_F(LoadingAdTest, TheFullBarOpensTheNextSubLevelAndCountsIt) {
    struct Case {
        int level, subLevel;
        const char* scene;
    };
    // For level 4, sub-level 2 leads to the jigsaw, 3 to that level's own treatment, and 4 is past
    // the last one and goes back to the list. Each is counted under its own key, such as
    // SubLevel4Play2.
    const Case cases[] = {
        {4, 2, "Jigsaw_puzzle"}, {4, 3, "Dino_Treatment_4"}, {4, 4, "LevelScreenScrollNew"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The play scene stubs are put in again after the reset, so that the scene the bar opens
        // is a stub.
        h.reset();
        for (const std::string& name : flowtest::playSceneNames())
            h.registry().override(name, eng::testing::StubScene::factory(name));
        which_level = c.level;
        sub_which_level = c.subLevel;
        start(Loading_AD::createScene());
        h.advance(10.9);
        EXPECT_EQ(h.runningSceneName(), "Loading_AD");
        ASSERT_TRUE(h.advanceUntil([&] { return h.runningSceneName() != "Loading_AD"; }, 1));
        // The parts add up to 11.3 s, with 0.1 s of slack. The screen must therefore still be up
        // at 10.9 s, and the 1 s allowed above is enough to see it go.
        EXPECT_NEAR(h.now(), 0.7 + 10.1 + 0.5, 0.1);
        EXPECT_EQ(h.runningSceneName(), c.scene);
        EXPECT_EQ(stored("SubLevel4Play" + std::to_string(c.subLevel)), 1);
    }
}

TEST_F(LoadingAdTest, TheLabelShowsThePercentRightAligned) {
    start(Loading_AD::createScene());
    EXPECT_FALSE(label()->isVisible());
    // Comparing a float for equality works because the bar stops at whole percents. The number is
    // padded to three places: two spaces before 5, one before 51, none before 100.
    ASSERT_TRUE(h.advanceUntil([&] { return bar()->percentage() == 5; }, 3));
    EXPECT_TRUE(label()->isVisible());
    EXPECT_EQ(label()->string(), "  5%");
    ASSERT_TRUE(h.advanceUntil([&] { return bar()->percentage() == 51; }, 6));
    EXPECT_EQ(label()->string(), " 51%");
    ASSERT_TRUE(h.advanceUntil([&] { return bar()->percentage() == 100; }, 6));
    EXPECT_EQ(label()->string(), "100%");
}

TEST_F(LoadingAdTest, AsksForARatingOncePastHalfWayFromTheSecondRunOn) {
    for (bool laterRun : {false, true}) {
        SCOPED_TRACE(laterRun);
        h.reset();
        h.host().answer(kActivity, "Review_Popup", "()V", {});
        // Set in each pass, since this global decides whether the screen may ask for a rating.
        RateUsManage = laterRun;
        start(Loading_AD::createScene());
        ASSERT_TRUE(h.advanceUntil([&] { return bar()->percentage() == 51; }, 8));
        EXPECT_EQ(callCount("Review_Popup"), 0) << "not yet above 50 %";
        // Five more seconds take the bar through most of what is left, so a request repeated at
        // each later percent would push the count above 1.
        h.advance(5);
        EXPECT_EQ(callCount("Review_Popup"), laterRun ? 1 : 0);
    }
}

TEST_F(LoadingAdTest, ADinoJumpOpensThatTreatmentAtOnce) {
    // Left alone, the bar would open sub-level 2 of level 2. The tap on dinosaur 1 replaces both
    // numbers, with 3 as the sub-level of a treatment.
    which_level = 2;
    sub_which_level = 2;
    h.host().answer(kActivity, "Screen_View_Name", "", {});
    start(Loading_AD::createScene());
    h.advance(1);
    tapNode(dinoButton(1));
    h.step();
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_1");
    EXPECT_EQ(which_level, 1);
    EXPECT_EQ(sub_which_level, 3);
    EXPECT_EQ(stored("LevelPlay1"), 1);
    EXPECT_EQ(stored("SubLevel1Play3"), 1);
    EXPECT_EQ(stored("SubLevel2Play2"), 0) << "the sub-level it was going to open is not counted";
    EXPECT_EQ(std::get<std::string>(h.host().callsOf("Screen_View_Name").back().args[0]), "Xavier");
}

TEST_F(LoadingAdTest, OnlyTheFirstDinosaurTapCounts) {
    start(Loading_AD::createScene());
    // Both fingers go down in one frame and lift in one frame, so the second tap arrives before
    // the first has changed the scene.
    h.touchDown(worldCentre(dinoButton(1)), 0);
    h.touchDown(worldCentre(dinoButton(2)), 1);
    h.step();
    h.touchUp(worldCentre(dinoButton(1)), 0);
    h.touchUp(worldCentre(dinoButton(2)), 1);
    h.step();
    EXPECT_EQ(which_level, 1);
    EXPECT_EQ(stored("LevelPlay2"), 0);
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_1");
}

TEST_F(LoadingAdTest, TheListPutsTheLeastPlayedOnTop) {
    preset("LevelPlay1", 2);
    preset("LevelPlay3", 1);
    start(Loading_AD::createScene());
    // The eleven dinosaurs without plays come first in number order, then 3 with one play, then 1
    // with two. Rows are 230 apart: dinosaur 3 has k = 11 and y = 343, dinosaur 1 has k = 12 and y
    // = 113.
    const std::vector<int> order = {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 3, 1};
    for (std::size_t k = 0; k < order.size(); ++k)
        EXPECT_EQ(dinoButton(order[k])->position(), eng::Vec2(125, 2873 - 230.0f * static_cast<float>(k)));
}

TEST_F(LoadingAdTest, TheKnobFollowsTheListBetweenItsStops) {
    start(Loading_AD::createScene());
    eng::Node* knob = withImage("vq_scroll_bar.png");
    const eng::Vec2 grab = worldCentre(dinoButton(1));
    // A small drag of 30 must leave the knob strictly between its stops at 151 and 612.
    h.drag(grab, grab + eng::Vec2(0, 30), 0.2);
    h.advance(2);
    const float partWay = knob->positionY();
    EXPECT_LT(partWay, 612);
    EXPECT_GT(partWay, 151);
    // Repeated upward drags bring the list to its end, where the knob rests at its lower stop.
    // Fixed touch points are used because the buttons move with the list.
    for (int i = 0; i < 6; ++i) {
        h.drag({845, 100}, {845, 700}, 0.1);
        h.advance(0.5);
    }
    h.advance(2);
    EXPECT_FLOAT_EQ(knob->positionY(), 151);
    // Quick downward drags, with no pause between them, carry the list back to its top. The wait
    // that follows lets it come to rest before the knob is read.
    h.drag({845, 700}, {845, 50}, 0.05);
    h.drag({845, 700}, {845, 50}, 0.05);
    h.drag({845, 700}, {845, 50}, 0.05);
    h.drag({845, 700}, {845, 50}, 0.05);
    h.drag({845, 700}, {845, 50}, 0.05);
    h.advance(3);
    EXPECT_FLOAT_EQ(knob->positionY(), 612);
}

TEST_F(LoadingAdTest, TurnsInputBackOnSoTheScreenAnswersAfterAnInterruptedAdPopup) {
    eng::Director::instance().eventDispatcher().setEnabled(false);
    start(Loading_AD::createScene());
    EXPECT_TRUE(h.inputEnabled());
    tapNode(dinoButton(3));
    h.step();
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_3");
}

TEST_F(LoadingAdTest, SetUpSwapsTheBannersAndAsksForAPacedInterstitial) {
    for (const char* m : {"showIconAd", "showRectangleBanner", "hideBanner", "interstitialAd"})
        h.host().answer(kQuorvex, m, "", {});
    // The clock has reached its interval, 60 of 60, so an interstitial is due. Asking for it sets
    // the clock back to 0, which the last line checks.
    FullADTimeCount = 60;
    Firebase_FullADTimeCount = 60;
    start(Loading_AD::createScene());
    const std::vector<std::string> calls = hostMethods();
    // Guards the range below, which reads the first four calls.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(
        std::vector<std::string>(calls.begin(), calls.begin() + 4),
        (std::vector<std::string>{"showIconAd", "showRectangleBanner", "hideBanner", "interstitialAd"}));
    EXPECT_EQ(std::get<int32_t>(h.host().callsOf("showRectangleBanner").front().args[0]), 4);
    EXPECT_EQ(FullADTimeCount, 0);
}

}  // namespace
