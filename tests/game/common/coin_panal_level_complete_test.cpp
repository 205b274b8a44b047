/*
 * Tests the level complete popup and the random order the overlay draws. NextCall opens the popup,
 * which plays out on a timeline: the panel scales in, its particles start, the Next button grows,
 * and a burst repeats on that button. Tapping Next raises sub_which_level and replaces the scene.
 * generate_random writes its order into the global array random_no, which overlays share.
 */
#include <algorithm>

#include "eng/particle_system.h"
#include "eng/sprite.h"
#include "overlay_fixture.h"

namespace {

using namespace play_test;

class LevelCompleteTest : public OverlayFixture {
  protected:
    // The burst hangs below the Next button, so searching from there keeps the panel's own effects
    // out.
    eng::ParticleSystem* burst() {
        return static_cast<eng::ParticleSystem*>(
            h.find(overlay->popupNextButton(), eng::testing::Query::ofClass("ParticleSystem")));
    }
};

TEST_F(LevelCompleteTest, OpensOverTheSceneAndHidesTheTopBar) {
    overlay->NextCall();
    EXPECT_FALSE(overlay->levelButton()->isVisible());
    EXPECT_FALSE(overlay->moreButton()->isVisible());
    EXPECT_FALSE(overlay->iconAdFrame()->isVisible());
    EXPECT_EQ(hostCalls("rectangleBannerHide"), 1);
    EXPECT_EQ(hostCalls("bannerAdTop") + hostCalls("hideBanner"), 0) << "the top banner stays as it is";
    EXPECT_EQ(playedCount("tournamentLevelUp.mp3"), 1);
    const auto* panel =
        static_cast<eng::Sprite*>(h.find(overlay, eng::testing::Query().matching([](const eng::Node* n) {
            auto* s = dynamic_cast<const eng::Sprite*>(n);
            return s && s->textureName().rfind("lv_panel_use_", 0) == 0;
        })));
    ASSERT_NE(panel, nullptr);
    const std::string look = panel->textureName();
    EXPECT_TRUE(look == "lv_panel_use_1.png" || look == "lv_panel_use_2.png" || look == "lv_panel_use_3.png");

    h.advance(0.7);
    EXPECT_EQ(overlay->levelCompletePopup()->position(), (eng::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(overlay->levelCompletePopup()->scaleX(), 1.0f);
}

// The popup's Next works only between growing in and its first accepted tap. At 0.8 s the button
// still has scale 0, and the blocker keeps the tap on the Level button from getting through.
TEST_F(LevelCompleteTest, NextActsOnceAfterItHasGrown) {
    sub_which_level = 3;
    overlay->NextCall();
    h.advance(0.8);
    h.tap(kPopupNext);    // still at scale 0
    h.tap(kLevelButton);  // under the blocker
    h.advance(0.5);
    EXPECT_EQ(replaces(), 0);
    EXPECT_EQ(pushes(), 0);

    // Two taps in one frame: only the first touch event counts.
    h.touchDown(kPopupNext);
    h.touchUp(kPopupNext);
    h.touchDown(kPopupNext);
    h.touchUp(kPopupNext);
    h.step();
    EXPECT_EQ(h.scenes().opened("replace"), std::vector<std::string>{"Loading_AD"});
    EXPECT_EQ(sub_which_level, 4);
    EXPECT_EQ(playedCount("toolPickUp.mp3"), 1);
}

TEST_F(LevelCompleteTest, BurstOnNextRepeatsEverySecondFromOneAndAHalf) {
    overlay->NextCall();
    const double marks[] = {1.45, 1.55, 2.55, 3.55};
    const int want[] = {0, 1, 2, 3};
    double at = 0;
    for (int i = 0; i < 4; ++i) {
        // Advance by the difference, since the marks are times since opening: 1.45, then 0.1, 1.0
        // and 1.0 s. The samples lie just around the bursts at 1.5, 2.5 and 3.5 s.
        h.advance(marks[i] - at);
        at = marks[i];
        EXPECT_EQ(burst()->restartCount(), want[i]) << "at " << at;
    }
}

TEST_F(LevelCompleteTest, ParticlesStartWhenThePanelHasScaledIn) {
    overlay->NextCall();
    std::vector<eng::ParticleSystem*> effects;
    for (eng::Node* n : h.findAll(overlay, eng::testing::Query::ofClass("ParticleSystem"))) {
        auto* p = static_cast<eng::ParticleSystem*>(n);
        const std::string& f = p->sourceFile();
        // Selecting by file leaves out the burst on Next, which starts later than these five
        // effects.
        if (f == "NV_finish1.plist" || f == "FireworksPopup1.plist" || f == "LevelComplateTextPartical.plist")
            effects.push_back(p);
    }
    ASSERT_EQ(effects.size(), 5u);
    // The start lies between 0.75 and 0.85 s, so no effect may have run at the first sample and
    // each must have run once at the second.
    h.advance(0.75);
    for (auto* p : effects) EXPECT_EQ(p->restartCount(), 0) << p->sourceFile();
    h.advance(0.1);
    for (auto* p : effects) EXPECT_EQ(p->restartCount(), 1) << p->sourceFile();
}

TEST_F(LevelCompleteTest, RandomOrderIsAPermutationLoggedInIndexOrder) {
    // Marker values on both sides of the range: generate_random(6) may write indexes 1 to 6 but
    // must leave 0 and 7 alone.
    random_no[0] = 77;
    random_no[7] = 55;
    overlay->generate_random(6);
    std::vector<int> order(random_no + 1, random_no + 7);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(random_no[0], 77);
    EXPECT_EQ(random_no[7], 55);

    std::vector<std::string> logged;
    // The log holds other lines too, so keep those with the prefix. Their order must match the
    // array from index 1 to 6.
    for (const std::string& line : h.log().lines("log"))
        if (line.rfind("random_no ", 0) == 0) logged.push_back(line);
    ASSERT_EQ(logged.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(logged[i], eng::format("random_no %d", order[i]));
}

TEST_F(LevelCompleteTest, TwoOverlaysInARowDrawDifferentOrders) {
    overlay->generate_random(6);
    // Copied now, because the second overlay overwrites the same global array.
    const std::vector<int> first(random_no + 1, random_no + 7);
    coin_panal* other = coin_panal::create();
    layer->addChild(other, 200);
    other->generate_random(6);
    const std::vector<int> second(random_no + 1, random_no + 7);
    EXPECT_NE(first, second);
}

// For an argument n above 1 the result is a valid index from 0 to n - 1; 1 and -1 give 0. For 0
// the test asks just for a result that is not negative.
TEST(MyRandom, IndexFunctionOfTheSecondPass) {
    EXPECT_EQ(myrandom1(-1), 0);
    EXPECT_EQ(myrandom1(1), 0);
    for (int i = 0; i < 100; ++i) {
        const int r = myrandom1(5);
        EXPECT_TRUE(r >= 0 && r < 5) << r;
    }
    EXPECT_GE(myrandom1(0), 0);
}

}  // namespace
