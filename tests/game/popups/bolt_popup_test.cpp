/*
 * Plays the screwdriver popup of dinosaur 12 in its two variants, with two and six bolts. A test
 * opens a wing, waits for the tool's thumb to reach its home, then picks, drives and releases by
 * touch. Touch points are worked out backwards from where the screwdriver's tip should land. Much
 * of what is checked is timing: when the tool returns, when the hints move on and when the popup
 * pops. The parameterized tests run on both wings, while the BoltRepickTest cases choose one from
 * the table.
 */
#include "popups/bolt_popup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/hand_indication.h"
#include "eng/sprite.h"
#include "popup_fixture.h"
#include "treatment/target_tags.h"

namespace {

using namespace popup_test;

struct Wing {
    const char* name;
    eng::Scene* (*createScene)();
    int bolts;
    // The x at which the screwdriver stops when the finger goes too far left, with the matching x
    // of its tip below. In both wings they are 380 apart: 707 and 327, 657 and 277.
    float heldAtX;
    float tipRestsAtX;
    Hand_Indication** hints;
};

const Wing kWings[] = {
    {"first", &Dino_12_Xray_Puzzle_1::createScene, 2, 707, 327, &Hand_D12_Xray_1},
    {"second", &Dino_12_Xray_Puzzle_2::createScene, 6, 657, 277, &Hand_D12_Xray_2},
};

class BoltPopupTest : public PopupFixture, public ::testing::WithParamInterface<Wing> {
  protected:
    // A stub scene runs underneath so that the popup has something to pop back to. The popup is
    // taken as the new scene's first child by an unchecked cast, so that child must stay the
    // BoltPopup. If no scene is created the result is null and popup_ stays unset, and the helpers
    // below must not be used.
    BoltPopup* openWing(const Wing& wing) {
        which_level = 12;
        useDevice();
        h.runScene(eng::testing::StubScene::create("Dino_Treatment_12"));
        h.step();
        eng::Scene* scene = wing.createScene();
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        eng::Director::instance().pushScene(scene);
        h.step();
        popup_ = static_cast<BoltPopup*>(scene->children().front());
        return popup_;
    }
    eng::Vec2 home() const { return popup_->home(2); }
    // Waits up to 3 s for the thumb to be home and also at rest, because the position alone could
    // match while an action is still running.
    bool waitForThumb() {
        return h.advanceUntil(
            [&] {
                return popup_->thumb(2)->position() == home() && !popup_->thumb(2)->numberOfRunningActions();
            },
            3);
    }
    // The finger for the screwdriver's tip to land on `at`.
    static eng::Vec2 fingerFor(eng::Vec2 at) {
        // The tool is held at finger + kGrip and its tip lies at tool + kTip, so both offsets are
        // subtracted to get the finger's position.
        return {at.x - BoltScrew::kTip.x - BoltScrew::kGrip.x, at.y - BoltScrew::kTip.y - BoltScrew::kGrip.y};
    }
    // Presses without lifting, so that drive can move the same touch. A test that calls pick alone
    // has to lift the finger itself.
    void pick() {
        h.touchDown(home());
        h.step();
    }
    void drive(int k) {
        h.touchMove(fingerFor(popup_->bolt(k)->position()));
        h.step();
    }
    void screw(int k) {
        pick();
        drive(k);
        h.touchUp(fingerFor(popup_->bolt(k)->position()));
        h.step();
    }
    std::vector<std::string> boltLog() {
        std::vector<std::string> lines;
        // Comparing rfind from position 0 with 0 is a starts-with test, so other log lines are
        // left out.
        for (const std::string& l : h.log().lines("log"))
            if (l.rfind("a1 ", 0) == 0) lines.push_back(l);
        return lines;
    }

    BoltPopup* popup_ = nullptr;
};

TEST_P(BoltPopupTest, EveryHoleTakesItsBoltAndThePopupPopsTwoPointSevenSecondsAfterTheLast) {
    const Wing& wing = GetParam();
    BoltPopup* popup = openWing(wing);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->boltCount(), wing.bolts);
    // The thumb is still on its way in at 0.9 s, so a pick at its home has to wait until it
    // arrives.
    h.advance(0.9);
    EXPECT_NE(popup->thumb(2)->position(), home());
    ASSERT_TRUE(waitForThumb());

    std::vector<std::string> expectedLog;
    for (int k = 1; k <= wing.bolts; ++k) {
        // Lets the screwdriver finish its actions from the bolt before, so each round begins with
        // the tool at rest.
        ASSERT_TRUE(h.advanceUntil([&] { return !popup->useSprite(2)->numberOfRunningActions(); }, 3));
        EXPECT_FALSE(popup->bolt(k)->isVisible());
        screw(k);
        EXPECT_TRUE(popup->bolt(k)->isVisible()) << "bolt " << k;
        EXPECT_EQ(popup->bolt(k)->tag(), Tag_Done);
        expectedLog.push_back("a1 " + std::to_string(k));
        EXPECT_FALSE(popup->toolInHand());
    }
    EXPECT_EQ(boltLog(), expectedLog);
    EXPECT_EQ(playedCount("DT_Screw.mp3"), wing.bolts);
    // The two waits make 2.6 s, just short of the 2.7 s delay, and the next 0.2 s passes it.
    h.advance(0.5);
    h.advance(2.1);  // 2.6 s after the last bolt
    EXPECT_FALSE(popped());
    h.advance(0.2);
    EXPECT_TRUE(popped());
}

TEST_P(BoltPopupTest, FarLeftTheScrewdriverIsHeldAtTheLimitAndOnlyItsHeightFollows) {
    const Wing& wing = GetParam();
    BoltPopup* popup = openWing(wing);
    ASSERT_TRUE(waitForThumb());
    pick();
    EXPECT_EQ(popup->useSprite(2)->position(), home() + BoltScrew::kGrip);
    // With the finger at x = 20 the tool stays at its limit while its height keeps following, 200
    // above the finger: 300 gives 500 and 350 gives 550.
    for (float y : {300.0f, 350.0f}) {
        h.touchMove({20, y});
        h.step();
        EXPECT_EQ(popup->useSprite(2)->position(), (eng::Vec2{wing.heldAtX, y + 200}));
        EXPECT_EQ(popup->hitDotSprite()->position().x, wing.tipRestsAtX);
    }
    // Released away from any hole, the tool goes home within 0.3 s and gives way to its thumb, and
    // no bolt is logged.
    h.touchUp({20, 350});
    h.step();
    h.advance(0.3);
    EXPECT_EQ(popup->useSprite(2)->position(), home());
    EXPECT_FALSE(popup->useSprite(2)->isVisible());
    EXPECT_TRUE(popup->thumb(2)->isVisible());
    EXPECT_EQ(boltLog().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Wings, BoltPopupTest, ::testing::ValuesIn(kWings),
                         [](const ::testing::TestParamInfo<Wing>& info) {
                             return std::string(info.param.name);
                         });

// Reuses the helpers with TEST_F, where no parameter is set. These tests must therefore take a
// wing from kWings and never call GetParam.
class BoltRepickTest : public BoltPopupTest {};

TEST_F(BoltRepickTest, APickDuringAScrewLeavesItsReturnAndThePopStillComesAfterTheLastBolt) {
    BoltPopup* popup = openWing(kWings[0]);
    ASSERT_TRUE(waitForThumb());
    screw(1);
    h.advance(0.3);
    pick();  // the hidden thumb, while the screwdriver still stands on bolt 1
    EXPECT_TRUE(popup->toolInHand());
    h.advance(0.2);
    drive(2);
    EXPECT_TRUE(popup->bolt(2)->isVisible());
    h.touchUp(fingerFor(popup->bolt(2)->position()));
    h.step();
    // Bolt 1's return still comes: the thumb shows again.
    h.advance(0.55);
    // About 1.05 s after bolt 1 the thumb is still hidden, and at about 1.3 s it is back, although
    // bolt 2 was driven in between.
    EXPECT_FALSE(popup->thumb(2)->isVisible());
    h.advance(0.25);
    EXPECT_TRUE(popup->thumb(2)->isVisible());
    // A pop timed from bolt 1 would already have happened here, so the popup still being open
    // shows that the delay runs from bolt 2.
    h.advance(1.8);  // 2.6 s after bolt 2, 3.1 s after bolt 1
    EXPECT_FALSE(popped());
    h.advance(0.2);
    EXPECT_TRUE(popped());
}

TEST_F(BoltRepickTest, AfterTheLastBoltTheScrewdriverTakesNoPick) {
    BoltPopup* popup = openWing(kWings[0]);
    ASSERT_TRUE(waitForThumb());
    screw(1);
    ASSERT_TRUE(h.advanceUntil([&] { return !popup->useSprite(2)->numberOfRunningActions(); }, 3));
    screw(2);
    // The waits add up, so picks are tried about 0.3 s and 1.3 s after the last bolt, both before
    // the popup pops.
    for (double wait : {0.3, 1.0}) {
        h.advance(wait);
        pick();
        EXPECT_FALSE(popup->toolInHand()) << wait;
        h.touchUp(home());
        h.step();
    }
}

// The hint disappears as soon as bolt 1 is in. By 1.3 s later it stands on bolt 2, with the arrow
// shown at the same x, without a new pick.
TEST_F(BoltRepickTest, TheFirstWingGuidesToTheNextBoltAfterEachBolt) {
    BoltPopup* popup = openWing(kWings[0]);
    ASSERT_TRUE(waitForThumb());
    screw(1);
    EXPECT_FALSE(popup->xrayHint()->isVisible());
    h.advance(1.3);
    EXPECT_TRUE(popup->xrayHint()->isVisible());
    EXPECT_EQ(popup->xrayHint()->position(), popup->bolt(2)->position());
    EXPECT_TRUE(Hand_D12_Xray_1->arrow()->isVisible());
    EXPECT_EQ(Hand_D12_Xray_1->arrow()->position().x, popup->bolt(2)->position().x);
}

// The opposite order to the first wing: the hint is still visible right after the bolt and gone
// 1.3 s later. The arrow stays hidden until the next pick places it at bolt 2.
TEST_F(BoltRepickTest, TheSecondWingLeavesTheArrowToTheNextPick) {
    BoltPopup* popup = openWing(kWings[1]);
    ASSERT_TRUE(waitForThumb());
    screw(1);
    EXPECT_TRUE(popup->xrayHint()->isVisible());
    h.advance(1.3);
    EXPECT_FALSE(popup->xrayHint()->isVisible());
    EXPECT_FALSE(Hand_D12_Xray_2->arrow()->isVisible());
    pick();
    EXPECT_EQ(Hand_D12_Xray_2->arrow()->position().x, popup->bolt(2)->position().x);
}

}  // namespace
