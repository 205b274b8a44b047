/*
 * Drives the two dinosaur lists, LevelScreenScrollNew and UnLockNewLevelScreen, through a headless
 * harness. A test first sets host answers and stored play counts, because the grid is laid out
 * when the scene is created and started, and then reads button places or sends touches. What a
 * pick does is checked through the game globals, the store, the log of host calls and the name of
 * the running scene. Tests that loop over cases reset the harness and repeat SetUp before the next
 * scene.
 */
#include <gtest/gtest.h>

#include "app/globals.h"
#include "eng/director.h"
#include "eng/scroll_view.h"
#include "flow/dino_list_screen.h"
#include "flow_fixture.h"

namespace {

using flowtest::FlowTest;
using flowtest::kActivity;
using flowtest::kQuorvex;

// JNI descriptor of a method that takes an int and returns a String. The answers are registered
// under this signature.
constexpr const char* kSlotSig = "(I)Ljava/lang/String;";

// Grid slot k (1..13) in the list's inner container: three columns, rows 240 apart from the top.
eng::Vec2 slot(int k) {
    // The divisions are on integers, before the cast, so they give whole columns and rows. Slot 5
    // is column 1, row 1, at (359, 865); slot 13 is column 0, row 4, at (119, 145).
    return {119.0f + 240.0f * static_cast<float>((k - 1) % 3),
            1105.0f - 240.0f * static_cast<float>((k - 1) / 3)};
}

class DinoListTest : public FlowTest {
  protected:
    // Also called by hand after h.reset(), so that the next scene finds these host methods again.
    void SetUp() override {
        for (const char* m : {"rectangleBannerHide", "showIconAd", "hideBanner", "bannerAdTop"})
            h.host().answer(kQuorvex, m, "", {});
        h.host().answer(kActivity, "Screen_View_Name", "", {});
    }
    // Dinosaurs count from 1 here but from 0 in the host's argument: the answer for dinosaur 1 is
    // filed under "0". The text stays raw so that a test can feed in junk.
    void slotAnswer(int level, const char* text) {
        h.host().answerByArg(kActivity, "Show_Level_call", kSlotSig, std::to_string(level - 1), text);
    }
    eng::Vec2 placeOf(int level) const { return dinoButton(level)->position(); }
    eng::Node* knob() const { return withImage("vq_scroll_bar.png"); }
    // Lets the opening glide to the top end finish.
    void settle() { h.advance(1.5); }
};

TEST_F(DinoListTest, WithoutRemoteSlotsTheGridIsInDinosaurOrder) {
    start(LevelScreenScrollNew::createScene());
    for (int level = 1; level <= 13; ++level) EXPECT_EQ(placeOf(level), slot(level)) << level;
    EXPECT_EQ(placeOf(13), eng::Vec2(119, 145)) << "alone at the left of the last row";
    // The fixture sets these entries to 0, so -1 shows that opening the list wrote them and found
    // no remote slot.
    for (int level = 1; level <= 13; ++level) EXPECT_EQ(Show_Lvl_Thumb[level], -1);
}

TEST_F(DinoListTest, RemoteSlotsLayTheGridOutWhenTheyNameEachSlotOnce) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> answers;
        std::vector<std::pair<int, int>> want;  // dinosaur, slot
    };
    // A dinosaur without an answer counts as asking for its own number. In the swap, " 7abc" reads
    // as 7, dinosaur 7 asks for 1, and the other eleven stay put. When 1 and 2 both ask for 3, the
    // grid falls back to dinosaur order, as it does for 0, 14, text without a number, or a number
    // too big for a 32-bit int.
    const Case cases[] = {
        {"reversed",
         {{1, "13"},
          {2, "12"},
          {3, "11"},
          {4, "10"},
          {5, "9"},
          {6, "8"},
          {7, "7"},
          {8, "6"},
          {9, "5"},
          {10, "4"},
          {11, "3"},
          {12, "2"},
          {13, "1"}},
         {{1, 13}, {13, 1}, {6, 8}}},
        {"swap with parsing", {{1, " 7abc"}, {7, "1"}}, {{1, 7}, {7, 1}, {2, 2}}},
        {"duplicate slot", {{1, "3"}, {2, "3"}}, {{1, 1}, {2, 2}, {3, 3}}},
        {"out of range and junk",
         {{1, "0"}, {2, "-1"}, {3, "14"}, {4, "x"}, {5, "99999999999"}},
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.reset();
        SetUp();
        // Only this case's answers may count: the swap case answers for two dinosaurs and relies
        // on the other eleven having none.
        h.host().remove(kActivity, "Show_Level_call");
        for (auto [level, text] : c.answers) slotAnswer(level, text);
        start(LevelScreenScrollNew::createScene());
        for (auto [level, k] : c.want) EXPECT_EQ(placeOf(level), slot(k)) << "dinosaur " << level;
    }
}

TEST_F(DinoListTest, TheHostListPutsTheLeastPlayedFirst) {
    // One play puts dinosaur 1 behind the twelve with none. Those keep their number order and each
    // moves up one slot, so dinosaur 2 stands in slot 1.
    preset("LevelPlay1", 1);
    start(UnLockNewLevelScreen::createScene());
    for (int level = 2; level <= 13; ++level) EXPECT_EQ(placeOf(level), slot(level - 1)) << level;
    EXPECT_EQ(placeOf(1), slot(13));
    // The new tag is looked up as the button's first child, so the order in which children are
    // added to the button matters here.
    EXPECT_FALSE(dinoButton(1)->children().front()->isVisible()) << "played once: no new tag";
    EXPECT_TRUE(dinoButton(2)->children().front()->isVisible());
}

TEST_F(DinoListTest, APickCountsOnceAndOpensTheSubLevelChooser) {
    struct Case {
        eng::Scene* (*create)();
        std::vector<std::string> banners;
    };
    // The two lists make their banner calls in different orders, and the comparison below is
    // sensitive to order.
    const Case cases[] = {
        {LevelScreenScrollNew::createScene, {"rectangleBannerHide", "showIconAd", "hideBanner"}},
        {UnLockNewLevelScreen::createScene, {"rectangleBannerHide", "bannerAdTop", "showIconAd"}},
    };
    for (const Case& c : cases) {
        h.reset();
        SetUp();
        start(c.create());
        SCOPED_TRACE(h.runningSceneName());
        // The touch points are worked out from where the buttons stand now, so the list must have
        // stopped moving.
        settle();
        // Drops the calls made while the list opened, so that the log begins with the pick.
        h.host().clear();
        // Two fingers lift on two dinosaurs in the same frame: only the first counts.
        h.touchDown(worldCentre(dinoButton(5)), 0);
        h.touchDown(worldCentre(dinoButton(6)), 1);
        h.step();
        h.touchUp(worldCentre(dinoButton(5)), 0);
        h.touchUp(worldCentre(dinoButton(6)), 1);
        h.step();
        EXPECT_EQ(which_level, 5);
        EXPECT_EQ(stored("LevelPlay5"), 1);
        EXPECT_EQ(stored("LevelPlay6"), 0);
        std::vector<std::string> want = c.banners;
        want.push_back("Screen_View_Name");
        const std::vector<std::string> calls = hostMethods();
        // Stops the test here if the log is too short, since the range below reaches want.size()
        // entries past begin().
        ASSERT_GE(calls.size(), want.size());
        EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + static_cast<long>(want.size())),
                  want)
            << "then the sub-level chooser's own set-up";
        EXPECT_EQ(std::get<std::string>(h.host().callsOf("Screen_View_Name").front().args[0]), "Ttrex");
        EXPECT_EQ(h.runningSceneName(), "subLevelScreen");
    }
}

TEST_F(DinoListTest, ADragThatScrollsPicksNoDinosaur) {
    start(LevelScreenScrollNew::createScene());
    settle();
    const eng::Vec2 from = worldCentre(dinoButton(8));
    // The touch begins on dinosaur 8 and moves 120 units, so the list takes it as a scroll. The
    // wait afterwards leaves time for a late scene change to show itself.
    h.drag(from, from + eng::Vec2(0, 120), 0.3);
    h.advance(2);
    EXPECT_EQ(h.runningSceneName(), "LevelScreenScrollNew");
    EXPECT_EQ(stored("LevelPlay8"), 0);
}

TEST_F(DinoListTest, TheGridOpensAtItsBottomAndGlidesToItsTop) {
    start(LevelScreenScrollNew::createScene());
    auto* list = static_cast<eng::ScrollView*>(h.find(eng::testing::Query::ofClass("ScrollView")));
    // 100 percent is the bottom of the list. The knob runs the other way in y: 132 at the bottom
    // and 592 at the top.
    EXPECT_FLOAT_EQ(list->scrolledPercentVertical(), 100);
    EXPECT_FLOAT_EQ(knob()->positionY(), 132);
    // The list still stands at the bottom after 0.25 s and has reached the top 1.1 s later. That
    // is within the 1.5 s that settle() waits.
    h.advance(0.25);
    EXPECT_FLOAT_EQ(list->scrolledPercentVertical(), 100);
    h.advance(1.1);
    EXPECT_FLOAT_EQ(list->scrolledPercentVertical(), 0);
    EXPECT_FLOAT_EQ(knob()->positionY(), 592);
    EXPECT_FLOAT_EQ(knob()->positionX(), 962);
}

TEST_F(DinoListTest, VideoAndMoreAnswerEveryTapOnBothLists) {
    h.host().answer(kActivity, "showVideoSponsorAdsMethod", "", {});
    h.host().answer(kQuorvex, "moreApps", "", {});
    for (auto create : {LevelScreenScrollNew::createScene, UnLockNewLevelScreen::createScene}) {
        start(create());
        SCOPED_TRACE(h.runningSceneName());
        // Both lists run in one harness without a reset, so the logs are emptied once the new list
        // is open.
        h.host().clear();
        h.audio().clear();
        // Two rounds show that the buttons stay live after a tap; a button that worked once would
        // give a count of 1.
        for (int i = 0; i < 2; ++i) {
            tapImage("New_Youtube_Btn.png");
            tapImage("ZR_More.png");
        }
        EXPECT_EQ(callCount("showVideoSponsorAdsMethod"), 2);
        EXPECT_EQ(callCount("moreApps"), 2);
        EXPECT_EQ(h.audio().effectsPlayed(),
                  (std::vector<std::string>{"button_touch.mp3", "button_touch.ogg", "button_touch.mp3",
                                            "button_touch.ogg"}));
    }
}

TEST_F(DinoListTest, ListsTurnInputBackOnAndLeaveTheAdClockStill) {
    // Stands for an earlier screen that left input switched off.
    eng::Director::instance().eventDispatcher().setEnabled(false);
    start(LevelScreenScrollNew::createScene());
    EXPECT_TRUE(h.inputEnabled());
    // Read after the list has opened, so that only the five seconds that follow are compared.
    const int clock = FullADTimeCount;
    h.advance(5);
    EXPECT_EQ(FullADTimeCount, clock);
}

}  // namespace
