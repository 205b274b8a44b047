/*
 * Plays the digging sub-level by dragging the pickaxe onto cracks and checks hits, the flight of
 * the found parts and the end of the level. A hit counts at once and hides the crack; then the
 * blows, the part's flight to the panel and the pickaxe's way home take their time, during which a
 * guard holds off new picks. The helpers turn a wanted head position into a finger position, and
 * dig waits long enough for the next dig to work. After the sixth part the cheer and the Next
 * button follow, unless an ad popup holds them back.
 */
#include "excavation/level_1_digging.h"

#include <gtest/gtest.h>

#include <set>

#include "common/hand_indication.h"
#include "eng/math.h"
#include "excavation_fixture.h"

namespace {

using excavation_test::ExcavationFixture;

// The finger picks the pickaxe 40 above its position, at its home or wherever it stands.
constexpr eng::Vec2 kGrip = Level_1_Digging::kPickaxeHome + eng::Vec2(0, 40);

// Where the finger must be for the pickaxe's head to sit on a point.
eng::Vec2 fingerFor(eng::Vec2 head) {
    return head - Level_1_Digging::kHitDotOffset;
}

class DiggingTest : public ExcavationFixture {
  protected:
    Level_1_Digging* begin(int dinosaur = 1) {
        game = start<Level_1_Digging>(dinosaur, 1);
        h.advance(2.2);
        return game;
    }

    // Picks the pickaxe and moves it in one step so that its head lands on `head`.
    void swingAt(eng::Vec2 head, bool release = true) { swingFrom(kGrip, head, release); }

    // The same from wherever the pickaxe stands now.
    void swingFromPickaxe(eng::Vec2 head) {
        swingFrom(game->pickaxe()->position() + eng::Vec2(0, 40), head, true);
    }

    // With release false the pickaxe stays in the hand after the move.
    void swingFrom(eng::Vec2 grip, eng::Vec2 head, bool release) {
        h.touchDown(grip);
        h.step();
        h.touchMove(fingerFor(head));
        h.step();
        if (release) {
            h.touchUp(fingerFor(head));
            h.step();
        }
    }

    // Digs spot k and waits for the strike, the flight and the gate.
    void dig(int k) {
        swingAt(game->spot(k));
        h.advance(3.5);
    }

    Level_1_Digging* game = nullptr;
};

TEST_F(DiggingTest, PartsWaitAtTheirSpotsInTheDrawnOrderAndFillThePanelFromTheTopInDiggingOrder) {
    begin();
    std::set<int> numbers;
    for (int k = 1; k <= 6; ++k) {
        numbers.insert(random_no[k]);
        EXPECT_EQ(texture(game->part(k)), eng::format("JP_Thumb_Item_1_%d.png", random_no[k]));
        EXPECT_EQ(game->part(k)->position(), game->spot(k));
        EXPECT_EQ(game->part(k)->scale(), 0);
    }
    // Six draws that fill a set of six mean that no number came twice.
    EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4, 5, 6}));

    // A mixed order keeps spot and slot numbers apart: the part of spot 6 is dug first and goes to
    // slot 1, that of spot 1 is dug third and goes to slot 3.
    const int order[] = {6, 3, 1, 5, 2, 4};
    for (int n = 0; n < 6; ++n) {
        dig(order[n]);
        EXPECT_EQ(game->foundCount(), n + 1);
        EXPECT_EQ(game->part(order[n])->position(), game->slotPoint(n + 1)) << "dig " << n + 1;
        EXPECT_FLOAT_EQ(game->part(order[n])->scale(), 1);
        EXPECT_FLOAT_EQ(game->hole(order[n])->scale(), 1);
    }
}

TEST_F(DiggingTest, TheHeadHitsOnlyWithinItsOffsetAndScaledBox) {
    // Crack 120 wide, head 20 x 1.5 wide: boxes meet while the centres are at most 75 apart.
    struct Case {
        float dx;
        bool hits;
    };
    // Half of 120 plus half of 30 gives 75, so 74 on either side is a hit and 77 is a miss.
    for (const Case c : {Case{74, true}, Case{-74, true}, Case{77, false}}) {
        SCOPED_TRACE(c.dx);
        begin();
        swingAt(game->spot(1) + eng::Vec2(c.dx, 0));
        EXPECT_EQ(game->foundCount(), c.hits ? 1 : 0);
        EXPECT_EQ(game->crack(1)->isVisible(), !c.hits);
        // The framework calls SetUp once for the whole test, so each case clears the harness and
        // sets up the stubs and ad intervals again by hand.
        h.reset();
        SetUp();
    }
}

TEST_F(DiggingTest, EveryHitStrikesFiveBlowsAndADugCrackCannotBeHitAgain) {
    begin();
    dig(2);
    EXPECT_EQ(playedCount("L1_Hammer.mp3"), 5);
    EXPECT_EQ(game->pickaxe()->position(), Level_1_Digging::kPickaxeHome);

    // The crack is gone after the first dig, so this swing is a plain miss: no more blows, no
    // second part, and the pickaxe goes home.
    swingAt(game->spot(2));
    h.advance(3.5);
    EXPECT_EQ(game->foundCount(), 1);
    EXPECT_EQ(playedCount("L1_Hammer.mp3"), 5);
    EXPECT_EQ(game->pickaxe()->position(), Level_1_Digging::kPickaxeHome);
}

TEST_F(DiggingTest, APickWaitsForTheBusyGuardButNotForTheWholeStrike) {
    begin();
    swingAt(game->spot(1));
    // Taken after the first pick, so a later rise of one stands for exactly one more pick.
    const int taps = playedCount("tapbutton.mp3");
    h.advance(1.0);
    // One second after the hit the guard still holds, so the touch on the pickaxe picks nothing
    // although it meets it where it stands.
    swingFromPickaxe(game->spot(3));
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps);
    EXPECT_EQ(game->foundCount(), 1);

    // The guard ends 2.5 s after the hit, while the pickaxe is still on its way home.
    h.advance(1.6);
    swingFromPickaxe(game->spot(3));
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps + 1);
    EXPECT_EQ(game->foundCount(), 2);
    h.advance(4);
    EXPECT_EQ(game->part(1)->position(), game->slotPoint(1));
    // Slots are given in the order of the hits: spot 3 was hit second, so its part lands in slot
    // 2.
    EXPECT_EQ(game->part(3)->position(), game->slotPoint(2));
}

TEST_F(DiggingTest, AMissedDragOrACancelledTouchPutsThePickaxeStraightBack) {
    begin();
    const eng::Vec2 nowhere = fingerFor({500, 650});
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        h.touchDown(kGrip);
        h.step();
        h.touchMove(nowhere);
        h.step();
        // The held pickaxe sits exactly on the finger; its head is what lies kHitDotOffset away.
        EXPECT_EQ(game->pickaxe()->position(), nowhere);
        EXPECT_EQ(game->mark()->position(), game->spot(1));
        cancel ? h.touchCancel(nowhere) : h.touchUp(nowhere);
        h.step();
        // A single frame is enough, since a miss has no strike and no slow way home.
        EXPECT_EQ(game->pickaxe()->position(), Level_1_Digging::kPickaxeHome);
        EXPECT_EQ(game->mark()->scale(), 0);
        // The next touch elsewhere does not drag the pickaxe along.
        h.touchDown({500, 100});
        h.step();
        h.touchMove({520, 100});
        h.step();
        h.touchUp({520, 100});
        h.step();
        EXPECT_EQ(game->pickaxe()->position(), Level_1_Digging::kPickaxeHome);
    }
    // A normal dig still works after both a released and a cancelled drag.
    dig(4);
    EXPECT_EQ(game->foundCount(), 1);
}

TEST_F(DiggingTest, TheHandHintRunsUntilTheFirstPickAndTheMarkOnlyBeforeTheFirstHit) {
    begin();
    h.advance(1.0);
    EXPECT_GT(Hand_L1_Dig->hand()->numberOfRunningActions(), 0);
    h.touchDown(kGrip);
    h.step();
    EXPECT_EQ(Hand_L1_Dig->hand()->numberOfRunningActions(), 0);
    EXPECT_EQ(game->mark()->position(), game->spot(1));
    // Letting go without a hit does not use up the mark; the dig of spot 1 does, and the next pick
    // then leaves it hidden.
    h.touchUp(kGrip);
    h.step();
    dig(1);
    h.touchDown(kGrip);
    h.step();
    EXPECT_EQ(game->mark()->scale(), 0);
    EXPECT_EQ(game->mark()->numberOfRunningActions(), 0);
}

class DiggingPlayTest : public DiggingTest, public ::testing::WithParamInterface<int> {};

TEST_P(DiggingPlayTest, SixPartsBringTheNextButtonAndNextLeadsToTheLoadingScreen) {
    begin(GetParam());
    EXPECT_EQ(L1_Coin, game->overlay());
    for (int k = 1; k <= 5; ++k) dig(k);
    // Waits well beyond the usual time of the ending, to show that five parts do not bring it.
    h.advance(5);
    EXPECT_FALSE(nextButtonShown(L1_Coin));
    EXPECT_EQ(playedCount("KT_cheer.mp3"), 0);
    EXPECT_EQ(playedCount("ZR_Full_Screen.mp3"), 0);

    dig(6);
    h.advance(2);
    EXPECT_TRUE(nextButtonShown(L1_Coin));
    EXPECT_EQ(playedCount("KT_cheer.mp3"), 1);
    EXPECT_EQ(playedCount("ZR_Full_Screen.mp3"), 1);
    EXPECT_EQ(h.runningSceneName(), "Level_1_Digging");

    pressNext();
    EXPECT_EQ(sub_which_level, 2);
    EXPECT_EQ(h.runningSceneName(), "Loading_AD");
}

// The first and the last dinosaur of the list.
INSTANTIATE_TEST_SUITE_P(DiggingDinosaurs, DiggingPlayTest, ::testing::Values(1, 13));

TEST_F(DiggingTest, TheEndWaitsForTheNativeAdPopupOfTheLastGate) {
    begin();
    for (int k = 1; k <= 5; ++k) dig(k);
    // Set after the fifth dig, so that the earlier gates pass without a popup. The clock then
    // reaches the interval of 1 s during the wait, and the gate of the sixth dig opens one.
    NativeADTimeCount = 0;
    Firebase_NativeADTimeCount = 1;
    h.advance(1.1);
    dig(6);
    // With the 3.5 s inside dig this makes 7.5 s, more than the 5.5 s that suffice without a
    // popup, so it is the popup that holds the ending back.
    h.advance(4);
    EXPECT_FALSE(nextButtonShown(L1_Coin));
    EXPECT_EQ(playedCount("KT_cheer.mp3"), 0);

    // Moves the next ad out of reach before Continue closes the popup; the cheer and the button
    // then follow within 2.2 s.
    Firebase_NativeADTimeCount = 100000;
    h.tap(excavation_test::kContinue);
    h.advance(2.2);
    EXPECT_TRUE(nextButtonShown(L1_Coin));
    EXPECT_EQ(playedCount("KT_cheer.mp3"), 1);
}

}  // namespace
