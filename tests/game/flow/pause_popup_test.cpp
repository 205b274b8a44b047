/*
 * Drives the pause popup by touches and checks what it does to the scene stack, the audio, the
 * host's ad calls and the stored play counts. SetUp builds the starting state: a stub treatment
 * scene with music and one effect, and the popup pushed above it. Because the logs are cleared
 * just before the push, they hold what the popup itself caused, including its opening. Tests that
 * need other starting values reset the harness and run SetUp again.
 */
#include <gtest/gtest.h>

#include "app/globals.h"
#include "eng/audio.h"
#include "flow/exit_popup_ad_view.h"
#include "flow_fixture.h"

namespace {

using eng::AudioEvent;
using flowtest::FlowTest;
using flowtest::kActivity;
using flowtest::kBanner;
using flowtest::kQuorvex;

// The popup pushed over a running play scene that has one effect playing.
class PausePopupTest : public FlowTest {
  protected:
    // The host answers are registered first because the popup calls the host as it opens. The
    // music and the effect start before the logs are cleared, so neither appears among the
    // recorded events.
    void SetUp() override {
        for (const char* m :
             {"hideBanner", "showIconAd", "rectangleBannerHide", "bannerAdTop", "interstitialAd", "moreApps"})
            h.host().answer(kQuorvex, m, "", {});
        for (const char* m : {"showBannerAd", "hideBannerAd"}) h.host().answer(kBanner, m, "", {});
        for (const char* m : {"shareLink", "showVideoSponsorAdsMethod", "firebaseEvent", "Screen_View_Name"})
            h.host().answer(kActivity, m, "", {});
        start(eng::testing::StubScene::create("Dino_Treatment_2"));
        eng::Audio::instance().playMusic("ZR_bg.mp3", true);
        eng::Audio::instance().playEffect("scrub.mp3");
        h.audio().clear();
        h.host().clear();
        push(Exit_PopUp_Ad_View::scene());
    }
    // Tells whether an operation occurs anywhere in the log, without regard to order or number.
    // Inside this const method h is const, hence the cast before audio() is called.
    bool audioHad(AudioEvent::Op op) const {
        for (const AudioEvent& e : const_cast<eng::testing::Harness&>(h).audio().events())
            if (e.op == op) return true;
        return false;
    }
};

TEST_F(PausePopupTest, OpeningPausesTheSoundsAndSwapsTheBanners) {
    EXPECT_EQ(h.stackDepth(), 2);
    EXPECT_TRUE(audioHad(AudioEvent::Op::PauseAll));
    EXPECT_FALSE(eng::Audio::instance().isMusicPlaying());
    const std::vector<std::string> calls = hostMethods();
    // The size is asserted first, since begin() + 3 would run past the end of a shorter list. Only
    // the first three calls are compared, so further calls may follow them.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
              (std::vector<std::string>{"showBannerAd", "hideBanner", "showIconAd"}));
}

// Both images must behave alike: the popup goes, the paused clips resume, and the music stays off.
TEST_F(PausePopupTest, ResumeAndClosePopOnceAndLeaveTheMusicPaused) {
    for (const char* image : {"WOLP_Resume.png", "WOLP_close.png"}) {
        SCOPED_TRACE(image);
        h.reset();
        SetUp();
        // SetUp has just opened a new popup, so its audio events are dropped here and the single
        // click below belongs to the touches. The host log is kept, which makes the banner counts
        // cover opening and closing together.
        h.audio().clear();
        const eng::Vec2 where = worldCentre(withImage(image));
        h.touchDown(where);
        h.step();
        // A second finger lands on the same spot one step later. A second pop would remove the
        // play scene too, and a second click would show in the effects list.
        h.touchDown(where, 1);
        h.step();
        EXPECT_EQ(h.stackDepth(), 1);
        EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_2");
        EXPECT_EQ(h.audio().effectsPlayed(), (std::vector<std::string>{"Button_Click.ogg"}));
        EXPECT_TRUE(audioHad(AudioEvent::Op::ResumeAll));
        EXPECT_FALSE(eng::Audio::instance().isMusicPlaying()) << "the scene's own tick restarts it";
        EXPECT_EQ(callCount("hideBannerAd"), 1);
        EXPECT_EQ(callCount("bannerAdTop"), 1);
    }
}

TEST_F(PausePopupTest, ResumeShowsTheIconAdAgainOnlyWhereTheScreenHadOne) {
    struct Case {
        bool loaded;
        float storedX;
        bool shown;
    };
    // The icon ad comes back only if it is loaded and the stored x is above zero: 80 qualifies,
    // while -1 and 0 do not.
    const Case cases[] = {{true, 80, true}, {false, 80, false}, {true, -1, false}, {true, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedX);
        h.reset();
        SetUp();
        h.host().answer(kQuorvex, "isIconLoaded", "", c.loaded ? "YES" : "NO");
        h.host().answer(kQuorvex, "bannerHeight", "", "0");
        StoreiconadX = c.storedX;
        StoreiconadY = 667;
        // Opening the popup already called showIconAd, so the log is emptied to leave just the
        // calls of the Resume tap: one that hides, plus one that shows when the ad is due.
        h.host().clear();
        tapImage("WOLP_Resume.png");
        const auto icon = h.host().callsOf("showIconAd");
        ASSERT_EQ(icon.size(), c.shown ? 2u : 1u) << "always hidden first";
        if (c.shown) {
            const int width = std::get<int32_t>(icon.back().args[2]);
            const int height = std::get<int32_t>(icon.back().args[3]);
            // Cross-multiplying tests the ratio in whole numbers: 100 by 95 gives 9500 on both
            // sides.
            EXPECT_EQ(width * 95, height * 100) << "100 by 95";
        }
    }
}

TEST_F(PausePopupTest, HomeLeavesOnlyTheMainScreen) {
    // The position is taken while the popup is still there, so that the spot can be tapped again
    // after Home has been chosen. That late tap must neither click nor resume the clips.
    const eng::Vec2 resume = worldCentre(withImage("WOLP_Resume.png"));
    tapImage("WOLP_Home.png");
    h.tap(resume);
    h.step();
    EXPECT_EQ(h.sceneNames(), (std::vector<std::string>{"Main_Screen"}));
    EXPECT_FALSE(eng::Audio::instance().isMusicPlaying());
    EXPECT_FALSE(audioHad(AudioEvent::Op::ResumeAll)) << "the paused clips belonged to the discarded scene";
    EXPECT_EQ(h.audio().effectsPlayed(), (std::vector<std::string>{"Button_Click.ogg"}));
}

TEST_F(PausePopupTest, ADinoJumpReplacesTheWholeStackWithThatTreatment) {
    // A count of 100 against a limit of 60 makes an ad due, so the first request reaches the host.
    // The second one in the same jump must not, which leaves interstitialAd at one call.
    FullADTimeCount = 100;
    Firebase_FullADTimeCount = 60;
    // Starting from sub-level 1 makes the switch to the treatment, sub-level 3, visible. The jump
    // must count one play for the dinosaur and one for that sub-level.
    which_level = 2;
    sub_which_level = 1;
    tapNode(dinoButton(2));
    h.step();
    // The scene under the popup already had this name, so the list proves that one scene is left,
    // and the next check tells the new scene from the old.
    EXPECT_EQ(h.sceneNames(), (std::vector<std::string>{"Dino_Treatment_2"}));
    EXPECT_NE(h.runningScene()->displayName(), "") << "a fresh scene";
    EXPECT_EQ(sub_which_level, 3);
    EXPECT_EQ(stored("LevelPlay2"), 1);
    EXPECT_EQ(stored("SubLevel2Play3"), 1);
    EXPECT_TRUE(audioHad(AudioEvent::Op::StopAll));
    EXPECT_EQ(callCount("interstitialAd"), 1) << "asked twice, paced by the ad clock";
    EXPECT_EQ(callCount("bannerAdTop"), 2);
    EXPECT_EQ(std::get<std::string>(h.host().callsOf("Screen_View_Name").back().args[0]), "Alex");
}

// Three taps must give three host calls, so these buttons do not lock after the first tap as
// Resume does. Only the More button plays a click.
TEST_F(PausePopupTest, MoreVideoAndShareAnswerEveryTapAndKeepThePopup) {
    struct Case {
        const char* image;
        const char* method;
        int clicks;  // "Button_Click.ogg" per tap
    };
    const Case cases[] = {{"WOLP_More.png", "moreApps", 1},
                          {"WOLP_Video.png", "showVideoSponsorAdsMethod", 0},
                          {"WOLP_Chat.png", "shareLink", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        h.host().clear();
        h.audio().clear();
        for (int i = 0; i < 3; ++i) tapImage(c.image);
        EXPECT_EQ(callCount(c.method), 3);
        EXPECT_EQ(h.audio().effectsPlayed().size(), static_cast<std::size_t>(3 * c.clicks));
    }
    EXPECT_EQ(h.stackDepth(), 2);
    // The host log is cleared at the start of each round, so these three events come from the last
    // one, the WOLP_Chat.png taps.
    EXPECT_EQ(callCount("firebaseEvent"), 3);
    EXPECT_EQ(std::get<std::string>(h.host().callsOf("firebaseEvent").back().args[0]), "WhatsappClick");
}

TEST_F(PausePopupTest, TheDinosaurRowPutsTheLeastPlayedOnTheLeft) {
    // The counts must be stored before the popup opens, so the popup from the fixture is discarded
    // and SetUp runs again after the presets.
    h.reset();
    preset("LevelPlay1", 2);
    preset("LevelPlay4", 1);
    for (int level = 5; level <= 13; ++level) preset("LevelPlay" + std::to_string(level), 5);
    SetUp();
    // Dinosaurs 2 and 3 have no plays, 4 has one and 1 has two, while the rest have five. The row
    // therefore starts 2, 3, 4, 1, at x = 130, 365, 600 and 835. The first child of a button is
    // visible for the unplayed dinosaur 2 and hidden for dinosaur 1.
    const std::vector<int> start = {2, 3, 4, 1};
    for (std::size_t k = 0; k < start.size(); ++k)
        EXPECT_EQ(dinoButton(start[k])->position(), eng::Vec2(130 + 235.0f * static_cast<float>(k), 185));
    EXPECT_FALSE(dinoButton(1)->children().front()->isVisible());
    EXPECT_TRUE(dinoButton(2)->children().front()->isVisible());
}

// The extra step after the cancel gives a wrongly started jump time to show itself in the stack
// depth or in the play count.
TEST_F(PausePopupTest, ACancelledTouchOnADinosaurPicksNothing) {
    const eng::Vec2 where = worldCentre(dinoButton(1));
    h.touchDown(where);
    h.step();
    h.touchCancel(where);
    h.step();
    h.step();
    EXPECT_EQ(h.stackDepth(), 2);
    EXPECT_EQ(stored("LevelPlay1"), 0);
}

// The first round closes the popup that SetUp opened, and each later one closes the popup pushed
// at the end of the round before. A leaked or doubly popped scene would shift the depth.
TEST_F(PausePopupTest, OpeningAndResumingNeverChangesTheStackDepth) {
    for (int i = 0; i < 3; ++i) {
        tapImage("WOLP_Resume.png");
        h.step();
        EXPECT_EQ(h.stackDepth(), 1);
        push(Exit_PopUp_Ad_View::scene());
        EXPECT_EQ(h.stackDepth(), 2);
    }
}

}  // namespace
