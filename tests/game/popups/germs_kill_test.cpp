/*
 * Taps wandering germs and checks that a hit counts once, sounds once and that the popup closes a
 * while after the last germ. The first test walks the path from growth to closing, the next two
 * cover touches that meet nothing new or come early, and the parameterised one checks the frame
 * picture chosen from the dinosaur number.
 */
#include "popups/germs_kill.h"
#include "common/coin_panal.h"
#include "popup_fixture.h"
#include "treatment/target_tags.h"

namespace {

using namespace popup_test;

class GermsKillTest : public PopupFixture {};

TEST_F(GermsKillTest, SixTapsClearTheGermsAndThePopupClosesThreeSecondsAfterTheLast) {
    Dino_1_Germs_Kill* popup = open<Dino_1_Germs_Kill>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->backgroundSprite()->textureName(), "DT_Bg_1.png");
    h.advance(2.0);  // all grown in, and wandering
    for (int i = 1; i <= GermsKillPopup::kGerms; ++i) {
        // Read afresh for each tap, because the germs wander while time runs.
        h.tap(popup->germ(i)->position());
        EXPECT_EQ(popup->germ(i)->tag(), Tag_Done) << "germ " << i;
        EXPECT_EQ(popup->tapMark(i)->scaleX(), 0);
        EXPECT_EQ(playedCount("DT_Kill_Germ.mp3"), i);
    }
    h.step();
    h.advance(0.6);
    for (int i = 1; i <= GermsKillPopup::kGerms; ++i) {
        EXPECT_EQ(popup->germ(i)->scaleX(), 0);
        EXPECT_EQ(popup->germ(i)->numberOfRunningActions(), 0);  // no more turning nor wandering
    }
    // About 2.8 s after the last tap the popup is still up; the next 0.3 s takes it past three.
    h.advance(2.2);
    EXPECT_FALSE(popped());
    h.advance(0.3);
    EXPECT_TRUE(popped());
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_1");
}

TEST_F(GermsKillTest, ATouchThatMeetsNoLiveGermDoesNothing) {
    Dino_1_Germs_Kill* popup = open<Dino_1_Germs_Kill>();
    h.advance(2.0);
    h.tap({60, 60});  // off the germs
    const eng::Vec2 first = popup->germ(1)->position();
    h.tap(first);
    h.tap(first);  // on the germ already tapped
    EXPECT_EQ(popup->killCount(), 1);
    EXPECT_EQ(playedCount("DT_Kill_Germ.mp3"), 1);
    // Longer than the three-second closing delay, so a single kill is shown to start no closing.
    h.advance(5.0);
    EXPECT_FALSE(popped());
}

TEST_F(GermsKillTest, AGermStillGrowingInCanBeTapped) {
    Dino_1_Germs_Kill* popup = open<Dino_1_Germs_Kill>();
    h.advance(0.35);  // germ 1 is part-way through its growth
    // Both bounds guard the timing: if the growth changed pace, the tap might no longer meet a
    // part-grown germ.
    ASSERT_GT(popup->germ(1)->scaleX(), 0);
    ASSERT_LT(popup->germ(1)->scaleX(), 1);
    h.tap(popup->germ(1)->position());
    EXPECT_EQ(popup->killCount(), 1);
}

struct FrameCase {
    int dinosaur;
    const char* frame;
};

class GermsFrame : public PopupFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(GermsFrame, TheSecondGermPopupPicksItsFrameByTheDinosaur) {
    Dino_3_Germs_Kill* popup = open<Dino_3_Germs_Kill>(GetParam().dinosaur);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->frameSprite()->textureName(), GetParam().frame);
    EXPECT_EQ(popup->backgroundSprite(), nullptr);
    EXPECT_EQ(Kill_Coin_3->parent(), popup);
}

// Dinosaur 5 gets the same frame as 3, so 8 is the one case here with its own picture.
INSTANTIATE_TEST_SUITE_P(GermsKill, GermsFrame,
                         ::testing::Values(FrameCase{3, "DT_3_popup.png"}, FrameCase{8, "DT_8_popup.png"},
                                           FrameCase{5, "DT_3_popup.png"}));

}  // namespace
