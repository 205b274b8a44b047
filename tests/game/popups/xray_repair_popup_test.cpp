/*
 * Plays the wing repair popup from the hint through the jigsaw, the pins and the bolts to its
 * close. The fixture's helpers each play one stage by touch, and they must run in that order
 * because a stage's tool only comes in once the stage before is over. They share popup_, which
 * openRepair sets. The parameterised suite replays the whole course three times, each time making
 * the native ad due before a different gate.
 */
#include "popups/xray_repair_popup.h"

#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "eng/layer.h"
#include "popup_fixture.h"
#include "treatment/target_tags.h"

namespace {

using namespace popup_test;

class XrayRepairPopupTest : public PopupFixture {
  protected:
    // Must come before the other helpers, which all reach the popup through popup_.
    Dino_10_Xray_Puzzle* openRepair() {
        popup_ = open<Dino_10_Xray_Puzzle>(10);
        return popup_;
    }
    void tapHint() { h.tap(popup_->xrayHint()->position()); }
    // Drags piece k onto its place, the piece hanging above the finger, and lifts the finger.
    void drop(int k) {
        h.touchDown(popup_->piece(k)->position());
        h.step();
        const eng::Vec2 t = popup_->target(k)->position();
        h.touchMove({t.x, t.y - Dino_10_Xray_Puzzle::kLift});
        h.step();
        h.touchUp({t.x, t.y - Dino_10_Xray_Puzzle::kLift});
        h.step();
    }
    // The 1.8 s covers the jigsaw growing in and then its pieces; a piece touched sooner would not
    // be ready to drag.
    void solveJigsaw() {
        tapHint();
        h.advance(1.8);
        for (int k = 1; k <= Dino_10_Xray_Puzzle::kPieces; ++k) {
            h.advance(0.6);
            drop(k);
        }
    }
    // Being at home is not enough: the thumb must also have no action left running, so that a
    // thumb just passing through or still settling does not count.
    bool waitForThumb(int n, double maxSeconds = 6) {
        return h.advanceUntil(
            [&] {
                eng::Sprite* t = popup_->thumb(n);
                return t->position() == popup_->home(n) && !t->numberOfRunningActions();
            },
            maxSeconds);
    }
    // Picks tool n on its thumb, brings its tip onto `at` and lifts the finger.
    void use(int n, eng::Vec2 at) {
        // The finger place is worked back from the tip: tool 1 reaches 110 above the finger, and
        // the screw tool's reach is its tip plus its grip, so both are subtracted.
        const eng::Vec2 finger = n == 1 ? eng::Vec2{at.x, at.y - 110}
                                        : eng::Vec2{at.x - BoltScrew::kTip.x - BoltScrew::kGrip.x,
                                                    at.y - BoltScrew::kTip.y - BoltScrew::kGrip.y};
        h.advance(0.6);  // past the pick guard of the last pick
        h.touchDown(popup_->home(n));
        h.step();
        h.touchMove(finger);
        h.step();
        h.touchUp(finger);
        h.step();
    }
    void pinBoth() {
        for (int k = 1; k <= Dino_10_Xray_Puzzle::kPins; ++k) use(1, popup_->pin(k)->position());
    }
    void screwAll() {
        for (int k = 1; k <= 4; ++k) {
            // The screw tool is still busy with the last bolt for a while, and the next drag has
            // to wait for it. A failed ASSERT leaves this helper only, not the test that called
            // it.
            ASSERT_TRUE(h.advanceUntil([&] { return !popup_->useSprite(2)->numberOfRunningActions(); }, 3));
            use(2, popup_->bolt(k)->position());
        }
    }
    // Equal counters make the ad due, so the next gate the popup reaches stops for Continue.
    static void dueAd() {
        Firebase_NativeADTimeCount = 60;
        NativeADTimeCount = 60;
    }

    Dino_10_Xray_Puzzle* popup_ = nullptr;
};

TEST_F(XrayRepairPopupTest, ThePiecesTakeNoTouchUntilTheHintIsTapped) {
    Dino_10_Xray_Puzzle* popup = openRepair();
    ASSERT_NE(popup, nullptr);
    h.advance(2.0);
    EXPECT_EQ(popup->jigsaw()->scaleX(), 0);
    // Full drags, not just taps, so a piece that wrongly followed the finger would show up as
    // moved.
    for (int k = 1; k <= 3; ++k) {
        const eng::Vec2 home = popup->piece(k)->position();
        h.touchDown(home);
        h.step();
        h.touchMove({home.x + 50, home.y + 50});
        h.step();
        h.touchUp({home.x + 50, home.y + 50});
        h.step();
        EXPECT_EQ(popup->piece(k)->position(), home) << "piece " << k;
    }
    EXPECT_EQ(playedCount("tapbutton.mp3"), 0);

    tapHint();
    EXPECT_EQ(popup->xrayHint()->tag(), Tag_Done);
    EXPECT_FALSE(popup->xrayHint()->isVisible());
    EXPECT_FALSE(popup->wingBone()->isVisible());
    tapHint();  // once only
    EXPECT_EQ(playedCount("tapbutton.mp3"), 1);
    // The jigsaw grows first and the pieces after it: at 0.7 s it is full size while piece 1 is
    // still at 0.
    h.advance(0.7);
    EXPECT_FLOAT_EQ(popup->jigsaw()->scaleX(), 1);
    EXPECT_EQ(popup->piece(1)->scaleX(), 0);
    h.advance(1.1);
    for (int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(popup->piece(k)->scaleX(), 1) << "piece " << k;
    drop(1);
    EXPECT_EQ(popup->placedCount(), 1);
}

TEST_F(XrayRepairPopupTest, ThreePiecesTwoPinsAndFourBoltsMendTheWingAndThePopupEnds) {
    Dino_10_Xray_Puzzle* popup = openRepair();
    solveJigsaw();
    EXPECT_EQ(popup->placedCount(), 3);
    h.advance(1.05);
    EXPECT_EQ(popup->bone()->textureName(), "DT_10_Fix_Bone.png");
    h.advance(2.5);
    EXPECT_EQ(popup->jigsaw()->scaleX(), 0);
    EXPECT_TRUE(popup->wingBone()->isVisible());

    ASSERT_TRUE(waitForThumb(1, 2.0));
    pinBoth();
    for (int k = 1; k <= 2; ++k) {
        EXPECT_TRUE(popup->pin(k)->isVisible()) << "pin " << k;
        EXPECT_EQ(popup->pin(k)->tag(), Tag_Done);
    }
    EXPECT_EQ(playedCount("DT_Put_Sound.mp3"), 2);
    EXPECT_TRUE(popup->thumb(1)->isVisible());

    ASSERT_TRUE(waitForThumb(2, 2.5));
    // The pin tool's thumb has left the tray by the time the screw tool's thumb is home.
    EXPECT_EQ(popup->thumb(1)->position().x, 1200);
    screwAll();
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(popup->bolt(k)->isVisible()) << "bolt " << k;
    // One running count per tool: the two pins give 1 and 2, then the bolts start again from 1 and
    // go up to 4.
    const std::vector<std::string> expected{"a1 1", "a1 2", "a1 1", "a1 2", "a1 3", "a1 4"};
    std::vector<std::string> counts;
    // rfind with start 0 matches only at the front of the line, so it works as a starts-with test.
    for (const std::string& l : h.log().lines("log"))
        if (l.rfind("a1 ", 0) == 0) counts.push_back(l);
    EXPECT_EQ(counts, expected);
    // Brackets the close between 2.6 and 2.8 s after the last bolt.
    h.advance(2.6);
    EXPECT_FALSE(popped());
    h.advance(0.2);
    EXPECT_TRUE(popped());
}

// Where the gate comes: after the jigsaw, after the pins, after the bolts.
enum class Gate { BeforePins, BeforeBolts, BeforeTheEnd };

class XrayRepairGateTest : public XrayRepairPopupTest, public ::testing::WithParamInterface<Gate> {};

TEST_P(XrayRepairGateTest, EachGateWaitsForContinueWhenTheNativeAdIsDue) {
    const Gate gate = GetParam();
    Dino_10_Xray_Puzzle* popup = openRepair();
    solveJigsaw();
    // The counters are set just before the gate under test, so the earlier gates let the game
    // through without a stop.
    if (gate == Gate::BeforePins) dueAd();
    h.advance(4.6);
    if (gate == Gate::BeforePins) {
        // Without the ad the thumb would be home by now; the extra 3 s show that it is held back,
        // not merely slow.
        h.advance(3.0);
        EXPECT_NE(popup->thumb(1)->position(), popup->home(1));
        h.tap(kContinue);
    }
    ASSERT_TRUE(waitForThumb(1));
    if (gate == Gate::BeforeBolts) dueAd();
    pinBoth();
    if (gate == Gate::BeforeBolts) {
        h.advance(4.0);
        EXPECT_NE(popup->thumb(2)->position(), popup->home(2));
        h.tap(kContinue);
    }
    ASSERT_TRUE(waitForThumb(2));
    if (gate == Gate::BeforeTheEnd) dueAd();
    screwAll();
    // Ungated, the popup closes within 2.8 s of the last bolt, so 5.5 s tells a held popup from a
    // slow one.
    h.advance(5.5);
    EXPECT_EQ(popped(), gate != Gate::BeforeTheEnd);
    if (gate == Gate::BeforeTheEnd) {
        h.tap(kContinue);
        h.advance(0.5);
        EXPECT_TRUE(popped());
    }
}

INSTANTIATE_TEST_SUITE_P(Gates, XrayRepairGateTest,
                         ::testing::Values(Gate::BeforePins, Gate::BeforeBolts, Gate::BeforeTheEnd));

}  // namespace
