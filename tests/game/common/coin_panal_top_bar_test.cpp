/*
 * Tests the bar at the top of a play scene: the Level, More and Next buttons, the back key and the
 * icon ad frame. Level and Next act after a short pulse and ignore taps meanwhile or while off
 * screen, whereas More acts on each tap. The overlay reads the host's answers when it is created,
 * so the icon ad cases set them first. Scene changes and host calls are read back from the
 * harness.
 */
#include "common/view_scale.h"
#include "eng/events.h"
#include "eng/sprite.h"
#include "overlay_fixture.h"

namespace {

using namespace play_test;

class TopBarTest : public OverlayFixture {};

TEST_F(TopBarTest, StartsWithLevelAndMoreOnScreenAndNextAboveIt) {
    EXPECT_EQ(overlay->levelButton()->position(), kLevelButton);
    EXPECT_EQ(overlay->moreButton()->position(), kMoreButton);
    // Next waits above the 768 high design area, out of reach of taps, until Enter_Next_Btn brings
    // it down.
    EXPECT_EQ(overlay->nextButton()->position(), (eng::Vec2{989, 1300}));
    EXPECT_EQ(overlay->nativeAdPopup()->scaleX(), 0);
    EXPECT_EQ(overlay->levelCompletePopup()->scaleX(), 0);
}

TEST_F(TopBarTest, LevelButtonPulsesThenPushesThePausePopupOnce) {
    h.tap(kLevelButton);
    h.advance(0.1);
    h.tap(kLevelButton);  // during the pulse: ignored
    EXPECT_EQ(pushes(), 0);
    // The pulse lasts between 0.1 and 0.4 s. The tap during it must not queue a second popup,
    // which the longer wait below confirms.
    h.advance(0.3);
    EXPECT_EQ(h.scenes().opened("push"), std::vector<std::string>{"Exit_PopUp_Ad_View"});
    EXPECT_EQ(playedCount("tapbutton.mp3"), 1);
    h.advance(1.0);
    EXPECT_EQ(pushes(), 1);
}

TEST_F(TopBarTest, NextLeadsToTheNextSubLevelOnceItIsOnScreen) {
    sub_which_level = 1;
    h.tap(kNextButton);
    h.advance(0.5);
    EXPECT_EQ(replaces(), 0);

    overlay->Enter_Next_Btn();
    EXPECT_EQ(overlay->nextButton()->position(), kNextButton);
    h.tap(kNextButton);
    h.advance(0.3);
    EXPECT_EQ(replaces(), 0);
    EXPECT_EQ(sub_which_level, 1);
    // The level number changes at the end of the pulse together with the scene, not at the tap: it
    // is still 1 after 0.3 s and becomes 2 by 0.4 s.
    h.advance(0.1);
    EXPECT_EQ(sub_which_level, 2);
    EXPECT_EQ(h.runningSceneName(), "Loading_AD");
}

TEST_F(TopBarTest, LevelButtonIsHitWhereItShowsOnASqueezedScene) {
    host->answer(kQuorvex, "bannerHeight", kText, std::string("96"));
    // The scale depends on this height and on the host's banner height, so both must be set before
    // viewScale runs: 1 - 96 / 1536 = 0.9375, which puts design y 670 at 628.125.
    Device_Resosultion_Height = 1536;
    viewScale(layer);
    ASSERT_FLOAT_EQ(layer->scaleY(), 1.0f - 96.0f / 1536.0f);
    // The layer pivots on its bottom edge: the button's lower part (design y 670) shows at
    // 670 * (1 - 96 / 1536), below where it would be unsqueezed.
    h.tap({50, 670 * (1.0f - 96.0f / 1536.0f)});
    h.advance(0.5);
    EXPECT_EQ(pushes(), 1);
}

TEST_F(TopBarTest, MoreButtonAnswersEveryTap) {
    h.tap(kMoreButton);
    h.tap(kMoreButton);
    EXPECT_EQ(hostCalls("moreApps"), 2);
    EXPECT_EQ(playedCount("tapbutton.mp3"), 2);
}

// The overlay must not swallow touches: a listener on the scene's own layer gets the same began
// and ended events as the More button.
TEST_F(TopBarTest, TheScenesOwnListenerStillSeesTheTouch) {
    int began = 0, ended = 0;
    eng::TouchListener* own = eng::TouchListener::create();
    own->onBegan = [&](eng::Touch*, eng::Event*) { return ++began, true; };
    own->onEnded = [&](eng::Touch*, eng::Event*) { ++ended; };
    eng::Director::instance().eventDispatcher().addListener(own, layer);
    h.tap(kMoreButton);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(hostCalls("moreApps"), 1);
}

TEST_F(TopBarTest, BackKeyOpensOnePausePopupAndThenRestsTwoSeconds) {
    h.advance(1.0);
    h.back();
    EXPECT_EQ(pushes(), 0) << "keys are off for 1.5 s after set-up";

    h.advance(1.0);
    h.back();
    EXPECT_EQ(pushes(), 1);
    h.advance(0.5);  // the pause popup has popped itself
    // The popup must be gone here; otherwise the ignored key could be explained by the open popup
    // and not by the rest period.
    ASSERT_EQ(h.stackDepth(), 1);
    h.back();
    EXPECT_EQ(pushes(), 1);
    // Now 2.5 s have passed since the first popup, so the key works again.
    h.advance(2.0);
    h.back();
    EXPECT_EQ(pushes(), 2);
}

struct IconAdCase {
    const char* name;
    const char* loaded;
    const char* banner;
    bool shown;
    std::vector<int32_t> rect;  // what showIconAd sends, 2048x1536 screen
};

// Builds on PlayFixture and creates the overlay inside the test, because the host's answers have
// to be in place before the overlay asks for them.
class IconAdTest : public PlayFixture, public ::testing::WithParamInterface<IconAdCase> {};

TEST_P(IconAdTest, FrameAndIconAdFollowTheHostsAnswers) {
    const IconAdCase& c = GetParam();
    host->answer(kQuorvex, "isIconLoaded", kText, std::string(c.loaded));
    host->answer(kQuorvex, "bannerHeight", kText, std::string(c.banner));
    eng::Layer* layer = runPlayLayer(1536);
    coin_panal* overlay = coin_panal::create();
    layer->addChild(overlay, 200);

    EXPECT_EQ(overlay->iconAdFrame()->isVisible(), c.shown);
    EXPECT_EQ(overlay->iconAdFrame()->position(), (eng::Vec2{934, 666}));
    // StoreiconadX holds the ad's design x while it is shown and -1 while it is not.
    EXPECT_FLOAT_EQ(StoreiconadX, c.shown ? 934.0f : -1.0f);
    const auto calls = h.host().callsOf("showIconAd");
    // One call is expected even when the ad stays hidden, as hiding sends a rectangle of size
    // zero.
    ASSERT_EQ(calls.size(), 1u);
    std::vector<int32_t> sent;
    for (const auto& a : calls[0].args) sent.push_back(std::get<int32_t>(a));
    EXPECT_EQ(sent, c.rect);
}

// The ad needs a loaded icon and a fitting banner height: 90 shows it, while 20 and the full 1536
// do not. With 90 the centre drops to y = 636.39, so the top is (768 - 636.39 - 50) * 2 = 163.2,
// cut to 163.
INSTANTIATE_TEST_SUITE_P(Overlay, IconAdTest,
                         ::testing::Values(
                             // y = 676 - 676 * 90 / 1536 on the squeezed layer.
                             IconAdCase{"LoadedWithBanner", "YES", "90", true, {1768, 163, 200, 200}},
                             IconAdCase{"BannerOf20", "YES", "20", false, {0, 1536, 0, 0}},
                             IconAdCase{"NotLoaded", "NO", "90", false, {0, 1536, 0, 0}},
                             IconAdCase{"BannerAsHighAsTheScreen", "YES", "1536", false, {0, 1536, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
