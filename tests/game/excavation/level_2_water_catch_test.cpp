/*
 * Plays the water-catch level with simulated touches and checks which item a tap takes, how the
 * rope travels and how the level ends. A test calls begin(), gives the rope kRopeReady seconds to
 * unroll, and often parks every item so that only the ones it places can be caught. After a tap it
 * moves the clock on and reads tags, positions, textures, sounds and log lines. A throw needs a
 * free rope, so repeated catches wait for ropeFree() first.
 */
#include "excavation/level_2_water_catch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eng/actions.h"
#include "excavation_fixture.h"

namespace {

using excavation_test::ExcavationFixture;
using Game = Level_2_Water_Catch;

// Tags carry the state. An item is kTodo while it can be caught and kDone once a tap has taken it;
// junk returns to kTodo after its drop. The rope also shows kTodo when it is free.
constexpr int kTodo = -1;
constexpr int kDone = 10;
// The rope hangs at full length from 7.66 s on.
constexpr double kRopeReady = 8;
// A catch from its tap to its gate.
constexpr double kCatchLength = 2.4;
// Open water where nothing floats once every item is parked.
constexpr eng::Vec2 kEmptyWater{300, 150};
constexpr eng::Vec2 kParked{-2000, -2000};

class WaterCatchTest : public ExcavationFixture {
  protected:
    Game* begin(int dinosaur = 2) {
        game = start<Game>(dinosaur, 1);
        return game;
    }

    void tap(eng::Vec2 p) {
        h.touchDown(p);
        h.step();
        h.touchUp(p);
        h.step();
    }

    std::vector<eng::Sprite*> items() const {
        std::vector<eng::Sprite*> all;
        for (int k = 1; k <= 6; ++k) all.push_back(game->part(k));
        for (int k = 1; k <= Game::kJunkItems; ++k) all.push_back(game->junk(k));
        return all;
    }

    // Holds every item still, far away, so that only what a test places can be caught.
    void parkEverything() {
        for (eng::Sprite* item : items()) {
            item->stopAllActions();
            item->setPosition(kParked);
        }
    }

    void placeStill(eng::Sprite* item, eng::Vec2 at) {
        item->stopAllActions();
        item->setPosition(at);
    }

    // A rope that is out or on its way back fails this test, and a tap made then neither throws
    // nor catches.
    bool ropeFree() const {
        return game->rope()->tag() == kTodo && game->rope()->numberOfRunningActions() == 0;
    }

    bool covered(eng::Vec2 p, int part) const {
        // Only junk with a lower number is tested before a part, so part 3 is checked against junk
        // 1 and 2, and part 1 against none. Junk that is already caught no longer covers anything.
        for (int j = 1; j < part; ++j)
            if (game->junk(j)->tag() == kTodo && game->junk(j)->boundingBox().containsPoint(p)) return true;
        return false;
    }

    // A part that floats well inside the water and that no junk tested before it covers; 0 if none.
    int partInView() const {
        for (int k = 1; k <= 6; ++k) {
            const eng::Sprite* p = game->part(k);
            const eng::Vec2 at = p->position();
            if (p->tag() == kTodo && at.x > 260 && at.x < 960 && !covered(at, k)) return k;
        }
        return 0;
    }

    // Waits for a free rope and a part in view, taps that part and waits for its catch to end.
    int catchNextPart() {
        int k = 0;
        // The predicate stores its find in k, so the part that ended the wait is the one tapped.
        // Because && stops at a busy rope, parts are looked up only when the rope is free. Sixty
        // seconds without a chance give 0.
        if (!h.advanceUntil([&] { return ropeFree() && (k = partInView()) != 0; }, 60)) return 0;
        tap(game->part(k)->position());
        h.advance(kCatchLength);
        return game->part(k)->tag() == kDone ? k : 0;
    }

    // The opening tap on the part waiting in the middle, then five parts as they float by. Each
    // caught part is checked to sit in the next slot.
    void catchAllParts() {
        // The wait counts from begin(), so call this right after it. A failed ASSERT leaves only
        // this helper; the calling test carries on with its next line.
        h.advance(kRopeReady);
        tap(Game::kFirstPartWaits);
        h.advance(kCatchLength);
        ASSERT_EQ(game->part(1)->position(), game->slotPoint(1));
        for (int n = 2; n <= 6; ++n) {
            // k is the part's own number and n the order of the catch. The slot follows n, so part
            // 5 caught second lies in slot 2.
            const int k = catchNextPart();
            ASSERT_NE(k, 0) << "catch " << n;
            EXPECT_EQ(game->foundCount(), n);
            EXPECT_EQ(game->part(k)->position(), game->slotPoint(n)) << "catch " << n;
        }
    }

    Game* game = nullptr;
};

class WaterCatchPlayTest : public WaterCatchTest, public ::testing::WithParamInterface<int> {};

TEST_P(WaterCatchPlayTest, SixCaughtPartsFillThePanelFromTheTopAndBringTheNextButton) {
    begin(GetParam());
    EXPECT_EQ(L2_Coin, game->overlay());
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(texture(game->part(k)), eng::format("JP_Thumb_Item_%d_%d.png", GetParam(), random_no[k]));
    catchAllParts();
    EXPECT_EQ(playedCount("put_sfx.mp3"), 6);
    EXPECT_EQ(playedCount("ZR_Full_Screen.mp3"), 1);
    EXPECT_FALSE(nextButtonShown(L2_Coin));

    // The spawners stop at the end; the Next button comes 3 s after the last catch.
    const size_t runs = h.log().lines("log").size();
    h.advance(3);
    EXPECT_TRUE(nextButtonShown(L2_Coin));
    EXPECT_EQ(playedCount("KT_cheer.mp3"), 1);
    int spawnerRuns = 0;
    const std::vector<std::string> lines = h.log().lines("log");
    // Starts at the line count taken before the wait, so only what was logged in the last 3 s is
    // searched. A single spawner line there fails the test.
    for (size_t i = runs; i < lines.size(); ++i)
        spawnerRuns += lines[i].find("Object_count") != std::string::npos ||
                       lines[i].find("Dino_Part_count") != std::string::npos;
    EXPECT_EQ(spawnerRuns, 0);

    pressNext();
    EXPECT_EQ(sub_which_level, 2);
    EXPECT_EQ(h.runningSceneName(), "Loading_AD");
}

INSTANTIATE_TEST_SUITE_P(WaterCatchDinosaurs, WaterCatchPlayTest, ::testing::Values(2, 6));

TEST_F(WaterCatchTest, NothingActsBeforeTheRopeHasUnrolledAndTheHandleStaysFinite) {
    begin();
    const eng::Sprite* waiting = game->part(1);
    const auto pushes = [&] { return h.scenes().opened("push").size(); };
    struct EarlyTap {
        double at;
        bool catches;
    };
    // Back key and overlay buttons are dead for the first 5 s; the rope stays still until 7.66 s.
    const EarlyTap taps[] = {{2, false}, {5.5, false}, {7.0, false}, {kRopeReady, true}};
    for (const EarlyTap& t : taps) {
        // Goes frame by frame because a scale that is infinite for one frame would slip past a
        // single check at the end. The handle's scale is the inverse of the rope's, so a rope
        // scaled to zero would cause that.
        while (h.now() < t.at) {
            h.step();
            ASSERT_TRUE(std::isfinite(game->handle()->scaleX()) && std::isfinite(game->handle()->scaleY()));
        }
        if (t.at < 5) {
            h.back();
            h.tap(play_test::kLevelButton);
            h.advance(0.5);
            EXPECT_EQ(pushes(), 0u);
        }
        const int taps = playedCount("tapbutton.mp3");
        tap(Game::kFirstPartWaits);
        EXPECT_EQ(waiting->tag(), t.catches ? kDone : kTodo) << "tap at " << t.at;
        EXPECT_EQ(playedCount("tapbutton.mp3"), taps + (t.catches ? 1 : 0)) << "tap at " << t.at;
    }
    for (int frame = 0; frame < 180; ++frame) {
        h.step();
        ASSERT_TRUE(std::isfinite(game->handle()->scaleX()) && std::isfinite(game->handle()->scaleY()));
    }
    EXPECT_EQ(game->foundCount(), 1);

    h.back();
    h.advance(0.5);
    EXPECT_EQ(pushes(), 1u);
}

TEST_F(WaterCatchTest, TheRopeReachesTheFingerWhileTheHandleKeepsItsSize) {
    begin();
    h.advance(kRopeReady);
    parkEverything();
    const eng::Vec2 top = game->ropeTop();
    const int ropeSounds = playedCount("L2_rope.mp3");
    const size_t stops = stoppedIds().size();
    tap(kEmptyWater);
    h.advance(0.35);
    // With x first, atan2 measures the angle from the vertical, and 57.29578 turns radians into
    // degrees. A tap 100 left of the rope's top and 100 below it would give atan2(100, 100), or 45
    // degrees.
    const float expected = std::atan2(top.x - kEmptyWater.x, top.y - kEmptyWater.y) * 57.29578f;
    EXPECT_NEAR(game->rope()->rotation(), expected, 0.01f);
    EXPECT_GT(game->rope()->rotation(), 0);
    const eng::Vec2 lowerEnd = game->convertToNodeSpace(game->handle()->convertToWorldSpace({40, 60}));
    EXPECT_LT(lowerEnd.distance(kEmptyWater), 20);
    // The rope stretches to reach the finger and the handle scales the other way: a rope at 2
    // needs a handle at 0.5 to keep the product at 1.
    EXPECT_NEAR(game->handle()->scaleY() * game->rope()->scaleY(), 1, 0.01f);
    EXPECT_TRUE(h.log().contains("log", "Distance_value"));
    EXPECT_TRUE(h.log().contains("log", "Handle->scale"));

    // Back home and free at 2.0 s; the handle is as it started.
    h.advance(1.7);
    EXPECT_TRUE(ropeFree());
    EXPECT_EQ(game->rope()->rotation(), 0);
    EXPECT_FLOAT_EQ(game->handle()->scaleY(), 1);
    EXPECT_EQ(game->foundCount(), 0);
    // The rope sound plays on the way out and on the way back, and each one is stopped at its end.
    EXPECT_EQ(playedCount("L2_rope.mp3"), ropeSounds + 2);
    EXPECT_EQ(stoppedIds().size(), stops + 2);
}

TEST_F(WaterCatchTest, ATappedPartStopsWhereItWasAndRidesUpOnTheRope) {
    begin();
    h.advance(kRopeReady);
    parkEverything();
    const eng::Vec2 at{640, 220};
    game->part(3)->setPosition(at);
    // From x 640 to -100 in 10 s is 74 units a second, so after the half second below the part is
    // near x 603 and still moving when it is tapped.
    game->part(3)->runAction(eng::MoveTo::create(10, {-100, 220}));
    h.advance(0.5);
    const eng::Vec2 stoppedAt = game->part(3)->position();
    const eng::Vec2 touch = stoppedAt + eng::Vec2(20, 20);
    tap(touch);
    h.advance(0.2);
    EXPECT_EQ(game->part(3)->position(), stoppedAt);
    const eng::Vec2 top = game->ropeTop();
    EXPECT_NEAR(game->rope()->rotation(), std::atan2(top.x - touch.x, top.y - touch.y) * 57.29578f, 0.01f);

    h.advance(0.2);
    // The caught part is hidden for the ride. A separate sprite with the same texture takes its
    // place on the rope until the part reappears in its slot.
    EXPECT_FALSE(game->part(3)->isVisible());
    EXPECT_TRUE(game->carried()->isVisible());
    EXPECT_EQ(texture(game->carried()), texture(game->part(3)));
    EXPECT_EQ(texture(game->handle()), "L2_Handle_2.png");
    EXPECT_EQ(playedCount("Pluck.mp3"), 1);

    h.advance(kCatchLength);
    EXPECT_FALSE(game->carried()->isVisible());
    EXPECT_TRUE(game->part(3)->isVisible());
    EXPECT_EQ(game->part(3)->position(), game->slotPoint(1));
    EXPECT_FLOAT_EQ(game->part(3)->scale(), 1);
    EXPECT_EQ(texture(game->handle()), "L2_Handle_1.png");
    EXPECT_TRUE(ropeFree());
    // The caught part lies on the panel; floating items pass behind it.
    EXPECT_GT(game->part(3)->localZOrder(), game->panel()->localZOrder());
    EXPECT_LT(game->junk(1)->localZOrder(), game->panel()->localZOrder());
}

// A part and a junk item under one tap: part 1, junk 1, part 2, junk 2, ... and the first one wins.
struct Overlap {
    int part;
    int junk;
    bool partCaught;
};

class WaterCatchOverlapTest : public WaterCatchTest, public ::testing::WithParamInterface<Overlap> {};

TEST_P(WaterCatchOverlapTest, TheFirstItemInTestingOrderIsCaught) {
    const Overlap c = GetParam();
    begin();
    h.advance(kRopeReady);
    parkEverything();
    const eng::Vec2 at{600, 250};
    placeStill(game->part(c.part), at);
    placeStill(game->junk(c.junk), at + eng::Vec2(10, 10));
    tap(at);
    EXPECT_EQ(game->part(c.part)->tag(), c.partCaught ? kDone : kTodo);
    EXPECT_EQ(game->junk(c.junk)->tag(), c.partCaught ? kTodo : kDone);
    // Only the tap's two steps have passed, so the found count goes up at the touch and not when
    // the part reaches its slot.
    EXPECT_EQ(game->foundCount(), c.partCaught ? 1 : 0);
}

// Equal numbers go to the part (2 and 2), a lower junk number beats the part (3 against 2, 2
// against 1), and a higher one loses to it (4 against 5).
INSTANTIATE_TEST_SUITE_P(Overlaps, WaterCatchOverlapTest,
                         ::testing::Values(Overlap{2, 2, true}, Overlap{3, 2, false}, Overlap{2, 1, false},
                                           Overlap{4, 5, true}));

TEST_F(WaterCatchTest, NoCatchWhileAnEmptyThrowIsOut) {
    begin();
    h.advance(kRopeReady);
    tap(kEmptyWater);
    h.advance(0.5);
    tap(Game::kFirstPartWaits);
    EXPECT_EQ(game->part(1)->tag(), kTodo);
    EXPECT_EQ(playedCount("tapbutton.mp3"), 0);
    // That makes about 1.8 s since the throw, and the rope comes free at 2.0 s, so the next tap
    // still meets a busy rope.
    h.advance(1.3);
    tap(Game::kFirstPartWaits);
    EXPECT_EQ(game->part(1)->tag(), kTodo);

    ASSERT_TRUE(h.advanceUntil([&] { return ropeFree(); }, 1));
    tap(Game::kFirstPartWaits);
    EXPECT_EQ(game->part(1)->tag(), kDone);
    // Taps during the catch throw nothing either.
    h.advance(0.5);
    tap(kEmptyWater);
    h.advance(kCatchLength);
    EXPECT_EQ(game->foundCount(), 1);
    EXPECT_EQ(game->part(1)->position(), game->slotPoint(1));
    EXPECT_TRUE(ropeFree());
}

TEST_F(WaterCatchTest, CaughtJunkIsRefusedDroppedAndFloatsAgainSmaller) {
    begin();
    h.advance(kRopeReady);
    parkEverything();
    const eng::Vec2 at{500, 200};
    placeStill(game->junk(3), at);
    tap(at);
    EXPECT_EQ(game->junk(3)->tag(), kDone);
    h.advance(1.65);
    EXPECT_TRUE(game->junk(3)->isVisible());
    EXPECT_FLOAT_EQ(game->junk(3)->scale(), 0.8f);
    // Must be read after the junk is back in view and before it falls; any later and the 500 below
    // would be measured from partway down.
    const float droppedFrom = game->junk(3)->position().y;
    h.advance(1);
    EXPECT_EQ(playedCount("L2_No_Sound.mp3"), 1);
    EXPECT_EQ(playedCount("Pluck.mp3"), 1);
    EXPECT_FLOAT_EQ(game->junk(3)->position().y, droppedFrom - 500);
    EXPECT_EQ(game->junk(3)->tag(), kTodo);
    EXPECT_EQ(game->foundCount(), 0);
    EXPECT_TRUE(ropeFree());

    // Waits out the drop's own actions first. Without this the next line could be satisfied by an
    // action left from the drop instead of the new float.
    ASSERT_TRUE(h.advanceUntil([&] { return game->junk(3)->numberOfRunningActions() == 0; }, 1));
    ASSERT_TRUE(h.advanceUntil([&] { return game->junk(3)->numberOfRunningActions() > 0; }, 30));
    EXPECT_FLOAT_EQ(game->junk(3)->scale(), 0.8f);
    EXPECT_TRUE(game->junk(3)->position().x >= 1100 || game->junk(3)->position().x <= -100);
}

TEST_F(WaterCatchTest, PartsFloatOnlyOnceTheWaitingPartIsCaughtAndComeBackAfterDrifting) {
    begin();
    h.advance(kRopeReady);
    EXPECT_TRUE(h.log().contains("log", "Object_count 1"));
    EXPECT_FALSE(h.log().contains("log", "Dino_Part_count"));
    for (int k = 2; k <= 6; ++k) {
        EXPECT_EQ(game->part(k)->position(), game->laneStart(1)) << k;
        EXPECT_EQ(game->part(k)->numberOfRunningActions(), 0) << k;
    }

    tap(Game::kFirstPartWaits);
    int floats = 0;
    bool wasFloating = false;
    // Part 2 is sent, drifts off the far side, and is sent again when the cursor comes round.
    for (double end = h.now() + 50; h.now() < end && floats < 2; h.step()) {
        const bool floating = game->part(2)->numberOfRunningActions() > 0;
        // Counts only the change from no action to some, so a float lasting many frames adds one.
        // A count of two means the part ended its first trip and set off again.
        if (floating && !wasFloating) {
            ++floats;
            const float x = game->part(2)->position().x;
            EXPECT_TRUE(x >= 1100 || x <= -100) << "starts off screen";
        }
        wasFloating = floating;
    }
    EXPECT_EQ(floats, 2);
    EXPECT_TRUE(h.log().contains("log", "Dino_Part_count 6"));
}

TEST_F(WaterCatchTest, JunkCaughtAfterTheLastPartRepeatsTheCheerAndLeavesNextInPlace) {
    begin(10);
    catchAllParts();
    h.advance(3);
    ASSERT_TRUE(nextButtonShown(L2_Coin));
    parkEverything();
    const eng::Vec2 at{500, 200};
    placeStill(game->junk(1), at);
    tap(at);
    h.advance(kCatchLength);
    // Six parts are already found, so the end of this junk catch meets the ending condition again
    // and the sound plays a second time.
    EXPECT_EQ(playedCount("ZR_Full_Screen.mp3"), 2);
    h.advance(3);
    EXPECT_EQ(playedCount("KT_cheer.mp3"), 2);
    EXPECT_TRUE(nextButtonShown(L2_Coin));
    EXPECT_EQ(game->foundCount(), 6);
}

}  // namespace
