/*
 * Checks what the eye popup does with touches that come too early, too late, twice, beside the
 * target or are cancelled. Each test opens the popup with start(), which has to come first because
 * the helpers work on `popup_`, then plays up to the stage in question and waits for its tool or
 * chart. Whether a touch was taken is often read from the count of played sounds, compared before
 * and after it. Two of the suites run one test over a list of values, a blackout or a seed.
 */
#include "common/hand_indication.h"
#include "dino_9_popup_fixture.h"
#include "eng/particle_system.h"
#include "treatment/target_tags.h"

namespace {

using namespace popup_test;
using play_test::kLevelButton;

class Dino9PopupInputTest : public Dino9PopupFixture {
  protected:
    // Counts how often the pause view was pushed, each match adding 1. A level button or back key
    // that got through shows up here.
    int pauses() {
        int n = 0;
        for (const std::string& name : h.scenes().opened("push")) n += name == "Exit_PopUp_Ad_View";
        return n;
    }
};

// A hit that switches the whole game's input off for a while, and how long.
struct Blackout {
    // Serves both as the stage to play up to and as the number of the tool to use, so it has to be
    // a stage with a tool of its number.
    int stage;
    // Must be more than 0.4, since the wait before the second dead tap is this less 0.4 s.
    double seconds;
};

class Dino9PopupBlackout : public Dino9PopupInputTest, public ::testing::WithParamInterface<Blackout> {};

TEST_P(Dino9PopupBlackout, NoTouchNorKeyActsAnywhereUntilInputComesBack) {
    const Blackout b = GetParam();
    start();
    playUpTo(b.stage);
    ASSERT_TRUE(waitForTool(b.stage));
    pick(b.stage);
    moveTip(b.stage, b.stage == 3 ? d9::kEyeSpots[1] : kOnTheTray);
    EXPECT_FALSE(h.inputEnabled());
    h.advance(0.1);
    tapAndStep(kLevelButton);
    h.back();
    // With 3.0 this waits 2.6 s, so the second tap falls about 2.7 s after the hit, just inside
    // the blackout. The next wait goes past its end before the count is read, so a touch kept back
    // and delivered late would show too.
    h.advance(b.seconds - 0.4);
    tapAndStep(kLevelButton);
    h.advance(1.0);
    EXPECT_EQ(pauses(), 0);
    EXPECT_TRUE(h.inputEnabled());
    tapAndStep(kLevelButton);
    EXPECT_TRUE(h.advanceUntil([&] { return pauses() == 1; }, 2.0)) << "the level button works again";
}

INSTANTIATE_TEST_SUITE_P(Dino9Popup, Dino9PopupBlackout,
                         ::testing::Values(Blackout{3, 3.0}, Blackout{11, 2.0}),
                         [](const auto& info) { return "Stage" + std::to_string(info.param.stage); });

TEST_F(Dino9PopupInputTest, TheSecondEyeGetsItsDropsOnceInputIsBack) {
    start();
    playUpTo(3);
    ASSERT_TRUE(waitForTool(3));
    use(3, d9::kEyeSpots[1]);
    // 2.9 s is just short of the three seconds without input; the further 0.4 s below goes past
    // them.
    h.advance(2.9);
    use(3, d9::kEyeSpots[2]);  // still dead
    EXPECT_EQ(popup_->eyeSpot(2)->tag(), Tag_Todo);
    h.advance(0.4);
    EXPECT_EQ(popup_->useSprite(3)->position(), d9::kBottleSpot);
    use(3, d9::kEyeSpots[2]);
    EXPECT_EQ(popup_->eyeSpot(2)->tag(), Tag_Done);
    EXPECT_TRUE(waitForTool(4));
}

TEST_F(Dino9PopupInputTest, TheNumberTestAsksOneOrTwoThenThreeAndTakesEachAnswerOnce) {
    start();
    playUpTo(kNumberStage);
    ASSERT_TRUE(waitForChart(popup_->numberTest()));
    const int first = popup_->numberAnswer();
    ASSERT_TRUE(first == 1 || first == 2) << first;
    EXPECT_EQ(popup_->numberTest().face()->textureName(),
              "DT_9_Nummber_panal_" + std::to_string(first) + ".png");

    // 3 - first is the other of the two numbers: 2 when 1 is asked and 1 when 2 is.
    tapAndStep(d9::kNumberHomes[static_cast<std::size_t>(3 - first)]);  // wrong
    EXPECT_EQ(playedCount("L2_No_Sound.mp3"), 1);
    EXPECT_EQ(popup_->numberAnswer(), first);
    h.advance(0.6);
    tapAndStep(d9::kNumberHomes[static_cast<std::size_t>(first)]);
    // Read after the right answer's tap, so this count includes it and the repeated answer must
    // add nothing.
    const int taps = playedCount("tapbutton.mp3");
    h.advance(0.6);
    tapAndStep(d9::kNumberHomes[static_cast<std::size_t>(first)]);  // the same right answer again
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps);
    h.advance(0.5);
    EXPECT_EQ(popup_->numberAnswer(), 3);
    EXPECT_EQ(popup_->numberTest().face()->textureName(), "DT_9_Nummber_panal_3.png");
    EXPECT_EQ(popup_->numberTest().chart()->position(), eng::Vec2(181.16f, 355.33f)) << "still asking";

    const int entries = playedCount("Entry_SFX.mp3");
    tapAndStep(d9::kNumberHomes[3]);
    for (int i = 0; i < 2; ++i) {
        h.advance(0.6);
        tapAndStep(d9::kNumberHomes[3]);
    }
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps + 1);
    ASSERT_TRUE(waitForTool(10));
    // Leaves time for a second entry of the tray, which would push the count below past 5.
    h.advance(10);
    // The chart and its three thumbs leave, and the tray comes in once with tool 10.
    EXPECT_EQ(playedCount("Entry_SFX.mp3") - entries, 5);
    EXPECT_EQ(popup_->thumb(10)->position(), popup_->home(10));
}

class Dino9PopupSeeds : public Dino9PopupFixture, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(Dino9PopupSeeds, TheFirstNumberQuestionIsOneOrTwo) {
    // The seed goes in before the popup opens, so that it covers the draw of the question.
    h.seed(GetParam());
    start();
    playUpTo(kNumberStage);
    ASSERT_TRUE(waitForChart(popup_->numberTest()));
    EXPECT_TRUE(popup_->numberAnswer() == 1 || popup_->numberAnswer() == 2) << popup_->numberAnswer();
}

INSTANTIATE_TEST_SUITE_P(Dino9Popup, Dino9PopupSeeds, ::testing::Values(2u, 3u, 4u, 5u, 6u));

TEST_F(Dino9PopupInputTest, TheLensTestEndsAtTheSecondTapOnLensFour) {
    start();
    playUpTo(10);
    ASSERT_TRUE(waitForTool(10));
    use(10, d9::kEyeSpots[2]);
    EXPECT_EQ(popup_->useSprite(10)->position(), d9::kTool10Target) << "placed at its point whichever eye";
    ASSERT_TRUE(waitForChart(popup_->lensTest()));
    EXPECT_EQ(popup_->lensTest().face()->textureName(), "DT_9_Abcd_1.png");

    struct Tap {
        int lens;
        int eye;  // the eye lens that shows it
    };
    // Lens 4 ends the turn of an eye: 2 and 4 go to the first eye, 1, 3 and 4 to the second. The
    // wrong ones are 2, 1 and 3, hence three sounds.
    for (const Tap t : {Tap{2, 1}, Tap{4, 1}, Tap{1, 2}, Tap{3, 2}, Tap{4, 2}}) {
        tapAndStep(d9::kLensHomes[static_cast<std::size_t>(t.lens)]);
        eng::Sprite* lens = popup_->eyeLens(t.eye);
        EXPECT_TRUE(lens->isVisible());
        EXPECT_EQ(lens->textureName(), "DT_9_Use_Lence_" + std::to_string(t.lens) + ".png") << t.lens;
        EXPECT_EQ(popup_->lensTest().face()->textureName(), "DT_9_Abcd_" + std::to_string(t.lens) + ".png");
        h.advance(0.6);
    }
    EXPECT_EQ(playedCount("L2_No_Sound.mp3"), 3);
    EXPECT_FALSE(popup_->lensTest().isOpen());
    const int taps = playedCount("tapbutton.mp3");
    tapAndStep(d9::kLensHomes[1]);
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps);
    EXPECT_EQ(popup_->eyeLens(2)->textureName(), "DT_9_Use_Lence_4.png");
    h.advance(2.0);
    EXPECT_EQ(popup_->lensTest().chart()->position(), eng::Vec2(-500, 355.33f));
    EXPECT_FALSE(popup_->eyeLens(1)->isVisible());
    EXPECT_TRUE(waitForTool(11));
}

TEST_F(Dino9PopupInputTest, TheTweezersArePickedAgainWhileAPluckStillRuns) {
    start();
    playUpTo(2);
    ASSERT_TRUE(waitForTool(2));
    use(2, d9::kDirtBitSpots[1]);
    h.advance(0.6);
    // Makes sure the pluck is still running, without which the pick below would prove nothing.
    ASSERT_GT(popup_->useSprite(2)->numberOfRunningActions(), 0);
    pick(2);
    EXPECT_TRUE(popup_->toolInHand());
    moveTip(2, d9::kDirtBitSpots[2]);
    release();
    EXPECT_EQ(popup_->dirtBit(2)->tag(), Tag_Done);
    for (int j = 3; j <= d9::kDirtBits; ++j) {
        h.advance(0.6);
        use(2, d9::kDirtBitSpots[static_cast<std::size_t>(j)]);
    }
    EXPECT_TRUE(waitForTool(3));
}

TEST_F(Dino9PopupInputTest, AToolWhoseStepIsDoneIsNotPickedWhileItsThumbStillShows) {
    start();
    playUpTo(1);
    ASSERT_TRUE(waitForTool(1));
    use(1, {522, 481});
    h.advance(0.6);
    ASSERT_TRUE(popup_->thumb(1)->isVisible());
    pick(1);
    EXPECT_FALSE(popup_->toolInHand());
    release();
    EXPECT_EQ(popup_->useSprite(1)->position(), eng::Vec2(508.16f, 385.02f)) << "the lid stays on the eye";

    // Starts from stage 2, because stage 1 was played by hand above and its tool is no longer
    // picked.
    playUpTo(8, 2);
    playStage(8);
    h.advance(0.3);
    pick(8);
    EXPECT_FALSE(popup_->toolInHand());
    release();
    h.advance(1.5);
    EXPECT_EQ(popup_->progressFrame()->position(), eng::Vec2(-300, 393.288f));
    EXPECT_EQ(popup_->hitDotSprite()->scaleX(), 1);
}

TEST_F(Dino9PopupInputTest, ACancelledTouchPutsTheLaserDownAndTheNextPickGoesOn) {
    start();
    playUpTo(8);
    ASSERT_TRUE(waitForTool(8));
    pick(8);
    rub(8, d9::kLaserDirtSpots[1], 10);
    h.touchCancel(fingerFor(8, d9::kLaserDirtSpots[1]));
    h.step();
    EXPECT_FALSE(popup_->toolInHand());
    EXPECT_TRUE(allStopped("DT_9_laser_sound.mp3"));
    EXPECT_FALSE(popup_->laserParticle()->isVisible());
    // Ten moves at 5 each take the dirt from 255 to 205, and each fills one hundredth of the bar.
    EXPECT_EQ(popup_->laserDirt(1)->opacity(), 205);
    h.advance(0.6);
    pick(8);
    EXPECT_TRUE(popup_->toolInHand());
    EXPECT_TRUE(popup_->laserParticle()->isVisible());
    EXPECT_EQ(popup_->barTimer()->percentage(), 10) << "the bar keeps what the first drag filled";
    // The ten moves before the cancel still count: 40 more make fifty here, and fifty on the other
    // spot fill the hundred.
    rub(8, d9::kLaserDirtSpots[1], 40);
    rub(8, d9::kLaserDirtSpots[2], 50);
    release();
    EXPECT_EQ(popup_->laserDirt(1)->opacity(), 0);
    EXPECT_EQ(popup_->laserDirt(2)->opacity(), 0);
    EXPECT_TRUE(waitForChart(popup_->numberTest()));
}

}  // namespace

TEST_F(Dino9PopupInputTest, TheEyeTapOpensTheCloseUpOnceAndOnlyAfterToolSixIsOn) {
    start();
    playUpTo(6);
    ASSERT_TRUE(waitForTool(6));
    tapAndStep(kEyeTapPoint);  // tool 6 is not on yet
    h.advance(1.5);
    EXPECT_NE(popup_->zoom().layer()->position(), eng::Vec2(0, 0));
    use(6, d9::kEyeSpots[2]);
    h.advance(0.5);
    const int taps = playedCount("tapbutton.mp3");
    tapAndStep({370, 443});  // beside the eye
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps);
    tapAndStep(kEyeTapPoint);
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps + 1);
    h.advance(0.3);
    // 0.3 s after the first tap the close-up is still on its way, and a second tap must not count.
    tapAndStep(kEyeTapPoint);
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps + 1);
    h.advance(1.0);
    EXPECT_EQ(popup_->zoom().layer()->position(), eng::Vec2(0, 0));
    EXPECT_TRUE(waitForTool(7));
}

TEST_F(Dino9PopupInputTest, TheTowelsRubSoundStartsOncePerClipAndStopsWhenTheFingerLifts) {
    start();
    playUpTo(4);
    ASSERT_TRUE(waitForTool(4));
    pick(4);
    rub(4, d9::kTearBarSpots[1], 30);  // half a second of moves
    EXPECT_EQ(playedCount("L3_towel_rub.mp3"), 1);
    release();
    EXPECT_TRUE(allStopped("L3_towel_rub.mp3"));
    EXPECT_EQ(popup_->tearBar(1)->opacity(), 255 - 30 * 5);
    h.advance(0.6);
    pick(4);
    // Thirty moves left 255 - 150 = 105 and twenty more take off 100; the tear bar ends at 0 all
    // the same, since the fiftieth move clears the last 5. One of the two tear bars done is half
    // the progress.
    rub(4, d9::kTearBarSpots[1], 20);
    EXPECT_EQ(popup_->tearBar(1)->opacity(), 0);
    EXPECT_EQ(popup_->barTimer()->percentage(), 50);
}
