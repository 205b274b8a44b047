/*
 * Plays dinosaur 9's treatment from the waiting red eye to the level-complete popup, with taps and
 * a stepped clock. Each test calls start(), which sets the level globals before the scene is
 * created, and then reads the result from the sprites, the pushed scenes, the played sounds and
 * the store. Progress lives in the global Open_Level_No, so a test that needs another value sets
 * it before start().
 */
#include "treatment/dino_treatment_9.h"
#include "../common/play_fixture.h"
#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "eng/skeleton.h"
#include "eng/sprite.h"
#include "treatment/target_tags.h"

namespace {

// In seconds; checks are timed against it, for example 4.0 - 0.2 = 3.8 for a look just before the
// close.
constexpr double kPopupTime = 4.0;
constexpr eng::Vec2 kOffTheEye{700, 600};

// Dinosaur 9's treatment with its eye popup standing in as a stub that closes itself after a
// few seconds.
class DinoTreatment9Test : public play_test::PlayFixture {
  protected:
    void SetUp() override {
        stubOverlayScreens();
        stub("Dino_9_Popup", eng::testing::StubOptions::popping(kPopupTime));
        keepAdIntervalsAway();
    }

    Dino_Treatment_9* start() {
        which_level = 9;
        sub_which_level = 3;
        useDevice();
        scene_ = runLayerScene<Dino_Treatment_9>(Dino_Treatment_9::createScene());
        return scene_;
    }

    eng::Vec2 eye() const { return scene_->redEye()->position(); }
    // Popped scenes still count, so 1 after the popup has closed means that no second one was
    // opened.
    int pushes() { return static_cast<int>(h.scenes().opened("push").size()); }
    // Judged by the popup's sound, which must have played exactly once; a second play makes this
    // false too.
    bool levelCompleteOpened() { return playedCount("tournamentLevelUp.mp3") == 1; }

    Dino_Treatment_9* scene_ = nullptr;
};

TEST_F(DinoTreatment9Test, TheDinosaurWaitsWithItsRedEyeAndAnArrowOverIt) {
    start();
    ASSERT_NE(scene_, nullptr);
    EXPECT_EQ(scene_->dinosaur()->currentAnimation(0), "2_trtment_view_redeye");
    EXPECT_TRUE(scene_->dinosaur()->currentLoops(0));
    EXPECT_FALSE(scene_->redEye()->isVisible());
    EXPECT_FALSE(scene_->finishingSprite()->isVisible());
    h.advance(1.2);
    EXPECT_TRUE(Hand_D9->arrow()->isVisible());
    EXPECT_EQ(Hand_D9->arrow()->parent(), Hand_D9);
    h.advance(10);
    EXPECT_EQ(pushes(), 0);  // nothing happens until the eye is tapped
}

TEST_F(DinoTreatment9Test, TheEyeTapOpensThePopupAndTheEndFollowsItsClose) {
    start();
    h.advance(1.0);
    h.tap(eye());  // the eye is never drawn, but its place takes the tap
    h.step();
    EXPECT_EQ(h.scenes().opened("push"), std::vector<std::string>{"Dino_9_Popup"});
    EXPECT_EQ(playedCount("tapbutton.mp3"), 1);
    EXPECT_EQ(scene_->redEye()->tag(), Tag_Done);

    // Nothing of the end happens while the popup covers the scene.
    h.advance(kPopupTime - 0.2);
    EXPECT_EQ(h.stackDepth(), 2);
    EXPECT_FALSE(scene_->finishingSprite()->isVisible());
    // The close is the zero for the times below: the finishing sprite is still hidden at 0.9 and
    // shown at 1.1, about a second after it.
    ASSERT_TRUE(h.advanceUntil([&] { return h.stackDepth() == 1; }, 1.0));

    h.advance(0.9);
    EXPECT_FALSE(scene_->finishingSprite()->isVisible());
    EXPECT_EQ(scene_->dinosaur()->currentAnimation(0), "2_trtment_view_redeye");
    h.advance(0.2);
    EXPECT_TRUE(scene_->finishingSprite()->isVisible());
    EXPECT_EQ(scene_->dinosaur()->currentAnimation(0), "2_trtment_view_normal");
    EXPECT_FALSE(scene_->dinosaur()->currentLoops(0));
    EXPECT_EQ(scene_->dinosaur()->queuedAnimations(0), std::vector<std::string>{"3_trtment_view_happy2"});
    EXPECT_FALSE(levelCompleteOpened());

    // At 1.1 + 1.8 = 2.9 seconds after the close nothing is open or stored; by 3.1 both have
    // happened.
    h.advance(1.8);
    EXPECT_FALSE(levelCompleteOpened());
    EXPECT_EQ(h.store().flushCount(), 0);
    h.advance(0.2);
    EXPECT_TRUE(levelCompleteOpened());
    EXPECT_EQ(Open_Level_No, 2);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 2);
    EXPECT_EQ(h.store().flushCount(), 1);
    EXPECT_EQ(pushes(), 1);
}

TEST_F(DinoTreatment9Test, TouchesOffTheEyeAndTapsAfterTheFirstOpenNothing) {
    start();
    h.advance(1.0);
    h.tap(kOffTheEye);
    h.step();
    EXPECT_EQ(pushes(), 0);
    EXPECT_EQ(scene_->redEye()->tag(), Tag_Todo);
    h.tap(eye());
    // About half a second after the close, so the second tap lands on the uncovered scene before
    // the end begins.
    h.advance(kPopupTime + 0.5);
    h.tap(eye());
    h.advance(5);
    EXPECT_EQ(pushes(), 1);
    EXPECT_EQ(playedCount("tournamentLevelUp.mp3"), 1);
}

TEST_F(DinoTreatment9Test, ReplayingAnEarlierDinosaurStoresNothing) {
    // Already beyond the 2 that finishing this treatment stores, so progress must neither drop nor
    // be written.
    Open_Level_No = 12;
    start();
    h.advance(1.0);
    h.tap(eye());
    h.advance(kPopupTime + 4);
    EXPECT_TRUE(levelCompleteOpened());
    EXPECT_EQ(Open_Level_No, 12);
    EXPECT_EQ(h.store().contents().count("OpenLevelNo"), 0u);
    EXPECT_EQ(h.store().flushCount(), 0);
}

}  // namespace
