/*
 * Tests loading_screen, the launch screen whose bar fills slowly until the host reports an
 * interstitial ready and then fast. At 100 percent the launch mode in UnistallSelect picks the
 * next screen and any extra host call. The screen also starts the ad service and the one-second ad
 * clock, and keeps the stored flag that holds back rating requests on the first run. Host answers
 * and globals are set before start(), and the harness clock does the rest.
 */
#include <gtest/gtest.h>

#include "app/globals.h"
#include "eng/label.h"
#include "eng/progress_timer.h"
#include "flow/loading_screen.h"
#include "flow_fixture.h"

namespace {

using flowtest::FlowTest;
using flowtest::kActivity;
using flowtest::kQuorvex;

class LoadingScreenTest : public FlowTest {
  protected:
    // Keeps a test short, since the bar then runs at its fast pace. Call it before start(), and
    // again after h.reset().
    void interstitialReadyAtOnce() {
        h.host().answer(kQuorvex, "isLoadinterstitialAd", "()Ljava/lang/String;", "YES");
    }
    eng::ProgressTimer* bar() const {
        return static_cast<eng::ProgressTimer*>(h.find(eng::testing::Query::ofClass("ProgressTimer")));
    }
    eng::Label* label() const {
        return static_cast<eng::Label*>(h.find(eng::testing::Query::ofClass("Label")));
    }
};

TEST_F(LoadingScreenTest, EveryLaunchModeEndsOnAScreen) {
    struct Case {
        int mode;
        const char* scene;
        const char* hostCall;  // the extra call the mode makes, if any
    };
    // Mode 2 opens the dinosaur list. The others end on Main_Screen, including values without a
    // meaning of their own such as -4 and 99; modes 3 and 4 also make one host call on the way.
    const Case cases[] = {
        {0, "Main_Screen", nullptr},    {-4, "Main_Screen", nullptr},
        {1, "Main_Screen", nullptr},    {2, "UnLockNewLevelScreen", nullptr},
        {3, "Main_Screen", "moreApps"}, {4, "Main_Screen", "ShowAlertAD"},
        {5, "Main_Screen", nullptr},    {99, "Main_Screen", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        h.reset();
        for (const std::string& name : flowtest::playSceneNames())
            h.registry().override(name, eng::testing::StubScene::factory(name));
        interstitialReadyAtOnce();
        h.host().answer(kQuorvex, "moreApps", "()V", {});
        h.host().answer(kQuorvex, "ShowAlertAD", "()V", {});
        UnistallSelect = c.mode;
        start(loading_screen::createScene());
        ASSERT_TRUE(h.advanceUntil([&] { return h.runningSceneName() != "loading_screen"; }, 20));
        EXPECT_EQ(h.runningSceneName(), c.scene);
        // Both counts are checked in each case, so a mode that makes the other mode's call is
        // caught too.
        EXPECT_EQ(callCount("moreApps"), c.hostCall && std::string(c.hostCall) == "moreApps" ? 1 : 0);
        EXPECT_EQ(callCount("ShowAlertAD"), c.hostCall && std::string(c.hostCall) == "ShowAlertAD" ? 1 : 0);
    }
}

TEST_F(LoadingScreenTest, MoreAppsModeOpensTheMainScreenATenthOfASecondLater) {
    interstitialReadyAtOnce();
    h.host().answer(kQuorvex, "moreApps", "()V", {});
    UnistallSelect = 3;
    start(loading_screen::createScene());
    ASSERT_TRUE(h.advanceUntil([&] { return callCount("moreApps") == 1; }, 20));
    // Taken in the frame where the call is first seen. The clock moves in whole frames, hence the
    // 0.02 s of slack below.
    const double shownAt = h.now();
    ASSERT_TRUE(h.advanceUntil([&] { return h.runningSceneName() == "Main_Screen"; }, 1));
    EXPECT_NEAR(h.now() - shownAt, 0.1, 0.02);
}

TEST_F(LoadingScreenTest, TheBarFillsSlowlyUntilAnInterstitialIsReadyThenFastWithoutRestarting) {
    // The first two answers are NO, so the bar starts slowly and speeds up part-way.
    h.host().answers(kQuorvex, "isLoadinterstitialAd", "()Ljava/lang/String;", {"NO", "NO", "YES"});
    start(loading_screen::createScene());
    h.advance(2.5);
    EXPECT_EQ(bar()->percentage(), 0) << "the fill waits for the title's flip";

    float last = 0;
    bool sawSlowStep = false;
    // The time limit ends the loop even if the bar never fills.
    while (h.runningSceneName() == "loading_screen" && h.now() < 70) {
        h.step();
        // The step may have changed the scene, and bar() would then search a screen that is not
        // the loading screen.
        if (h.runningSceneName() != "loading_screen") break;
        const float p = bar()->percentage();
        ASSERT_GE(p, last) << "the bar never goes back";
        // The fill starts at about 2.5 s. At 0.6 s a percent, the 3 s up to 5.5 s allow at most 5
        // percent.
        if (h.now() < 5.5) {
            sawSlowStep |= p > 0;
            EXPECT_LE(p, 5) << "slow: one percent each 0.6 s";
        }
        last = p;
    }
    EXPECT_TRUE(sawSlowStep);
    EXPECT_EQ(h.runningSceneName(), "Main_Screen");
    // From 5 percent at 5.5 s, the other 95 take 95 x 0.05 = 4.75 s and end near 10.3 s. At the
    // slow pace the bar would need about a minute.
    EXPECT_LT(h.now(), 12) << "the remaining percents took 0.05 s each";
}

TEST_F(LoadingScreenTest, WithoutAnInterstitialTheBarTakesAMinute) {
    // The host has no method to ask here, which counts as not ready. 100 percents of 0.6 s after a
    // start at about 2.5 s end near 62.5 s, between the two checks below.
    start(loading_screen::createScene());
    h.advance(60);
    EXPECT_EQ(h.runningSceneName(), "loading_screen");
    h.advance(3);
    EXPECT_EQ(h.runningSceneName(), "Main_Screen");
}

TEST_F(LoadingScreenTest, TheLabelShowsZeroThenEachPercentAndGoesAtTheEnd) {
    h.host().answers(kQuorvex, "isLoadinterstitialAd", "()Ljava/lang/String;", {"NO"});
    start(loading_screen::createScene());
    // Kept alive past the scene change at 100 %.
    const eng::RefPtr<eng::Label> text(label());
    EXPECT_FALSE(text->isVisible());
    // Just past the start of the fill, so the label shows a bare 0. The first percent is due at
    // about 3.1 s and the second at about 3.7 s; the checks fall at about 3.25 s and 3.85 s.
    h.advance(2.55);
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->string(), "0");
    h.advance(0.7);
    EXPECT_EQ(text->string(), "1 %");
    h.advance(0.6);
    EXPECT_EQ(text->string(), "2 %");
    // Changing the answer part-way makes the rest of the fill fast, so ten seconds are enough.
    h.host().answer(kQuorvex, "isLoadinterstitialAd", "()Ljava/lang/String;", "YES");
    ASSERT_TRUE(h.advanceUntil([&] { return text->string() == "100 %"; }, 10));
    EXPECT_FALSE(text->isVisible());
}

TEST_F(LoadingScreenTest, TheRatingRequestStartsWithTheSecondRun) {
    interstitialReadyAtOnce();
    start(loading_screen::createScene());
    ASSERT_TRUE(h.advanceUntil([&] { return h.runningSceneName() == "Main_Screen"; }, 20));
    EXPECT_FALSE(RateUsManage) << "first run";
    // The first run leaves the flag behind for the next one, and does so without flushing the
    // store.
    EXPECT_EQ(stored("FirstTimeRateUs"), 1);
    EXPECT_EQ(h.store().flushCount(), 0);

    h.reset();
    interstitialReadyAtOnce();
    // The reset gives an empty store, so the flag is put in as a second run would find it.
    // RateUsManage is still false from the first half, so a true below comes from this run.
    presetBool("FirstTimeRateUs", true);
    start(loading_screen::createScene());
    ASSERT_TRUE(h.advanceUntil([&] { return h.runningSceneName() == "Main_Screen"; }, 20));
    EXPECT_TRUE(RateUsManage);
    // A later run reads the flag and does not write it again.
    for (const eng::StoreEvent& e : h.store().events()) EXPECT_NE(e.key, "FirstTimeRateUs");
}

TEST_F(LoadingScreenTest, StartsTheAdServiceAndTheOneSecondTick) {
    h.host().answer(kActivity, "QuorvexConsent", "()V", {});
    start(loading_screen::createScene());
    EXPECT_EQ(callCount("QuorvexConsent"), 1);
    // Read after the first frame, so that the difference is the three ticks of the next 3 s.
    const int before = FullADTimeCount;
    h.advance(3);
    EXPECT_EQ(FullADTimeCount - before, 3);
}

}  // namespace
