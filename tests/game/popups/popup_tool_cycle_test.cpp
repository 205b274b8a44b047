/*
 * Drives the shared tray cycle through a small popup made for the tests, from a tool's slide-in
 * through pick, drag and action to its flight home and exit. The test popup supplies the settings
 * and overrides the hooks for targets, arrow, pick and action, while the base class moves the
 * tray, the thumbs and the held pictures. Tests wait until a thumb has reached its home before
 * they touch it, then steer the finger so that the tool's tip meets a target. A pick soon after
 * another is refused, so the waits between picks matter.
 */
#include "popups/popup_tool_cycle.h"

#include <array>

#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/progress_timer.h"
#include "eng/scene.h"
#include "popup_fixture.h"
#include "tray_touches.h"
#include "treatment/scene_factory.h"
#include "treatment/target_tags.h"

namespace {

using namespace popup_test;

// The settings hold the address of this pointer, which therefore needs static storage to be usable
// in a constexpr value. Tests reach the popup's pointing hand through it.
Hand_Indication* Hand_Tray_Test = nullptr;
coin_panal* Tray_Test_Coin = nullptr;

constexpr eng::Vec2 kHome1{868.17f, 89.09f};
constexpr eng::Vec2 kHome2{888.9f, 94.21f};
constexpr eng::Vec2 kHome3{896.58f, 88.06f};
constexpr eng::Vec2 kHome4{534.26f, 756.74f};
constexpr eng::Vec2 kTarget1{400, 500};
constexpr eng::Vec2 kTarget2{300, 300};
constexpr eng::Vec2 kTrayEntry{879, 92};
// Thumbs that leave also end at x 1200, but each keeps the y of its own home.
constexpr eng::Vec2 kTrayExit{1200, 72};

// A one-shot syringe, a spray that keeps its thumb in view and loops while held, a cutter held at
// the bolt limit, and a thumb carried by itself from the top of the screen.
constexpr std::array<PopupTool, 5> kTools{{
    {},
    {.thumbFile = "DT_Popup_Thumb_Tool_6_1.png",
     .useFile = "DT_Popup_Use_Tool_6_1.png",
     .home = kHome1,
     .dragOffset = {0, 120},
     .tip = {-55, -70}},
    {.thumbFile = "DT_Popup_Thumb_Tool_6_8.png",
     .useFile = "DT_Popup_Use_Tool_6_8.png",
     .home = kHome2,
     .dragOffset = {0, 110},
     .hideThumbAtPick = false,
     .hint = eng::Vec2{512, 384}},
    {.thumbFile = "DT_Popup_Thumb_Tool_6_4.png",
     .useFile = "DT_Popup_Use_Tool_6_4.png",
     .home = kHome3,
     .pickOffset = {240, 200},
     .dragOffset = {240, 200},
     .tip = {-380, -225},
     .heldAtBoltLimit = true},
    {.thumbFile = "DT_9_Use_Tool_12.png",
     .home = kHome4,
     .dragOffset = {0, 180},
     .tip = {0, -280},
     .release = PopupToolReturn::ThumbHome,
     .thumbStartsParked = true},
}};

// The two popups share everything but the bolt limit, so a difference in how they hold the cutter
// comes from that number.
constexpr CycleSettings cycleWithLimit(float limit) {
    return {
        .look =
            {&Hand_Tray_Test, &Tray_Test_Coin, "DT_Bg_6.png", "DT_Black.png", "DT_6_Popup.png", {512, 384}},
        .tools = kTools,
        .trayEntry = kTrayEntry,
        .trayExit = kTrayExit,
        .trayShownOnEntry = true,
        .gateOnEntry = true,
        .pickGuard = PickGuard::Background,
        .hitDotZ = -100,
        .progressBar = true,
        .firstTool = 1,
        .boltLimit = limit,
    };
}
// A namespace-scope constant outlives the popups built on it, whether the base class copies the
// settings or refers to them.
constexpr CycleSettings kCycle467 = cycleWithLimit(467);
constexpr CycleSettings kCycle417 = cycleWithLimit(417);

// A small tray popup on the shared cycle. Tool 1 injects its one target: the syringe stays there
// for a second, then flies home, and its closing takes its thumb out a second later and brings
// tool 2 a second after that. Tool 2 sprays its target while
// held (a loop sound from its pick); tools 3 and 4 only move.
class TrayTestPopup : public PopupToolCycle {
  public:
    ENG_CLASS(TrayTestPopup)
    bool init() override { return PopupToolCycle::init(); }

    // Targets are numbered from 1 like the tools, so slot 0 stays null.
    eng::Sprite* target(int n) const { return targets_[static_cast<std::size_t>(n)]; }
    int sprayMoves() const { return sprayMoves_; }
    using PopupToolCycle::endPopup;
    using PopupToolCycle::setHome;

  protected:
    explicit TrayTestPopup(const CycleSettings& settings) : PopupToolCycle(settings) {}

    void buildTargets() override {
        targets_[1] = addSprite(this, "dummy_dot.png", kTarget1, 1);
        targets_[2] = addSprite(this, "dummy_dot.png", kTarget2, 1);
    }
    // The range test has to come first: targets_ ends at index 2, so tools 3 and 4 would read past
    // it. Target 2 is never marked done, so the spray gets its arrow at each pick, while the
    // syringe loses its arrow after the hit.
    std::optional<eng::Vec2> arrowTarget(int n) override {
        if (n > 2 || target(n)->tag() != Tag_Todo) return std::nullopt;
        return target(n)->position();
    }
    // Keeping the id in loop_sfx_id lets the base cycle stop the sound when the tool is let go or
    // the popup ends.
    void onToolPicked(int n) override {
        if (n == 2) loop_sfx_id = eng::Audio::instance().playEffect("Spray.mp3", true);
    }
    void toolAction(int n) override {
        if (n == 1 && tipMeets(target(1)) && target(1)->tag() == Tag_Todo) {
            // Marked before the return starts, so a re-pick during the hit cannot start a second
            // one.
            target(1)->setTag(Tag_Done);
            // Ends the drag with the finger still down, so that the picture follows the actions
            // below and no longer the finger.
            endDrag();
            std::vector<eng::FiniteTimeAction*> hit{eng::Place::create(kTarget1), eng::Delay::create(1.0)};
            for (eng::FiniteTimeAction* a : homeAndThumb(1)) hit.push_back(a);
            // Comes last in the sequence, so the step completes once the picture is home and the
            // thumb is back, roughly 1.2 s after the hit. Both delays count from here: the thumb
            // leaves after 1 s, and tool 2 is due after 2 s.
            hit.push_back(eng::Call::create([this] {
                completeStep(1);
                Exit_Plate_With_Tool(1, 1.0f);
                Enter_Plate_With_Tool(2, 2.0f);
            }));
            useSprite(1)->runAction(eng::Sequence::create(hit));
        } else if (n == 2 && tipMeets(target(2))) {
            // Counts each move with the tip on the target; as no tag is checked, the same spot can
            // be sprayed again and again.
            ++sprayMoves_;
        }
    }

  private:
    std::array<eng::Sprite*, 3> targets_{};
    int sprayMoves_ = 0;
};

class TrayPopup467 : public TrayTestPopup {
  public:
    ENG_CREATE(TrayPopup467)
    static eng::Scene* createScene() { return sceneWithLayer<TrayPopup467>(); }
    // The limit is fixed by the type, because sceneWithLayer is given a class and no arguments.
    TrayPopup467() : TrayTestPopup(kCycle467) {}
};
class TrayPopup417 : public TrayTestPopup {
  public:
    ENG_CREATE(TrayPopup417)
    static eng::Scene* createScene() { return sceneWithLayer<TrayPopup417>(); }
    TrayPopup417() : TrayTestPopup(kCycle417) {}
};

using tray_touch::near;

class PopupToolCycleTest : public PopupFixture {
  protected:
    // Opens the popup with the 467 limit and keeps it for the helpers below, which use the pointer
    // unchecked. Tests assert the result first, since open can return null.
    TrayTestPopup* start() {
        popup = open<TrayPopup467>(6);
        return popup;
    }
    // Waits until thumb n has arrived at its home.
    bool waitForTool(int n, double seconds = 3.0) {
        return tray_touch::waitForThumbHome(h, popup, n, seconds);
    }
    // Touches the home and not the thumb's present place, so the thumb has to have arrived, or be
    // standing there hidden.
    void pick(int n) {
        h.touchDown(popup->home(n));
        h.step();
    }
    // Moves the finger so that tool n's tip lands on `at`.
    void moveTip(int n, eng::Vec2 at) {
        // The finger is the target less the drag offset and the tip offset. For tool 1 and (400,
        // 500) that is (455, 450): adding (0, 120) and (-55, -70) leads back to the target.
        h.touchMove(tray_touch::fingerForTip(kTools[static_cast<std::size_t>(n)], at));
        h.step();
    }
    void release() {
        h.touchUp(popup->hitDotSprite()->position());
        h.step();
    }
    // Returns with the hit already scored by the move and the syringe's one-second stay just
    // begun; callers time their waits from there.
    void hit1() {
        ASSERT_TRUE(waitForTool(1));
        pick(1);
        moveTip(1, kTarget1);
        release();
        ASSERT_EQ(popup->target(1)->tag(), Tag_Done);
    }

    TrayTestPopup* popup = nullptr;
};

class EntryDelay : public PopupToolCycleTest, public ::testing::WithParamInterface<float> {};

TEST_P(EntryDelay, TrayAndThumbStartAfterTheDelayAndTheHandPointsFromTheHomeWhenTheThumbArrives) {
    const float delay = GetParam();
    ASSERT_NE(start(), nullptr);
    // Plays tool 1 through first, so that its own exit and the entry it asks for are over before
    // the measured entry.
    hit1();
    h.advance(1.25);  // tool 1's closing, then tool 2 after its 2 s
    ASSERT_TRUE(waitForTool(2));
    popup->Exit_Plate_With_Tool(2, 0);
    h.advance(0.6);
    ASSERT_EQ(popup->thumb(2)->position(), (eng::Vec2{1200, kHome2.y}));
    ASSERT_EQ(popup->tray()->position(), kTrayExit);
    // Taken after the earlier entries, so that just the one under test adds to it.
    const int sounds = playedCount("Entry_SFX.mp3");

    popup->Enter_Plate_With_Tool(2, delay);
    h.advance(delay - 0.05);
    EXPECT_EQ(popup->thumb(2)->position(), (eng::Vec2{1200, kHome2.y}));
    EXPECT_EQ(popup->tray()->position(), kTrayExit);
    // With a delay of 1 the two looks fall at 0.95 s and 1.05 s, on either side of the start.
    h.advance(0.1);
    EXPECT_LT(popup->thumb(2)->position().x, 1200);
    EXPECT_EQ(playedCount("Entry_SFX.mp3"), sounds + 1);
    h.advance(0.5);
    EXPECT_EQ(popup->thumb(2)->position(), kHome2);
    EXPECT_EQ(popup->tray()->position(), kTrayEntry);
    EXPECT_TRUE(popup->tray()->isVisible());
    h.advance(0.1);
    EXPECT_GT(Hand_Tray_Test->hand()->opacity(), 0);
}

INSTANTIATE_TEST_SUITE_P(PopupToolCycle, EntryDelay, ::testing::Values(0.0f, 1.0f));

TEST_F(PopupToolCycleTest, TheFirstToolComesOneSecondAfterTheOpeningAndLeavesToTheExitPoint) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(popup->thumb(1)->position(), (eng::Vec2{kHome1.x + 500, kHome1.y}));
    EXPECT_EQ(popup->thumb(4)->position(), (eng::Vec2{10000, 10000}));
    // Tool 4 has no use picture in its settings, so there is no sprite for it; its thumb is what
    // gets dragged.
    EXPECT_EQ(popup->useSprite(4), nullptr);
    EXPECT_EQ(popup->tray()->position(), kTrayExit);
    h.advance(0.9);
    EXPECT_EQ(popup->thumb(1)->position(), (eng::Vec2{kHome1.x + 500, kHome1.y}));
    // One second of waiting and about half a second of sliding end near 1.5 s, inside the 1.6 s
    // allowed in total.
    ASSERT_TRUE(waitForTool(1, 0.7));
    EXPECT_EQ(popup->tray()->position(), kTrayEntry);
    popup->Exit_Plate_With_Tool(1, 0);
    h.advance(0.55);
    EXPECT_EQ(popup->thumb(1)->position(), (eng::Vec2{1200, kHome1.y}));
    EXPECT_EQ(popup->tray()->position(), kTrayExit);
}

struct ThumbAtPick {
    int tool;
    bool thumbShown;
    // Where the held picture stands relative to the touch at the moment of the pick, before any
    // move.
    eng::Vec2 useFromTouch;
};

class PickOfTool : public PopupToolCycleTest, public ::testing::WithParamInterface<ThumbAtPick> {};

TEST_P(PickOfTool, HidesOrKeepsItsThumbAndPutsItsPictureAtTheTouch) {
    const ThumbAtPick c = GetParam();
    ASSERT_NE(start(), nullptr);
    popup->Enter_Plate_With_Tool(c.tool, 0);
    ASSERT_TRUE(waitForTool(c.tool));
    pick(c.tool);
    ASSERT_TRUE(popup->toolInHand());
    EXPECT_EQ(popup->currentTool(), c.tool);
    EXPECT_EQ(popup->thumb(c.tool)->isVisible(), c.thumbShown);
    EXPECT_TRUE(popup->useSprite(c.tool)->isVisible());
    // At the pick the pick offset applies, not the drag offset: tool 1 sits right on the touch
    // although it will ride 120 above the finger once that moves.
    EXPECT_TRUE(near(popup->useSprite(c.tool)->position(), popup->home(c.tool) + c.useFromTouch));
    EXPECT_EQ(playedCount("tapbutton.mp3"), 1);
    EXPECT_EQ(Hand_Tray_Test->hand()->opacity(), 0);
}

INSTANTIATE_TEST_SUITE_P(PopupToolCycle, PickOfTool,
                         ::testing::Values(ThumbAtPick{1, false, {0, 0}}, ThumbAtPick{2, true, {0, 0}},
                                           ThumbAtPick{3, false, {240, 200}}));

TEST_F(PopupToolCycleTest, ASecondPickWithinHalfASecondOfTheGuardIsRefused) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(waitForTool(1));
    pick(1);
    release();
    h.advance(0.2);
    pick(1);
    EXPECT_FALSE(popup->toolInHand());
    release();
    // This wait and the earlier one together make up the half second since the first pick. The
    // refused pick must not restart the guard, or the next one would fail too.
    h.advance(0.3);
    pick(1);
    EXPECT_TRUE(popup->toolInHand());
    EXPECT_EQ(playedCount("tapbutton.mp3"), 2);
}

class BoltRule : public PopupToolCycleTest,
                 public ::testing::WithParamInterface<std::tuple<float, float, float>> {};

// The finger's x is raised to the limit before the offset is added: with limit 467, a finger at
// 100 gives 467 + 240 = 707, and one at 468 gives 708. The tip then lies 380 further left, at 327
// for the first.
TEST_P(BoltRule, HoldsTheCutterAtTheLimitWhileItsYFollowsTheFinger) {
    const auto [limit, touchX, toolX] = GetParam();
    // The casts give both branches the common base type, without which the conditional would not
    // compile.
    popup = limit == 467 ? static_cast<TrayTestPopup*>(open<TrayPopup467>(6))
                         : static_cast<TrayTestPopup*>(open<TrayPopup417>(12));
    ASSERT_NE(popup, nullptr);
    popup->Enter_Plate_With_Tool(3, 0);
    ASSERT_TRUE(waitForTool(3));
    pick(3);
    // Two heights show that y still follows while x is held: a finger at 300 puts the tool at 500
    // and its tip at 275.
    for (float y : {300.0f, 420.0f}) {
        h.touchMove({touchX, y});
        h.step();
        EXPECT_EQ(popup->useSprite(3)->position(), (eng::Vec2{toolX, y + 200}));
        EXPECT_EQ(popup->hitDotSprite()->position(), (eng::Vec2{toolX - 380, y - 25}));
    }
}

// The touches at 467 and 468 sit on the limit and just past it, where the rule changes over.
INSTANTIATE_TEST_SUITE_P(PopupToolCycle, BoltRule,
                         ::testing::Values(std::tuple{467.0f, 100.0f, 707.0f},
                                           std::tuple{467.0f, 467.0f, 707.0f},
                                           std::tuple{467.0f, 468.0f, 708.0f},
                                           std::tuple{417.0f, 0.0f, 657.0f},
                                           std::tuple{417.0f, 600.0f, 840.0f}));

TEST_F(PopupToolCycleTest, WhenTheNativeAdIsDueTheNextToolSlidesInOnlyAfterContinue) {
    ASSERT_NE(start(), nullptr);
    // Tool 1 has not come in yet, but its entry still goes ahead, as hit1 needs.
    Firebase_NativeADTimeCount = 60;
    NativeADTimeCount = 60;
    hit1();
    h.advance(1.3);  // the syringe's closing asks for tool 2: the native-ad popup opens
    h.advance(3.0);
    // The 2 s delay would have run out by now, so it is the ad that holds the thumb at its
    // starting point.
    EXPECT_EQ(popup->thumb(2)->position(), (eng::Vec2{kHome2.x + 500, kHome2.y}));
    h.tap(kContinue);
    EXPECT_EQ(popup->thumb(2)->position(), (eng::Vec2{kHome2.x + 500, kHome2.y}));
    // The delay starts over at Continue: 2 s and then the slide of about half a second fit into
    // 2.6 s.
    EXPECT_TRUE(waitForTool(2, 2.6));
}

TEST_F(PopupToolCycleTest, ARepickDuringAHitLeavesTheHitToFinishAndAFinishedToolIsNotPickedAgain) {
    ASSERT_NE(start(), nullptr);
    hit1();
    EXPECT_FALSE(popup->toolInHand());
    EXPECT_TRUE(near(popup->useSprite(1)->position(), kTarget1));
    h.advance(0.5);
    pick(1);  // its thumb is hidden but still takes the pick
    EXPECT_TRUE(popup->toolInHand());
    // Letting go here must not send the picture home in place of the hit's own return, which still
    // has to reach its closing.
    release();
    h.advance(0.9);  // the hit's own return has run to its closing
    EXPECT_TRUE(popup->thumb(1)->isVisible());
    EXPECT_FALSE(popup->useSprite(1)->isVisible());

    // The first try falls within the pick guard and the second beyond it, so the second refusal is
    // due to the finished step alone. Both have to come before the thumb leaves, one second after
    // the closing.
    for (double wait : {0.0, 0.6}) {  // the finished thumb still stands on the tray
        h.advance(wait);
        ASSERT_EQ(popup->thumb(1)->position(), kHome1);
        pick(1);
        EXPECT_FALSE(popup->toolInHand()) << "after " << wait;
        release();
    }
    // The first pick and the re-pick made a sound; the two refused ones did not.
    EXPECT_EQ(playedCount("tapbutton.mp3"), 2);
    ASSERT_TRUE(waitForTool(2));  // the closing has brought tool 2
    pick(2);
    EXPECT_TRUE(popup->toolInHand());
    EXPECT_EQ(popup->currentTool(), 2);
}

TEST_F(PopupToolCycleTest, TheArrowPointsAtTheNextTargetAtEachPickAndNotOnceItIsDone) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(waitForTool(1));
    pick(1);
    h.step();
    EXPECT_TRUE(Hand_Tray_Test->arrow()->isVisible());
    EXPECT_EQ(Hand_Tray_Test->arrow()->position().x, kTarget1.x);
    EXPECT_NEAR(Hand_Tray_Test->arrow()->position().y, kTarget1.y + 5, 5);  // bouncing
    // The hit takes the arrow away at once, while the finger is still down.
    moveTip(1, kTarget1);
    EXPECT_FALSE(Hand_Tray_Test->arrow()->isVisible());
    release();
    h.advance(0.5);
    pick(1);  // a re-pick during the hit: nothing left to point at
    h.step();
    EXPECT_FALSE(Hand_Tray_Test->arrow()->isVisible());
}

class LettingGo : public PopupToolCycleTest, public ::testing::WithParamInterface<bool> {};

// A cancelled touch has to end like a lifted finger, so both run through the same checks.
TEST_P(LettingGo, SendsTheToolHomeStopsItsLoopAndTheNextTouchPicksNormally) {
    const bool cancel = GetParam();
    ASSERT_NE(start(), nullptr);
    popup->Enter_Plate_With_Tool(2, 0);
    ASSERT_TRUE(waitForTool(2));
    pick(2);
    moveTip(2, kTarget2);
    EXPECT_EQ(popup->sprayMoves(), 1);
    // The spray's loop is the latest sound played, as it started at the pick and the move added
    // none.
    const uint32_t loop = audio->events().back().id;
    if (cancel) {
        h.touchCancel(kTarget2);
    } else {
        h.touchUp(kTarget2);
    }
    h.step();
    EXPECT_FALSE(popup->toolInHand());
    EXPECT_FALSE(Hand_Tray_Test->arrow()->isVisible());
    EXPECT_EQ(stoppedIds(), std::vector<uint32_t>{loop});
    h.advance(0.25);
    EXPECT_EQ(popup->useSprite(2)->position(), kHome2);
    EXPECT_FALSE(popup->useSprite(2)->isVisible());
    EXPECT_TRUE(popup->thumb(2)->isVisible());
    // Together with the wait before it this passes the half-second pick guard, so the last pick is
    // not refused for coming too soon.
    h.advance(0.3);
    h.touchMove(kTarget2);  // a move without a pick drags nothing
    h.step();
    EXPECT_EQ(popup->sprayMoves(), 1);
    pick(2);
    EXPECT_TRUE(popup->toolInHand());
}

INSTANTIATE_TEST_SUITE_P(PopupToolCycle, LettingGo, ::testing::Bool());

TEST_F(PopupToolCycleTest, ACarriedThumbJumpsHomeAtItsEntryAndGoesBackToItsHomeOfTheMomentWhenLetGo) {
    ASSERT_NE(start(), nullptr);
    popup->Enter_Plate_With_Tool(4, 0);
    h.step(2);
    EXPECT_EQ(popup->thumb(4)->position(), kHome4);
    pick(4);
    h.touchMove({500, 300});
    h.step();
    // The carried thumb rides 180 above the finger, 300 + 180 = 480, and its tip hangs 280 below
    // that, at 200.
    EXPECT_EQ(popup->thumb(4)->position(), (eng::Vec2{500, 480}));
    EXPECT_EQ(popup->hitDotSprite()->position(), (eng::Vec2{500, 200}));
    release();
    h.advance(0.25);
    EXPECT_EQ(popup->thumb(4)->position(), kHome4);
    EXPECT_TRUE(popup->thumb(4)->isVisible());

    constexpr eng::Vec2 kOnTray{896.58f, 100.35f};
    popup->setHome(4, kOnTray);
    h.advance(0.3);
    // Touched here and not through pick, because the thumb still stands at its old place while its
    // home is already the new one.
    h.touchDown(kHome4);
    h.step();
    h.touchMove({500, 300});
    h.step();
    release();
    h.advance(0.25);
    EXPECT_EQ(popup->thumb(4)->position(), kOnTray);
    popup->Exit_Plate_With_Tool(4, 0);
    h.advance(0.55);
    EXPECT_EQ(popup->thumb(4)->position(), (eng::Vec2{1200, kOnTray.y}));
}

TEST_F(PopupToolCycleTest, TheBarComesInOnceAndGoesOutEmpty) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(popup->progressFrame()->position(), (eng::Vec2{-300, 393.288f}));
    popup->Enter_Progress_Bar();
    h.advance(0.5);
    // Had this begun a second entry, the frame would still be on its way at 1.1 s after the first
    // call.
    popup->Enter_Progress_Bar();  // already on its way: no second entry
    h.advance(0.6);
    EXPECT_EQ(popup->progressFrame()->position(), (eng::Vec2{77.542f, 393.288f}));
    EXPECT_EQ(popup->barTimer()->tag(), Tag_Done);
    popup->barTimer()->setPercentage(40);
    popup->Exit_Progress_Bar();
    // The bar is emptied and its tag reset straight away, before the frame has slid out.
    EXPECT_EQ(popup->barTimer()->percentage(), 0);
    EXPECT_EQ(popup->barTimer()->tag(), Tag_Todo);
    h.advance(1.1);
    EXPECT_EQ(popup->progressFrame()->position(), (eng::Vec2{-300, 393.288f}));
}

TEST_F(PopupToolCycleTest, TheEndStopsTheLoopOfAToolStillHeld) {
    ASSERT_NE(start(), nullptr);
    popup->Enter_Plate_With_Tool(2, 0);
    ASSERT_TRUE(waitForTool(2));
    pick(2);
    const uint32_t loop = audio->events().back().id;
    // The finger is still down, so no release has stopped the loop; the ending has to do it, and
    // just once.
    popup->endPopup();
    h.step();
    EXPECT_TRUE(popped());
    EXPECT_EQ(stoppedIds(), std::vector<uint32_t>{loop});
}

}  // namespace
