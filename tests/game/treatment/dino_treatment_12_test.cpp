/*
 * Checks dinosaur 12's treatment tool by tool, with its stitching and bolt popups replaced by
 * stubs that pop themselves. A test starts the scene, plays the steps before its own with playUpTo
 * and then handles its tool directly while the clock is advanced in measured pieces. Tags on bits,
 * wounds and bandages record what has been treated; the wounds' tags pass from the stitching to
 * the dropper, so that order is needed. The last test runs to the level's end with either X-ray
 * area first and checks the unlocking.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "common/hand_indication.h"
#include "dino_treatment_12_fixture.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "eng/skeleton.h"
#include "treatment/target_tags.h"
#include "treatment/watch_layer.h"
#include "unlock_case.h"

namespace {

using namespace treatment_test;

class DinoTreatment12Test : public Dino12Fixture {};

TEST_F(DinoTreatment12Test, TheTweezersLayEachBitOnTheTrayAndTheBitsLeaveWithIt) {
    Dino_Treatment_12* scene = start();
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(scene->thumb(n)->position(), (eng::Vec2{home(n).x - 500, home(n).y})) << "thumb " << n;
    EXPECT_EQ(scene->tray()->position(), (eng::Vec2{1200, 40.96f}));
    // The tweezers carry their bits over the tray, so they are drawn after it.
    const auto& drawn = scene->children();
    // The search for the tweezers begins at the tray, so it finds them just when they come later
    // in the drawing order. A tray missing from the children would make the range empty and fail
    // the checks as well.
    const auto tray = std::find(drawn.begin(), drawn.end(), scene->tray());
    EXPECT_TRUE(std::find(tray, drawn.end(), scene->useSprite(1)) != drawn.end());
    EXPECT_TRUE(std::find(tray, drawn.end(), scene->useSprite(2)) != drawn.end());
    ASSERT_TRUE(waitForTool(1));
    EXPECT_TRUE(scene->tray()->isVisible());
    EXPECT_EQ(scene->tray()->position(), (eng::Vec2{866.051f, 92}));

    // Bits 2 and 10 lie under one tip: only bit 2, the first in order, is plucked.
    h.touchDown(home(1));
    h.step();
    moveTip(1, {453, 414});
    EXPECT_EQ(scene->firstBit(2)->tag(), Tag_Done);
    EXPECT_EQ(scene->firstBit(10)->tag(), Tag_Todo);
    // The pluck ends the drag by itself: the finger is still down, but the tool has left the hand
    // for its sequence.
    EXPECT_FALSE(scene->toolInHand());
    h.advance(0.25);
    EXPECT_EQ(scene->useSprite(1)->textureName(), "DT_12_Use_Tool_11_2.png");
    // While the bit is being carried its own sprite is hidden and the tweezers show another
    // picture; by 0.95 s the bit is visible again and the first picture is back.
    EXPECT_FALSE(scene->firstBit(2)->isVisible());
    h.advance(0.7);
    const eng::Vec2 spot = d12::kFirstBitRows[2].tray;
    EXPECT_TRUE(scene->firstBit(2)->isVisible());
    EXPECT_EQ(scene->firstBit(2)->localZOrder(), 12);
    EXPECT_EQ(scene->useSprite(1)->textureName(), "DT_12_Use_Tool_11_1.png");
    ASSERT_TRUE(waitForToolIdle(1));
    EXPECT_EQ(scene->firstBit(2)->position(), spot);
    EXPECT_TRUE(scene->thumb(1)->isVisible());

    // Over bit 2 (done) and bit 10 the next pluck takes bit 10.
    use(1, {453, 414});
    EXPECT_EQ(scene->firstBit(10)->tag(), Tag_Done);
    for (int k : {1, 3, 4, 5, 6, 7, 8, 9}) {
        ASSERT_TRUE(waitForToolIdle(1)) << "bit " << k;
        use(1, bitTip(d12::kFirstBitRows[static_cast<std::size_t>(k)]));
        EXPECT_EQ(scene->firstBit(k)->tag(), Tag_Done) << "bit " << k;
    }
    ASSERT_TRUE(waitForToolIdle(1, 3));
    h.advance(1.0);
    // The bits end at the tray's own exit point, so they left with it, whereas the tweezers went
    // off to the left.
    for (int k = 1; k <= Dino_Treatment_12::kFirstBits; ++k)
        EXPECT_EQ(scene->firstBit(k)->position(), (eng::Vec2{1200, 92})) << "bit " << k;
    EXPECT_EQ(scene->tray()->position(), (eng::Vec2{1200, 92}));
    EXPECT_EQ(scene->thumb(1)->position(), (eng::Vec2{-500, home(1).y}));
    EXPECT_EQ(playedCount("DT_Dustbin_Catch.mp3"), Dino_Treatment_12::kFirstBits);
}

TEST_F(DinoTreatment12Test, FromTheTowelOnTheTrayStillComesAndGoesButUnseen) {
    Dino_Treatment_12* scene = start();
    playUpTo(2);
    ASSERT_TRUE(waitForTool(3));
    EXPECT_FALSE(scene->tray()->isVisible());
    // Hidden, but at its place: the tray's moves run on unseen.
    EXPECT_EQ(scene->tray()->position(), (eng::Vec2{866.051f, 92}));
    for (int k = 1; k <= Dino_Treatment_12::kSecondBits; ++k) {
        EXPECT_EQ(scene->secondBit(k)->tag(), Tag_Done);
        // The plucked bits stay at the exit point, so the returning tray does not bring them back.
        EXPECT_EQ(scene->secondBit(k)->position(), (eng::Vec2{1200, 92}));
    }
}

TEST_F(DinoTreatment12Test, TheTowelTakesOneStepPerMoveAndAReleaseKeepsWhatIsRubbed) {
    Dino_Treatment_12* scene = start();
    playUpTo(2);
    ASSERT_TRUE(waitForTool(3));
    pick(3);
    rub(3, d12::kTowelDirtAt, 10);
    // Ten moves of 1 take the opacity from 255 to 245, and the bar gains 0.4 a move, 4.0 in all.
    EXPECT_EQ(scene->towelDirt()->opacity(), 245);
    EXPECT_TRUE(logged("Tool2_Dirt=254"));
    EXPECT_TRUE(logged("Tool2_Dirt=245"));
    EXPECT_FLOAT_EQ(scene->barTimer()->percentage(), 4.0f);
    EXPECT_TRUE(scene->dustParticle()->isVisible());
    release();
    EXPECT_FALSE(scene->dustParticle()->isVisible());
    EXPECT_TRUE(lastStopped("L3_towel_rub.mp3"));

    h.advance(0.6);
    pick(3);
    // Rubbing goes on from 245: 240 moves of 1 would leave 5, yet the dirt has to read 0 by then.
    // The bar agrees, as 10 + 240 moves at 0.4 make 100.
    rub(3, d12::kTowelDirtAt, 240);
    EXPECT_EQ(scene->towelDirt()->opacity(), 0);
    EXPECT_EQ(scene->barTimer()->percentage(), 100);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_FALSE(scene->dustParticle()->isVisible());
    EXPECT_TRUE(waitForTool(4, 3));
}

TEST_F(DinoTreatment12Test, TheWidenedSprayRubsEverySpotItMeetsInOneMove) {
    Dino_Treatment_12* scene = start();
    playUpTo(3);
    ASSERT_TRUE(waitForTool(4));
    pick(4);
    EXPECT_TRUE(loopStarted("Spray.mp3"));
    EXPECT_TRUE(scene->sprayParticle()->isVisible());
    moveTip(4, {440, 290});  // where spots 1 and 2 overlap
    // At scale 3 the tip meets both spots, and the one move takes 5 from each; spot 3 is not
    // reached and keeps 255.
    EXPECT_EQ(scene->hitDotSprite()->scaleX(), 3);
    EXPECT_TRUE(logged("Tool4_Dirt[1]=250"));
    EXPECT_TRUE(logged("Tool4_Dirt[2]=250"));
    EXPECT_EQ(scene->spraySpot(3)->opacity(), 255);
    release();
    EXPECT_TRUE(lastStopped("Spray.mp3"));
    EXPECT_FALSE(scene->sprayParticle()->isVisible());
    EXPECT_EQ(scene->spraySpot(1)->opacity(), 250);
}

TEST_F(DinoTreatment12Test, EachWoundOpensTheStitchingGameOnceAndTurnsDarkAfterIt) {
    Dino_Treatment_12* scene = start();
    playUpTo(4);
    ASSERT_TRUE(waitForTool(5));
    // Wound 2 is taken first, to show that the order is free and that the hint afterwards goes
    // back to the lowest open wound.
    use(5, woundAt(2));
    EXPECT_EQ(scene->wound(2)->tag(), Tag_Done);
    EXPECT_EQ(scene->useSprite(5)->position(), woundAt(2));
    ASSERT_TRUE(waitThroughPopup());
    h.advance(0.25);
    // The colour changes about 0.3 s after the popup has gone: still white at 0.25 s, black at
    // 0.35 s.
    EXPECT_EQ(scene->wound(2)->color(), (eng::Color3B{255, 255, 255}));
    h.advance(0.1);
    EXPECT_EQ(scene->wound(2)->color(), (eng::Color3B{0, 0, 0}));
    EXPECT_EQ(scene->wound(2)->opacity(), 150);
    // The hand now runs to wound 1, the first still open.
    h.advance(1.1);
    EXPECT_EQ(Hand_D12->hand()->position(), woundAt(1));

    ASSERT_TRUE(waitForToolIdle(5));
    use(5, woundAt(2));  // already stitched: nothing
    EXPECT_EQ(pushes(), 1);
    release();
    for (int w : {1, 3}) {
        ASSERT_TRUE(waitForToolIdle(5));
        use(5, woundAt(w));
        ASSERT_TRUE(waitThroughPopup());
    }
    EXPECT_EQ(h.scenes().opened("push"), std::vector<std::string>(3, "Dino_12_cut_stich"));
    EXPECT_EQ(playedCount("DT_wrong_item.mp3"), 6);
    h.advance(0.75);
    // About 0.3 s until the wound is dark and 0.5 s more make 0.8 s, so the tool is still there at
    // 0.75 s and gone at 0.85 s.
    EXPECT_EQ(scene->wound(3)->opacity(), 150);
    EXPECT_EQ(scene->useSprite(5)->scaleX(), 1);
    h.advance(0.1);  // 0.5 s after the wound turned dark
    EXPECT_EQ(scene->useSprite(5)->scaleX(), 0);
    EXPECT_TRUE(waitForTool(6, 4));
}

TEST_F(DinoTreatment12Test, TheDropperTakesStitchedWoundsOnlyAndSkipsTreatedOnes) {
    Dino_Treatment_12* scene = start();
    playUpTo(5);
    ASSERT_TRUE(waitForTool(6));
    use(6, dropperTip(1));
    // The wound's tag counts its treatments: Tag_Done from the stitching is what the dropper looks
    // for, and Tag_Done_Twice keeps it from taking the wound again.
    EXPECT_EQ(scene->wound(1)->tag(), Tag_Done_Twice);
    EXPECT_EQ(scene->useSprite(6)->position(), d12::kWoundRows[1].dropper);
    h.advance(2.5);
    EXPECT_EQ(playedCount("DT_drop.mp3"), 5);
    ASSERT_TRUE(waitForToolIdle(6));
    // Where wounds 1 and 2 meet, wound 1 is done: the drops go on wound 2.
    use(6, {419.1f, 250});
    EXPECT_EQ(scene->wound(2)->tag(), Tag_Done_Twice);
    EXPECT_EQ(scene->useSprite(6)->position(), d12::kWoundRows[2].dropper);
}

TEST_F(DinoTreatment12Test, OneBandageMoveCoversTwoWoundsAndTheWatchBringsTheXrayTool) {
    Dino_Treatment_12* scene = start();
    playUpTo(6);
    ASSERT_TRUE(waitForTool(7));
    pick(7);
    EXPECT_TRUE(scene->thumb(7)->isVisible());
    moveTip(7, {419.1f, 252});  // where wounds 1 and 2 meet
    EXPECT_EQ(scene->bandage(1)->tag(), Tag_Done);
    // Unlike the first tweezers, which take one bit a move, this tool takes both wounds under its
    // tip, with one sound for each.
    EXPECT_EQ(scene->bandage(2)->tag(), Tag_Done);
    EXPECT_EQ(playedCount("DT_Cream.mp3"), 2);
    release();
    h.advance(0.3);
    EXPECT_FLOAT_EQ(scene->bandage(1)->scaleX(), 0.7f);
    ASSERT_TRUE(waitForToolIdle(7));
    use(7, woundAt(3));
    h.step();
    WatchLayer* watch = scene->watch();
    h.advance(1.6);
    EXPECT_FLOAT_EQ(watch->scaleX(), 1);
    // Wounds and bandages have faded by 7.6 s while the clock still sounds; by 8.8 s the watch has
    // shrunk away and its sound has stopped.
    h.advance(6.0);  // 7.6 s
    for (int w = 1; w <= 3; ++w) {
        EXPECT_EQ(scene->wound(w)->opacity(), 0) << "wound " << w;
        EXPECT_EQ(scene->bandage(w)->opacity(), 0) << "bandage " << w;
    }
    EXPECT_FALSE(lastStopped("DT_Clock.mp3"));
    h.advance(1.2);
    EXPECT_EQ(watch->scaleX(), 0);
    EXPECT_TRUE(lastStopped("DT_Clock.mp3"));
    EXPECT_TRUE(waitForTool(8, 2.0));
}

TEST_F(DinoTreatment12Test, TheArmedXrayThumbTakesNoSecondTapAndTheArrowPointsAtAreaOneFirst) {
    Dino_Treatment_12* scene = start();
    playUpTo(7);
    ASSERT_TRUE(waitForTool(8, 20));
    pickAt(d12::kXray.standBy);  // not armed yet: nothing there
    release();
    EXPECT_FALSE(scene->toolInHand());
    const int taps = playedCount("tapbutton.mp3");
    h.tap(home(8));
    h.tap(home(8));
    // The second tap falls on an armed thumb, so one tap sound is added and not two.
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps + 1);
    EXPECT_EQ(scene->thumb(8)->tag(), Tag_Armed);
    EXPECT_EQ(scene->thumb(8)->textureName(), "DT_Thumb_Tool_10_8_1.png");
    pickAt(d12::kXray.standBy);
    EXPECT_TRUE(scene->toolInHand());
    // kXrayZones has area 1 at index 0, so this is area 1's arrow. kAreaRows, used further down,
    // is indexed by the area number itself.
    EXPECT_EQ(Hand_D12->arrow()->position(), d12::kXrayZones[0].arrow);
}

// The order the child takes the two areas in, and the highest dinosaur opened before and after.
struct AreaOrder {
    // Becomes part of the test's name, so it must hold no spaces or punctuation.
    const char* name;
    int first;
    int second;
    UnlockCase unlock;
};

class DinoTreatment12XrayTest : public Dino12Fixture, public ::testing::WithParamInterface<AreaOrder> {};

TEST_P(DinoTreatment12XrayTest, EachAreaOpensItsOwnPopupOnceAndTheLevelEndsAfterTheSecond) {
    const AreaOrder& order = GetParam();
    Open_Level_No = order.unlock.openBefore;
    Dino_Treatment_12* scene = start();
    playUpTo(7);
    armAndPickTheXray();
    bringTheXrayTo(order.first);
    const d12::AreaRow& row = d12::kAreaRows[static_cast<std::size_t>(order.first)];
    EXPECT_TRUE(scene->xray().frame()->isVisible());
    EXPECT_EQ(scene->xray().bone()->textureName(), row.bone);
    EXPECT_EQ(scene->xray().hint()->position(), row.hintAt);
    EXPECT_EQ(scene->useSprite(8)->position(),
              d12::kXrayZones[static_cast<std::size_t>(order.first - 1)].hold);
    ASSERT_TRUE(waitThroughPopup());
    // While its sequence runs on, the tool cannot be taken up again.
    h.advance(0.3);
    pickAt(scene->useSprite(8)->position());
    EXPECT_FALSE(scene->toolInHand());
    release();
    h.advance(0.3);
    EXPECT_FALSE(scene->xray().frame()->isVisible());

    // Over the area already done the tool finds nothing; then it takes the other one.
    takeAreaFromWhereTheToolWaits(order.first);
    // Three stitching popups and the first area's one; the return to a done area pushes nothing.
    EXPECT_EQ(pushes(), 4);
    // No wait for the tool is needed here, since the done area started no sequence.
    pickAt(scene->useSprite(8)->position());
    bringTheXrayTo(order.second);
    ASSERT_TRUE(waitThroughPopup());
    const std::vector<std::string> popups = h.scenes().opened("push");
    ASSERT_EQ(popups.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(popups.begin() + 3, popups.end()),
              (std::vector<std::string>{d12::kAreaRows[static_cast<std::size_t>(order.first)].popup,
                                        d12::kAreaRows[static_cast<std::size_t>(order.second)].popup}));
    // The end is due about 1.6 s after the second popup has gone, which the checks at 1.55 and
    // 1.65 s enclose.
    h.advance(1.55);
    EXPECT_EQ(playedCount("tournamentLevelUp.mp3"), 0);
    EXPECT_EQ(Open_Level_No, order.unlock.openBefore);
    h.advance(0.1);
    EXPECT_EQ(playedCount("tournamentLevelUp.mp3"), 1);
    EXPECT_EQ(Open_Level_No, order.unlock.openAfter);
    expectUnlockStored(h, order.unlock);
    EXPECT_EQ(scene->dinosaur()->queuedAnimations(0), std::vector<std::string>{"3_trtment_view_happy2"});
    EXPECT_EQ(scene->useSprite(8)->scaleX(), 0);
    h.advance(3.0);
    expectNextLeadsOn(D12_Coin);
    EXPECT_EQ(pushes(), 5);
}

// The first case raises the highest opened dinosaur from 12 to 13; the second has 13 open
// beforehand and must leave it at 13.
INSTANTIATE_TEST_SUITE_P(Orders, DinoTreatment12XrayTest,
                         ::testing::Values(AreaOrder{"AreaOneFirstAsTheHighest", 1, 2, {"", 12, 13}},
                                           AreaOrder{"AreaTwoFirstOnAReplay", 2, 1, {"", 13, 13}}),
                         [](const ::testing::TestParamInfo<AreaOrder>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
