/*
 * Tests the gate that either runs a step at once or first shows an ad popup and runs the step on
 * Continue. Native_NextCall compares NativeADTimeCount with Firebase_NativeADTimeCount, and
 * opening the popup sets the count to 0. While the popup scales in, input is off; Continue grows
 * later still, so the tests advance the clock before they tap it. The harness `h` drives time and
 * touches and records the host calls.
 */
#include "eng/particle_system.h"
#include "eng/sprite.h"
#include "overlay_fixture.h"

namespace {

using namespace play_test;

class AdGateTest : public OverlayFixture {
  protected:
    // Passes the gate with the clock at `count` seconds of a 60 s interval.
    void gate(int count, std::function<void()> next) {
        Firebase_NativeADTimeCount = 60;
        // Set on every call, because an opening popup puts the count back to 0 and a second gate
        // would otherwise run its step at once.
        NativeADTimeCount = count;
        overlay->Native_NextCall(std::move(next));
    }
};

struct GateCase {
    const char* name;
    int count;
    int interval;
    bool runsAtOnce;
};

class AdGateCases : public AdGateTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AdGateCases, RunsTheStepAtOnceBelowTheIntervalElseOpensThePopup) {
    const GateCase& c = GetParam();
    Firebase_NativeADTimeCount = c.interval;
    NativeADTimeCount = c.count;
    int runs = 0;
    overlay->Native_NextCall([&] { ++runs; });
    EXPECT_EQ(runs, c.runsAtOnce ? 1 : 0);
    EXPECT_EQ(NativeADTimeCount, c.runsAtOnce ? c.count : 0);
    EXPECT_EQ(h.inputEnabled(), c.runsAtOnce);
    h.advance(1.0);
    // A closed popup is parked far outside the screen, while an open one sits at the origin.
    const eng::Vec2 where = c.runsAtOnce ? eng::Vec2{20000000, 20000000} : eng::Vec2{0, 0};
    EXPECT_EQ(overlay->nativeAdPopup()->position(), where);
    EXPECT_EQ(playedCount("tournamentLevelUp.mp3"), c.runsAtOnce ? 0 : 1);
}

// The step runs at once only if the count is below the interval. With both at 0 the comparison 0 <
// 0 fails, so an interval that is still 0 opens the popup.
INSTANTIATE_TEST_SUITE_P(Overlay, AdGateCases,
                         ::testing::Values(GateCase{"JustBelow", 59, 60, true},
                                           GateCase{"AtTheInterval", 60, 60, false},
                                           GateCase{"IntervalNotReadYet", 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdGateTest, PopupRunsTheStepOnContinueAndBringsTheTopBarBack) {
    int runs = 0;
    gate(60, [&] { ++runs; });
    EXPECT_FALSE(overlay->levelButton()->isVisible());
    EXPECT_FALSE(overlay->moreButton()->isVisible());

    h.advance(0.5);
    EXPECT_FALSE(h.inputEnabled());
    // Input comes back between 0.5 and 0.8 s after opening, and by then the rectangle banner has
    // been requested.
    h.advance(0.3);
    EXPECT_TRUE(h.inputEnabled());
    EXPECT_EQ(hostCalls("showRectangleBanner"), 1);
    EXPECT_EQ(std::get<int32_t>(h.host().callsOf("showRectangleBanner")[0].args[0]), 4);
    const auto text =
        static_cast<eng::Sprite*>(h.find(overlay, eng::testing::Query().matching([](const eng::Node* n) {
            auto* s = dynamic_cast<const eng::Sprite*>(n);
            return s && s->textureName().rfind("Text_", 0) == 0;
        })));
    ASSERT_NE(text, nullptr);
    // The number follows the five characters of "Text_"; stoi stops at the first character that is
    // not a digit.
    const int n = std::stoi(text->textureName().substr(5));
    EXPECT_TRUE(n >= 1 && n <= 4) << text->textureName();

    h.tap(kContinue);  // Continue has not started to grow yet
    EXPECT_EQ(runs, 0);
    // This makes 2.3 s since opening, enough for Continue to have grown. The other tests wait 2.5
    // s for the same reason.
    h.advance(1.5);
    h.tap(kContinue);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(playedCount("toolPickUp.mp3"), 1);
    EXPECT_EQ(hostCalls("rectangleBannerHide"), 1);
    EXPECT_EQ(hostCalls("bannerAdTop"), 1);
    EXPECT_TRUE(overlay->levelButton()->isVisible());
    EXPECT_TRUE(overlay->moreButton()->isVisible());
    EXPECT_EQ(overlay->nativeAdPopup()->scaleX(), 0);
    EXPECT_EQ(overlay->continueButton()->scaleX(), 0);

    h.tap(kContinue);  // closed: nothing more
    EXPECT_EQ(runs, 1);
}

TEST_F(AdGateTest, ContinueShowsADueInterstitial) {
    gate(60, [] {});
    // The interstitial has its own clock, separate from the gate's. It is made due here so that
    // Continue has an ad to show.
    Firebase_FullADTimeCount = 60;
    FullADTimeCount = 60;
    h.advance(2.5);
    h.tap(kContinue);
    EXPECT_EQ(hostCalls("interstitialAd"), 1);
    EXPECT_EQ(FullADTimeCount, 0);
}

TEST_F(AdGateTest, TouchesWhileThePopupScalesInReachNothing) {
    gate(60, [] {});
    h.advance(0.2);
    h.tap(kMoreButton);
    EXPECT_EQ(hostCalls("moreApps"), 0);
    // The touch itself is recorded, which keeps back() valid; what matters is that it was not
    // delivered.
    ASSERT_FALSE(h.touches().empty());
    EXPECT_FALSE(h.touches().back().delivered);
}

TEST_F(AdGateTest, AGateWhileThePopupIsOpenReplacesTheStoredStep) {
    std::vector<std::string> ran;
    gate(60, [&] { ran.push_back("first"); });
    h.advance(1.0);
    // The clock restarted at the popup, so this one runs at once, and again on Continue.
    overlay->Native_NextCall([&] { ran.push_back("second"); });
    h.advance(1.0);
    h.tap(kContinue);
    // The popup holds a single step, so "first" was overwritten before Continue and does not run.
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "second"}));
}

// Calling an empty std::function throws std::bad_function_call, so the overlay has to check the
// step first, both at the gate and on Continue.
TEST_F(AdGateTest, AnEmptyStepIsNotCalled) {
    overlay->Native_NextCall({});
    gate(60, {});
    h.advance(2.5);
    h.tap(kContinue);
    EXPECT_EQ(overlay->continueButton()->scaleX(), 0);
}

TEST_F(AdGateTest, LeavingTheSceneWhileThePopupOpensGivesInputBack) {
    overlay->Enter_Next_Btn();
    h.tap(kNextButton);
    gate(60, [] {});  // inside the Next pulse
    EXPECT_FALSE(h.inputEnabled());
    // The scene changes within 0.4 s, before the popup would have turned input on again by itself.
    // Leaving the scene has to do it, or the next scene would get no touches.
    h.advance(0.4);
    ASSERT_EQ(h.runningSceneName(), "Loading_AD");
    EXPECT_TRUE(h.inputEnabled());
    h.tap({512, 384});
    EXPECT_TRUE(h.touches().back().delivered);
}

TEST_F(AdGateTest, PopupCanOpenAgainInTheSameScene) {
    int runs = 0;
    for (int round = 0; round < 2; ++round) {
        gate(60, [&] { ++runs; });
        h.advance(2.5);
        h.tap(kContinue);
    }
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(playedCount("tournamentLevelUp.mp3"), 2);
}

}  // namespace
