/*
 * Plays the dust popups by touch on the harness clock: a tap on a bit sends the tweezers to fetch
 * it and drop it in the bin, and the checks look at tags, pictures, sounds and places at set
 * moments of that trip. The tweezers carry one bit at a time, so a further tap has to wait until
 * they are free. PopupFixture pushes the popup over a stub scene, so its closing shows as a stack
 * depth of one. Waits add up within a test, so changing one moves the checks after it.
 */
#include "popups/dust_popup.h"

#include <string>

#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "eng/log.h"
#include "popup_fixture.h"
#include "treatment/target_tags.h"

namespace {

using namespace popup_test;

constexpr eng::Vec2 kBinHome{97.49f, 91.14f};
constexpr eng::Vec2 kTweezersRest{350, 1100};

class DustPopupTest : public PopupFixture {
  protected:
    // Taps bit n and waits for the tweezers to be free again.
    void pluck(DustPopup* popup, int n) {
        h.tap(popup->bit(n)->position());
        // Catches a tap that missed; otherwise the tweezers would still be free and the wait below
        // would end at once. A failed assertion leaves pluck but not the test that called it.
        ASSERT_TRUE(popup->tweezersBusy()) << "bit " << n;
        ASSERT_TRUE(h.advanceUntil([&] { return !popup->tweezersBusy(); }, 5.0)) << "bit " << n;
    }
};

TEST_F(DustPopupTest, TheTweezersTakeEachBitToTheBinAndThePopupClosesAfterTheLast) {
    Dino_3_Dust_popup* popup = open<Dino_3_Dust_popup>(3);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(D3_Dust_Coin->parent(), popup);
    EXPECT_EQ(popup->backgroundSprite()->textureName(), "DT_Bg_1.png");
    EXPECT_EQ(popup->frameSprite()->textureName(), "DT_2_popup.png");
    h.advance(0.7);
    EXPECT_EQ(popup->bit(1)->scaleX(), 0);
    // Now about 2.4 s after the opening, when the fifth and last bit stands at full size.
    h.advance(1.7);
    EXPECT_FLOAT_EQ(popup->bit(5)->scaleX(), 1);
    EXPECT_EQ(popup->bit(5)->opacity(), 200);
    EXPECT_EQ(playedCount("Panel Entry.mp3"), 5);
    EXPECT_EQ(popup->dustbin()->position(), kBinHome);
    EXPECT_EQ(popup->tweezers()->position(), kTweezersRest);

    // Saved before the tap, because later checks compare the tweezers and the log line with it.
    const eng::Vec2 spot = popup->bit(2)->position();
    h.tap(spot);
    EXPECT_EQ(popup->bit(2)->tag(), Tag_Done);
    EXPECT_EQ(playedCount("tapbutton.mp3"), 1);
    h.advance(1.0);
    EXPECT_EQ(popup->tweezers()->position().x, spot.x);  // above the bit, on its way down
    h.advance(1.05);
    EXPECT_FALSE(popup->bit(2)->isVisible());
    EXPECT_TRUE(popup->heldBit()->isVisible());
    EXPECT_EQ(popup->heldBit()->textureName(), "DT_3_Popup_Dust_2.png");
    EXPECT_EQ(popup->tweezers()->textureName(), "DT_2_pluker_2.png");
    EXPECT_TRUE(h.log().contains("log", eng::format("p1 %.2f", spot.y + 600)));
    h.advance(1.0);  // the tweezers open over the bin
    EXPECT_FALSE(popup->heldBit()->isVisible());
    EXPECT_TRUE(popup->dropBit()->isVisible());
    EXPECT_EQ(popup->dropBit()->textureName(), "DT_3_Popup_Dust_2.png");
    EXPECT_EQ(popup->tweezers()->textureName(), "DT_2_pluker_1.png");
    EXPECT_TRUE(popup->tweezersBusy());
    h.advance(1.0);
    EXPECT_FALSE(popup->tweezersBusy());
    EXPECT_EQ(popup->tweezers()->position(), kTweezersRest);
    EXPECT_FLOAT_EQ(popup->dropBit()->scaleX(), 0.5f);
    EXPECT_EQ(playedCount("DT_Dustbin_Catch.mp3"), 1);

    for (int n : {1, 3, 4}) pluck(popup, n);
    // Tapped without pluck, because the closing is timed from this tap: still open after 4.8 s,
    // closed after 5.1 s.
    h.tap(popup->bit(5)->position());
    h.advance(4.8);
    EXPECT_FALSE(popped());
    EXPECT_EQ(popup->pluckedCount(), 0);
    EXPECT_TRUE(h.log().contains("log", "Complete"));
    h.advance(0.3);  // about 4.96 s after the last tap
    EXPECT_TRUE(popped());
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_1");
}

TEST_F(DustPopupTest, OnlyAFreshBitTakesATapAndOverlappingBitsGiveTheLowerNumber) {
    Dino_2_Dust_popup* popup = open<Dino_2_Dust_popup>(2);
    ASSERT_NE(popup, nullptr);
    h.advance(3.0);
    EXPECT_EQ(Hand_D2_Dust->hand()->position(), popup->bit(1)->position());
    h.tap({300, 600});  // on no bit
    EXPECT_FALSE(popup->tweezersBusy());
    // Bits 1 and 5 overlap between their centres.
    h.tap({648, 339});
    EXPECT_EQ(popup->bit(1)->tag(), Tag_Done);
    EXPECT_EQ(popup->bit(5)->tag(), Tag_Todo);
    h.advance(1.0);
    h.tap(popup->bit(6)->position());  // the tweezers are busy
    EXPECT_EQ(popup->bit(6)->tag(), Tag_Todo);
    // Bit 1 counts while its trip is still going on, and the refused tap adds nothing.
    EXPECT_EQ(popup->pluckedCount(), 1);
    ASSERT_TRUE(h.advanceUntil([&] { return !popup->tweezersBusy(); }, 5.0));
    h.tap({648, 339});  // bit 1 is gone: bit 5 takes the tap
    EXPECT_EQ(popup->bit(5)->tag(), Tag_Done);
    // One sound for bit 1 and one for bit 5; the taps on no bit and on busy tweezers are silent.
    EXPECT_EQ(playedCount("tapbutton.mp3"), 2);
}

TEST_F(DustPopupTest, TheSecondDinosaursSevenBitsFallWholeAndThePopupCloses) {
    Dino_2_Dust_popup* popup = open<Dino_2_Dust_popup>(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->backgroundSprite()->textureName(), "DT_Bg_2.png");
    h.advance(3.0);
    EXPECT_EQ(popup->bit(7)->opacity(), 255);
    for (int n = 1; n <= 6; ++n) pluck(popup, n);
    // Whole means scale 1 here, where the third dinosaur's bit ends at half size.
    EXPECT_FLOAT_EQ(popup->dropBit()->scaleX(), 1);
    EXPECT_FALSE(popped());
    pluck(popup, 7);
    EXPECT_EQ(playedCount("Pluck.mp3"), 7);
    h.advance(1.1);
    EXPECT_TRUE(popped());
}

TEST_F(DustPopupTest, WhenTheNativeAdIsDueTheTweezersWaitForContinue) {
    Dino_2_Dust_popup* popup = open<Dino_2_Dust_popup>(2);
    ASSERT_NE(popup, nullptr);
    h.advance(3.0);
    // Set after the opening, since SetUp puts the ad intervals out of reach; the trip of bit 1
    // then runs into the ad.
    Firebase_NativeADTimeCount = 60;
    NativeADTimeCount = 60;
    h.tap(popup->bit(1)->position());
    h.advance(6.0);  // the bit fell in two seconds ago; Continue has grown in
    EXPECT_TRUE(popup->tweezersBusy());
    h.tap(popup->bit(2)->position());
    EXPECT_EQ(popup->bit(2)->tag(), Tag_Todo);
    h.tap(kContinue);
    h.advance(0.5);
    EXPECT_FALSE(popup->tweezersBusy());
    EXPECT_EQ(popup->tweezers()->position(), kTweezersRest);
    h.tap(popup->bit(2)->position());
    EXPECT_EQ(popup->bit(2)->tag(), Tag_Done);
}

}  // namespace
