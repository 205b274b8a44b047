/*
 * Covers the main screen and the remote ad intervals, which Main_Screen and UnLockNewLevelScreen
 * both read when they open. The interval tests use the bare FlowTest fixture and run the same
 * checks on both screens, comparing the ad globals after start(). The main screen tests add a set
 * of host methods, tap buttons by their picture, and read the sounds, host calls and scene changes
 * that follow.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/globals.h"
#include "flow/dino_list_screen.h"
#include "flow/main_screen.h"
#include "flow_fixture.h"

namespace {

using flowtest::FlowTest;
using flowtest::kActivity;
using flowtest::kQuorvex;

constexpr const char* kTextSig = "(I)Ljava/lang/String;";

// The two screens that read the remote ad intervals when they open.
struct IntervalScreen {
    const char* name;
    eng::Scene* (*create)();
};
const IntervalScreen kIntervalScreens[] = {
    {"Main_Screen", Main_Screen::createScene},
    {"UnLockNewLevelScreen", UnLockNewLevelScreen::createScene},
};

TEST_F(FlowTest, RemoteAdIntervalsFallBackTo60) {
    struct Case {
        const char* interstitial;  // null: the host has no such method
        const char* nativeAd;
        int wantInterstitial, wantNativeAd;
    };
    // Leading spaces and trailing text are accepted: "30s" gives 30 and " 12" gives 12. An empty
    // text, text without a number, a number too big for a 32-bit int, or a missing method gives
    // 60. The two intervals are read independently, so one can fall back while the other does not.
    const Case cases[] = {
        {"45", "", 45, 60},
        {"abc", "30s", 60, 30},
        {nullptr, nullptr, 60, 60},
        {"99999999999", " 12", 60, 12},
    };
    for (const IntervalScreen& screen : kIntervalScreens) {
        for (const Case& c : cases) {
            // Adding a null char pointer to a std::string is undefined, so the case without a
            // method gets a name of its own.
            SCOPED_TRACE(std::string(screen.name) + " " + (c.interstitial ? c.interstitial : "(none)"));
            h.reset();
            // Makes sure the case without a method really has none, whatever the case before it
            // answered.
            h.host().remove(kActivity, "MoreCall");
            if (c.interstitial) {
                // The host serves both texts through one method and tells them apart by argument:
                // "3" is the interstitial interval, "4" the native ad interval.
                h.host().answerByArg(kActivity, "MoreCall", kTextSig, "3", c.interstitial);
                h.host().answerByArg(kActivity, "MoreCall", kTextSig, "4", c.nativeAd);
            }
            start(screen.create());
            EXPECT_EQ(Firebase_FullADTimeCount, c.wantInterstitial);
            EXPECT_EQ(Firebase_NativeADTimeCount, c.wantNativeAd);
        }
    }
}

TEST_F(FlowTest, TheVeryFirstOpeningStartsTheInterstitialClockAtItsInterval) {
    for (const IntervalScreen& screen : kIntervalScreens) {
        SCOPED_TRACE(screen.name);
        h.reset();
        h.host().answerByArg(kActivity, "MoreCall", kTextSig, "3", "45");
        // 7 is neither the reset value nor the interval, so the checks can tell a seeded clock
        // from an untouched one.
        FullADTimeCount = 7;
        start(screen.create());
        EXPECT_EQ(FullADTimeCount, 45);
        EXPECT_EQ(stored("FullADTimeCountKey"), 1);

        // There is no reset here, so the key stored by the first opening is still there and stops
        // a second seeding.
        FullADTimeCount = 7;
        start(screen.create());
        EXPECT_EQ(FullADTimeCount, 7) << "a later opening leaves the clock alone";
    }
    h.reset();
    // With only the stored key set in a fresh harness, the clock must stay at 3. The store, not
    // something kept in memory, remembers that the seeding was done.
    presetBool("FullADTimeCountKey", true);
    FullADTimeCount = 3;
    start(Main_Screen::createScene());
    EXPECT_EQ(FullADTimeCount, 3) << "seeded in an earlier run";
}

class MainScreenTest : public FlowTest {
  protected:
    // Also called by hand after h.reset(), to give the host these methods again.
    void SetUp() override {
        for (const char* m : {"moreApps", "hideBanner", "showIconAd"}) h.host().answer(kQuorvex, m, "", {});
        for (const char* m : {"shareLink", "showVideoSponsorAdsMethod", "Screen_View_Name"})
            h.host().answer(kActivity, m, "", {});
    }
};

TEST_F(MainScreenTest, SideButtonsPlayTheirSoundAndCallTheHost) {
    struct Case {
        const char* image;
        const char* sound;
        const char* method;
    };
    const Case cases[] = {
        {"Main_New_whtsapp_button.png", "button_touch.mp3", "shareLink"},
        {"Main_New_youtube_button.png", "tools_picked.mp3", "showVideoSponsorAdsMethod"},
        {"Main_New_more_game_button.png", "tapbutton.mp3", "moreApps"},
    };
    start(Main_Screen::createScene());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        h.host().clear();
        h.audio().clear();
        // The second tap checks that the button still works after the first, with its sound and
        // its host call.
        tapImage(c.image);
        tapImage(c.image);
        EXPECT_EQ(callCount(c.method), 2);
        EXPECT_EQ(h.audio().effectsPlayed(), (std::vector<std::string>{c.sound, c.sound}));
    }
    EXPECT_EQ(h.runningSceneName(), "Main_Screen");
}

TEST_F(MainScreenTest, PlayOpensTheDinosaurList) {
    start(Main_Screen::createScene());
    h.host().clear();
    tapImage("Main_New_play_button.png");
    // The tap only asks for the scene change; the frame carries it out before the name is read.
    h.step();
    EXPECT_EQ(h.runningSceneName(), "LevelScreenScrollNew");
    EXPECT_EQ(h.audio().effectsPlayed().front(), "KT_Tool_Complete.mp3");
    EXPECT_EQ(hostMethods().front(), "showIconAd") << "the icon ad is hidden first";
    // The list replaces the main screen instead of being pushed over it.
    EXPECT_EQ(h.scenes().opened("replace"), (std::vector<std::string>{"LevelScreenScrollNew"}));
}

TEST_F(MainScreenTest, TheIconAdShowsTopRightOnlyWhenLoaded) {
    start(Main_Screen::createScene());
    // Without a loaded icon the frame stands 100000 units to the right, far off the screen.
    EXPECT_EQ(withImage("Frame.png")->positionX(), 947 + 100000);
    auto iconCalls = h.host().callsOf("showIconAd");
    ASSERT_FALSE(iconCalls.empty());
    EXPECT_EQ(std::get<int32_t>(iconCalls.back().args[2]), 0) << "hidden: an empty rectangle";

    h.reset();
    SetUp();
    h.host().answer(kQuorvex, "isIconLoaded", "", "YES");
    // -1 differs from the 0 the fixture sets, so the last check would notice any write to this
    // global.
    StoreiconadX = -1;
    start(Main_Screen::createScene());
    EXPECT_EQ(withImage("Frame.png")->position(), eng::Vec2(947, 678));
    iconCalls = h.host().callsOf("showIconAd");
    // A 100 x 100 design square centred on (947, 688): left edge 897, top edge 30 below the top.
    const auto& args = iconCalls.back().args;
    // The host gets device pixels. Dividing the width by the 100 design units of the square gives
    // the scale, so the checks do not depend on the harness's screen size. A width of 0 would make
    // both expected positions 0, hence the ASSERT.
    const int width = std::get<int32_t>(args[2]);
    ASSERT_GT(width, 0);
    const float scale = static_cast<float>(width) / 100;
    EXPECT_EQ(std::get<int32_t>(args[0]), static_cast<int32_t>(897 * scale));
    EXPECT_EQ(std::get<int32_t>(args[1]), static_cast<int32_t>(30 * scale));
    EXPECT_EQ(StoreiconadX, -1) << "the main screen does not keep its icon-ad place";
}

}  // namespace
