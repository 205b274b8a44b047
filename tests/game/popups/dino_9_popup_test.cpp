/*
 * Plays the eye popup through its stages by touches: straight through, with a look at the sprites
 * after each stage, with a tap on empty ground before each, and at last from within the real
 * treatment scene. playStage does the touching and waits by itself for the stage's tool or chart,
 * so the stages can be called back to back in the order of kStages. Waits added after a stage let
 * movements end before the sprites are looked at. The first three tests open the popup with
 * start(), the last one takes it from the scene that the treatment opened.
 */
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "dino_9_popup_fixture.h"
#include "eng/particle_system.h"
#include "treatment/dino_treatment_9.h"
#include "treatment/target_tags.h"

namespace {

using namespace popup_test;

class Dino9PopupTest : public Dino9PopupFixture {};

TEST_F(Dino9PopupTest, TwelveStagesPlayedByTouchEndWithThePopupClosingItself) {
    start();
    ASSERT_NE(popup_, nullptr);
    EXPECT_EQ(popup_->backgroundSprite()->textureName(), "DT_Bg_1.png");
    EXPECT_EQ(popup_->frameSprite()->textureName(), "DT_9_big_dino.png");
    EXPECT_EQ(D9_Popup_Coin->parent(), popup_);
    EXPECT_EQ(Hand_Popup_D9->parent(), popup_);
    for (int stage : kStages) {
        playStage(stage);
        // A fatal failure inside playStage returns only from playStage, so the loop has to ask for
        // it and stop here.
        ASSERT_FALSE(HasFatalFailure()) << "stage " << stage;
        EXPECT_FALSE(popped()) << "stage " << stage;
    }
    // The popup has to close between 1.9 and 2.1 s after the last stage.
    h.advance(1.9);
    EXPECT_FALSE(popped());
    h.advance(0.2);
    EXPECT_TRUE(popped());
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_1");
}

TEST_F(Dino9PopupTest, EachStageLeavesWhatThePlayerSees) {
    start();
    playStage(1);
    EXPECT_EQ(popup_->useSprite(1)->position(), eng::Vec2(508.16f, 385.02f));
    h.advance(1.6);
    EXPECT_FALSE(popup_->eyePicture()->isVisible());
    EXPECT_FALSE(popup_->redPatch()->isVisible());
    EXPECT_EQ(popup_->useSprite(1)->textureName(), "DT_Use_Tool_9_1_2.png");
    for (int j = 1; j <= d9::kDirtBits; ++j) EXPECT_TRUE(popup_->dirtBit(j)->isVisible());

    playStage(2);
    h.advance(2.0);
    EXPECT_EQ(playedCount("Pluck.mp3"), d9::kDirtBits);
    for (int k = 1; k <= d9::kSmudges; ++k) EXPECT_TRUE(popup_->smudge(k)->isVisible());

    playStage(3);
    h.advance(3.5);
    EXPECT_EQ(playedCount("DT_drop.mp3"), 10);  // five drops into each eye
    for (int e = 1; e <= 2; ++e) {
        EXPECT_EQ(popup_->tearBar(e)->percentage(), 100);
        EXPECT_TRUE(popup_->fallingTear(e)->isVisible());
        EXPECT_GT(popup_->fallingTear(e)->numberOfRunningActions(), 0) << "the tears keep falling";
    }

    playStage(4);
    for (int e = 1; e <= 2; ++e) {
        EXPECT_EQ(popup_->tearBar(e)->opacity(), 0);
        EXPECT_EQ(popup_->fallingTear(e)->numberOfRunningActions(), 0);
        EXPECT_EQ(popup_->fallingTear(e)->opacity(), 0);
    }

    playStage(5);
    for (int k = 1; k <= d9::kSmudges; ++k) EXPECT_EQ(popup_->smudge(k)->opacity(), 0);
    EXPECT_EQ(popup_->useSprite(5)->textureName(), "DT_Use_Tool_9_5_1.png");

    playStage(6);
    h.advance(1.1);
    EXPECT_EQ(popup_->zoom().layer()->position(), eng::Vec2(0, 0));
    h.advance(0.6);
    EXPECT_EQ(popup_->zoom().layer()->scaleX(), 1);
    EXPECT_EQ(popup_->laserDirt(1)->scaleX(), 1);

    playStage(7);
    EXPECT_FALSE(popup_->hintRing()->isVisible());
    EXPECT_EQ(playedCount("DT_Injection.mp3"), 1);

    playStage(8);
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(popup_->laserDirt(k)->opacity(), 0);
    EXPECT_FALSE(popup_->laserParticle()->isVisible());
    EXPECT_TRUE(allStopped("DT_9_laser_sound.mp3"));
    h.advance(1.5);
    EXPECT_NE(popup_->zoom().layer()->position(), eng::Vec2(0, 0));
    // Sprite 1 is used again here with another texture, so its picture tells which phase the popup
    // is in.
    EXPECT_EQ(popup_->useSprite(1)->textureName(), "DT_Use_Tool_9_12_2.png");

    playStage(kNumberStage);
    playStage(10);
    h.advance(2.1);
    EXPECT_FALSE(popup_->eyeLens(1)->isVisible());
    EXPECT_FALSE(popup_->useSprite(10)->isVisible());
    h.advance(4.0);
    EXPECT_TRUE(popup_->eyePicture()->isVisible());
    EXPECT_FALSE(popup_->useSprite(1)->isVisible());

    playStage(11);
    // Thumb 11 now has the picture of the first tool's thumb and stands at the lid's home, from
    // where it leaves to x 1200 at the same height.
    EXPECT_EQ(popup_->thumb(11)->textureName(), "DT_Thumb_Tool_9_1.png");
    EXPECT_EQ(popup_->thumb(11)->position(), d9::kLidHome);
    h.advance(2.5);
    EXPECT_EQ(popup_->thumb(11)->position(), eng::Vec2(1200, d9::kLidHome.y));

    playStage(12);
    EXPECT_EQ(popup_->useSprite(12)->position(), d9::kTool12Target);
}

TEST_F(Dino9PopupTest, ATapOnEmptyGroundInEveryStageChangesNothing) {
    start();
    for (int stage : kStages) {
        // The number test has no tool to wait for, so its chart is waited for instead.
        if (stage == kNumberStage) {
            ASSERT_TRUE(waitForChart(popup_->numberTest()));
        } else {
            ASSERT_TRUE(waitForTool(stage)) << "tool " << stage;
        }
        // Counted after the wait, when the stage takes touches; a tap ignored before that would
        // prove nothing.
        const int taps = playedCount("tapbutton.mp3");
        tapAndStep(kEmptyGround);
        EXPECT_FALSE(popup_->toolInHand()) << "stage " << stage;
        EXPECT_EQ(playedCount("tapbutton.mp3"), taps) << "stage " << stage;
        // Two scenes, the treatment and the popup on it: the tap has closed nothing and pushed
        // nothing.
        EXPECT_EQ(h.stackDepth(), 2) << "stage " << stage;
        playStage(stage);
        ASSERT_FALSE(HasFatalFailure()) << "stage " << stage;
    }
    EXPECT_TRUE(h.advanceUntil([&] { return popped(); }, 5));
}

}  // namespace

TEST_F(Dino9PopupTest, DinosaurNineIsTreatedByTouchesAloneFromTheEyeTapToTheLevelCompletePopup) {
    useRealPopups();
    which_level = 9;
    sub_which_level = 3;
    useDevice();
    auto* treatment = runLayerScene<Dino_Treatment_9>(Dino_Treatment_9::createScene());
    ASSERT_NE(treatment, nullptr);
    h.advance(1.0);
    tapAndStep(treatment->redEye()->position());
    ASSERT_TRUE(h.advanceUntil([&] { return h.runningSceneName() == "Dino_9_Popup"; }, 1.0));
    // start() is not used here, so the fixture's pointer is set by hand. The cast has no check of
    // its own and rests on the scene name just waited for.
    popup_ = static_cast<Dino_9_Popup*>(h.runningScene()->children().front());
    for (int stage : kStages) {
        playStage(stage);
        ASSERT_FALSE(HasFatalFailure()) << "stage " << stage;
    }
    ASSERT_TRUE(h.advanceUntil([&] { return h.stackDepth() == 1; }, 5));
    EXPECT_EQ(h.runningSceneName(), "Dino_Treatment_9");
    EXPECT_FALSE(treatment->finishingSprite()->isVisible());
    h.advance(1.1);
    EXPECT_TRUE(treatment->finishingSprite()->isVisible());
    // The sound has not played when the finishing sprite appears and has played once two seconds
    // later, so the order of the two is checked as well.
    EXPECT_EQ(playedCount("tournamentLevelUp.mp3"), 0);
    h.advance(2.0);
    EXPECT_EQ(playedCount("tournamentLevelUp.mp3"), 1);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 2);
    EXPECT_EQ(h.store().flushCount(), 1);
    // Runs over the asset lines logged during the whole test, so one reported missing at any stage
    // fails here.
    for (const std::string& line : h.log().lines("asset"))
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}
