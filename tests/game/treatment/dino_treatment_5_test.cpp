#include <cmath>

#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/parking.h"
#include "dino_treatment_5_fixture.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "eng/rng.h"
#include "treatment/target_tags.h"
#include "treatment_fixture.h"

namespace {

using namespace treatment_test;
using play_test::kContinue;

class DinoTreatment5Test : public Dino5Fixture {
  protected:
    eng::Vec2 parked(int tool) const { return {home(tool).x + 500, home(tool).y}; }
    bool thumbHome(int tool) const {
        return scene_->thumb(tool)->position() == home(tool) &&
               scene_->thumb(tool)->numberOfRunningActions() == 0;
    }
    // Bins the first six pieces and carries the seventh onto the bin's opening.
    void binAllButTheLastFall() {
        h.advance(1.0);
        for (int k = 1; k < Dino_Treatment_5::kPieces; ++k) binPiece(k);
        carryToBin(Dino_Treatment_5::kPieces);
    }
};

class SeventhPiece : public DinoTreatment5Test, public ::testing::WithParamInterface<bool> {};

TEST_P(SeventhPiece, SendsTheTrayOutAndTheTweezersComeThreeSecondsAfterTheGate) {
    const bool adDue = GetParam();
    Dino_Treatment_5* scene = start();
    ASSERT_TRUE(waitForTool(1));
    EXPECT_FALSE(scene->tray()->isVisible());
    EXPECT_EQ(scene->useSprite(1)->position(), home(1));
    if (adDue) {
        Firebase_NativeADTimeCount = 60;
        NativeADTimeCount = 60;
    }
    binAllButTheLastFall();
    eng::Sprite* last = piece(Dino_Treatment_5::kPieces);
    ASSERT_TRUE(h.advanceUntil([&] { return !last->isVisible(); }, 1.0));
    EXPECT_EQ(last->position(), kParking);
    EXPECT_FALSE(scene->useSprite(1)->isVisible());  // the bin goes as the exit is called
    h.advance(2.6);
    EXPECT_EQ(scene->tray()->position(), d5::kFrame.trayRest);
    EXPECT_EQ(scene->thumb(1)->position(), (eng::Vec2{1200, home(1).y}));

    if (adDue) {
        h.advance(5.0);
        EXPECT_EQ(scene->thumb(2)->position(), parked(2));
        h.tap(kContinue);
    }
    // From the gate: 3 s of waiting, then 0.5 s of sliding in.
    h.advance(adDue ? 2.9 : 0.3);
    EXPECT_EQ(scene->thumb(2)->position(), parked(2));
    EXPECT_FALSE(scene->tray()->isVisible());
    h.advance(0.2);
    EXPECT_TRUE(scene->tray()->isVisible());
    EXPECT_TRUE(h.advanceUntil([&] { return thumbHome(2); }, 0.6));
}

INSTANTIATE_TEST_SUITE_P(DinoTreatment5, SeventhPiece, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? std::string("AdShown") : std::string("NoAd");
});

TEST_F(DinoTreatment5Test, ATapOnAFallingPieceTakesNothingAndTheStepStillEnds) {
    Dino_Treatment_5* scene = start();
    binAllButTheLastFall();
    h.advance(0.3);
    const int taps = playedCount("tapbutton.mp3");
    pickAt(piece(Dino_Treatment_5::kPieces)->position());
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps);
    release();
    EXPECT_TRUE(waitForTool(2, 5));
}

TEST_F(DinoTreatment5Test, APieceDriftsUntilPickedAndAMissedDropLeavesItStillAtHome) {
    Dino_Treatment_5* scene = start();
    h.advance(1.5);
    EXPECT_NE(piece(3)->position(), pieceHome(3));
    pickAt(piece(3)->position());
    EXPECT_EQ(piece(3)->localZOrder(), 10);
    moveTip(1, {600, 500});
    EXPECT_EQ(piece(3)->position(), (eng::Vec2{600, 500}));
    release();
    h.advance(0.25);
    EXPECT_EQ(piece(3)->position(), pieceHome(3));
    EXPECT_EQ(piece(3)->localZOrder(), 3);
    h.advance(5.0);
    EXPECT_EQ(piece(3)->position(), pieceHome(3));

    // The bin's thumb and picture take no pick.
    h.advance(1.0);
    pickAt(home(1));
    EXPECT_FALSE(scene->toolInHand());
}

TEST_F(DinoTreatment5Test, TheFirstShowerLeavesTheBarAtTheSumOfItsGainsAndTheMudClear) {
    Dino_Treatment_5* scene = start();
    playUpTo(4);
    ASSERT_TRUE(waitForTool(5));
    pick(5);
    moveTip(5, *firstFoam(scene->passA(), Tag_Done));
    EXPECT_EQ(scene->mudOverlay(1)->opacity(), 250);
    sweep(
        5, [&] { return firstFoam(scene->passA(), Tag_Done); }, 200);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_NEAR(scene->barTimer()->percentage(), 99.94f, 1e-3);
    EXPECT_EQ(scene->mudOverlay(1)->opacity(), 0);
    EXPECT_EQ(scene->mudOverlay(2)->opacity(), 255);
    // The second pass's spots, which have no soap yet, are left as they are.
    for (int i = 1; i <= Dino_Treatment_5::kSpotsB; ++i) {
        EXPECT_EQ(scene->passB().foam(i)->tag(), Tag_Todo) << i;
        EXPECT_FALSE(scene->passB().drop(i)->isVisible()) << i;
    }
    h.advance(0.3);  // home, then the step end takes the bar out
    EXPECT_EQ(scene->barTimer()->percentage(), 0);
    EXPECT_EQ(scene->barTimer()->tag(), Tag_Todo);
    EXPECT_TRUE(waitForTool(6, 3));
}

TEST_F(DinoTreatment5Test, TheSprayTipStaysWideBetweenDragsAndTheBarGainsPerRub) {
    Dino_Treatment_5* scene = start();
    playUpTo(2);
    ASSERT_TRUE(waitForTool(3));
    pick(3);
    EXPECT_TRUE(loopStarted("Spray.mp3"));
    rub(3, sprayPoint(4), 10);
    EXPECT_EQ(scene->sprayDirt(4)->opacity(), 205);
    EXPECT_NEAR(scene->barTimer()->percentage(), 2.8f, 1e-3);
    EXPECT_TRUE(h.log().contains("log", "Tool3_Dirt[4]=205"));
    release();
    EXPECT_TRUE(lastStopped("Spray.mp3"));
    EXPECT_EQ(scene->hitDotSprite()->scaleX(), 3);
    EXPECT_FALSE(scene->sprayParticle()->isVisible());
}

TEST_F(DinoTreatment5Test, AToyOnAForeignPlaceFliesHomeAndTheToysMayGoInAnyOrder) {
    Open_Level_No = 5;
    Dino_Treatment_5* scene = start();
    playUpTo(9);
    ASSERT_TRUE(waitForTool(10));
    EXPECT_TRUE(thumbHome(11));
    EXPECT_TRUE(thumbHome(12));

    pick(11);
    moveTip(11, overSlot(10));
    release(fingerFor(11, overSlot(10)));
    EXPECT_FALSE(scene->useSprite(10)->isVisible());
    EXPECT_FALSE(scene->useSprite(11)->isVisible());
    h.advance(0.25);
    EXPECT_EQ(scene->thumb(11)->position(), home(11));

    h.advance(0.4);
    pick(11);
    moveTip(11, overSlot(11));
    EXPECT_TRUE(scene->useSprite(11)->isVisible());
    EXPECT_EQ(scene->thumb(11)->position(), kParking);
    release();
    // Once the place has popped, the hand shows the way for the first toy still to place.
    h.advance(0.41);
    EXPECT_LT(std::fabs(Hand_D5->hand()->position().x - home(10).x), 15);
    h.advance(0.2);
    pickAt(home(11));  // a placed toy is gone from the tray
    EXPECT_FALSE(scene->toolInHand());
    release();

    // A placed toy pops and then plays about its place, its times and distances drawn at the
    // placement: first a time, then how far to the right it goes.
    eng::Rng draws = eng::rng::shared();
    placeToy(12);
    const auto rightTime = static_cast<double>(draws.uniformInt(3, 4));
    const auto right = static_cast<float>(draws.uniformInt(50, 60));
    h.advance(rightTime - 0.2);  // the pop took 0.4 s of the 0.6 s the placing waited
    const eng::Vec2 played = scene->useSprite(12)->position() - (d5::kToys.slot(12) + eng::Vec2{right, 0});
    EXPECT_LT(std::fabs(played.x) + std::fabs(played.y), 1);  // within a frame's step
    EXPECT_EQ(h.scenes().opened("push").size(), 0u);
    pick(10);
    moveTip(10, overSlot(10));
    EXPECT_TRUE(scene->useSprite(10)->isVisible());
    EXPECT_EQ(Open_Level_No, 6);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 6);
    EXPECT_EQ(playedCount("ZR_Full_Screen.mp3"), 0);
    h.advance(2.1);
    EXPECT_EQ(playedCount("ZR_Full_Screen.mp3"), 1);
    EXPECT_EQ(D5_Coin->levelCompletePopup()->scaleX(), 1);
}

}  // namespace
