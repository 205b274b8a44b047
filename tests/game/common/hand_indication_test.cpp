/*
 * Tests the hint overlay: a moving or blinking hand, a bouncing arrow, praise and dino voices, and
 * delayed particle bursts. A hint takes its sprite from the parking spot, runs one action on it,
 * and puts it back when its rounds are over or a Hide call stops it; a count of -1 repeats until
 * then. The voices cycle through numbered files, and praise is also limited in how often it may
 * play. Timing is checked by advancing the harness clock to just before and after the expected
 * moments.
 */
#include "common/hand_indication.h"

#include <algorithm>

#include "eng/particle_system.h"
#include "eng/sprite.h"
#include "play_fixture.h"

namespace {

using play_test::PlayFixture;

// Idle sprites are moved here, far off screen, so a hint that has ended can be told by position as
// well as by opacity or visibility.
constexpr eng::Vec2 kParked{10000, 10000};

class HandIndicationTest : public PlayFixture {
  protected:
    void SetUp() override {
        eng::Layer* layer = runPlayLayer();
        hint = Hand_Indication::create();
        ASSERT_NE(hint, nullptr);
        layer->addChild(hint, 100);
        h.step();
    }

    // Keeps the order in which findAll returns the systems. The test with two bursts relies on the
    // older one coming first.
    std::vector<eng::ParticleSystem*> particles(const char* file) {
        std::vector<eng::ParticleSystem*> out;
        for (eng::Node* n : h.findAll(hint, eng::testing::Query::ofClass("ParticleSystem"))) {
            auto* p = static_cast<eng::ParticleSystem*>(n);
            if (p->sourceFile() == file) out.push_back(p);
        }
        return out;
    }

    // Praise files in the order played, with other sounds left out, so that a test can compare the
    // whole sequence.
    std::vector<std::string> praises() {
        std::vector<std::string> out;
        for (const std::string& f : played())
            if (f.rfind("Appriciation_Sound_", 0) == 0) out.push_back(f);
        return out;
    }

    Hand_Indication* hint = nullptr;
};

TEST_F(HandIndicationTest, NothingShowsUntilTheFirstHint) {
    EXPECT_EQ(hint->hand()->opacity(), 0);
    EXPECT_EQ(hint->hand()->scaleX(), 0);
    EXPECT_EQ(hint->hand()->position(), kParked);
    EXPECT_FALSE(hint->arrow()->isVisible());
    EXPECT_EQ(hint->arrow()->position(), kParked);
}

TEST_F(HandIndicationTest, OneWayMoveLoopsFromToUntilHidden) {
    const eng::Vec2 from{200, 300}, to{600, 300};
    hint->OneWayMove(from, to, 0, 0.5f, 1.0f, -1);
    EXPECT_EQ(hint->hand()->position(), from);
    EXPECT_EQ(hint->hand()->opacity(), 0);

    // The delay of 0.5 s is over, so the hand shows. It reaches `to` about 1 s later, at 1.5 s,
    // and a new round begins at 2.0 s.
    h.advance(0.55);
    EXPECT_EQ(hint->hand()->opacity(), 255);
    h.advance(1.0);
    EXPECT_NEAR(hint->hand()->positionX(), to.x, 0.01);
    h.advance(0.5);
    // One round is 1.5 s; the loop starts again from `from`.
    h.advance(0.1);
    EXPECT_LT(hint->hand()->positionX(), 300);
    EXPECT_EQ(hint->hand()->opacity(), 255);

    // A long wait shows that -1 does not run out: the hand still has an action after many rounds.
    h.advance(30);
    EXPECT_GT(hint->hand()->numberOfRunningActions(), 0);

    hint->HideHand();
    EXPECT_EQ(hint->hand()->opacity(), 0);
    EXPECT_EQ(hint->hand()->position(), kParked);
    EXPECT_EQ(hint->hand()->numberOfRunningActions(), 0);

    // Starting again after HideHand must restore opacity, position and scale. With no delay the
    // hand is visible within two frames.
    hint->OneWayMove(from, to, 0, 0, 0.6f, -1);
    h.step(2);
    EXPECT_EQ(hint->hand()->opacity(), 255);
    EXPECT_FLOAT_EQ(hint->hand()->scaleX(), 0.6f);
}

TEST_F(HandIndicationTest, FiniteHintsEndHiddenAndParked) {
    struct Case {
        const char* name;
        std::function<void()> start;
        double lasts;
        // A pointer to the getter, so one loop can check the hand for three hints and the arrow
        // for the fourth.
        eng::Sprite* (Hand_Indication::*sprite)() const;
    };
    const eng::Vec2 a{100, 100}, b{300, 100};
    // The duration is rounds times the length of one: 2 * 1.5 s, 2 * 2.0 s, 3 * 1.0 s and 3 * 0.4
    // s. The loop looks 0.1 s before and after that end.
    const Case cases[] = {
        {"OneWayMove", [&] { hint->OneWayMove(a, b, 0, 0, 1, 2); }, 3.0, &Hand_Indication::hand},
        {"TowWayMove", [&] { hint->TowWayMove(a, b, 0, 0, 1, 2); }, 4.0, &Hand_Indication::hand},
        {"Blink", [&] { hint->Blink(a, 0, 0, 1, 3); }, 3.0, &Hand_Indication::hand},
        {"Arrow1Indi", [&] { hint->Arrow1Indi(a, 0, 0.6f, 3); }, 1.2, &Hand_Indication::arrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Sprite* s = (hint->*c.sprite)();
        c.start();
        h.advance(c.lasts - 0.1);
        EXPECT_NE(s->position(), kParked);
        h.advance(0.2);
        EXPECT_EQ(s->position(), kParked);
        // The hand is hidden through its opacity and the arrow through its visible flag, so either
        // one counts.
        EXPECT_TRUE(s->opacity() == 0 || !s->isVisible());
        EXPECT_EQ(s->numberOfRunningActions(), 0);
    }
}

TEST_F(HandIndicationTest, BlinkStopsTheRunningHintAndFadesInAndOut) {
    hint->OneWayMove({100, 100}, {500, 100}, 0, 0, 1, -1);
    h.advance(0.5);
    hint->Blink({700, 200}, 30, 0, 0.8f, -1);
    // Exactly one action: the endless move has to be stopped first, or both would set the hand's
    // position.
    EXPECT_EQ(hint->hand()->numberOfRunningActions(), 1);
    EXPECT_EQ(hint->hand()->position(), (eng::Vec2{700, 200}));
    EXPECT_FLOAT_EQ(hint->hand()->rotation(), 30);
    // One blink takes a second, with full opacity halfway and zero at the end. The hand stays in
    // place because further rounds follow.
    h.advance(0.5);
    EXPECT_EQ(hint->hand()->opacity(), 255);
    h.advance(0.5);
    EXPECT_EQ(hint->hand()->opacity(), 0);
    EXPECT_EQ(hint->hand()->position(), (eng::Vec2{700, 200}));
}

TEST_F(HandIndicationTest, ArrowBouncesInPlaceAfterItsDelay) {
    const eng::Vec2 at{400, 500};
    hint->Arrow1Indi(at, 1.0f, 0.6f, -1);
    EXPECT_FLOAT_EQ(hint->arrow()->scaleX(), 0.6f);
    // The arrow is scaled and placed at once but stays invisible until its 1 s delay has passed.
    h.advance(0.9);
    EXPECT_FALSE(hint->arrow()->isVisible());
    h.advance(0.3);
    EXPECT_TRUE(hint->arrow()->isVisible());
    EXPECT_GT(hint->arrow()->positionY(), at.y);
    EXPECT_FLOAT_EQ(hint->arrow()->positionX(), at.x);
    // Bounces in place, 10 high, never drifting.
    float low = 1e9f, high = -1e9f;
    // Sample many frames and keep the extremes. If a bounce did not return to its start, the range
    // would creep beyond 500 to 510.
    for (int frame = 0; frame < 120; ++frame) {
        h.step();
        low = std::min(low, hint->arrow()->positionY());
        high = std::max(high, hint->arrow()->positionY());
    }
    EXPECT_NEAR(low, at.y, 0.5);
    EXPECT_NEAR(high, at.y + 10, 0.5);

    hint->HideArrow1();
    EXPECT_FALSE(hint->arrow()->isVisible());
    EXPECT_EQ(hint->arrow()->position(), kParked);
    EXPECT_EQ(hint->arrow()->numberOfRunningActions(), 0);
}

TEST_F(HandIndicationTest, PraiseIsPacedAndCyclesThroughNineVoices) {
    hint->Appriciation();
    h.advance(1.0);
    // Only 1 s after the first praise, so this call is dropped: no sound plays and app_cnt stays
    // at 1.
    hint->Appriciation();
    EXPECT_EQ(praises(), std::vector<std::string>{"Appriciation_Sound_1.mp3"});
    EXPECT_EQ(app_cnt, 1);

    for (int i = 0; i < 9; ++i) {
        // 1.6 s is enough of a gap for each call to count. Nine more calls play voices 2 to 9 and
        // then wrap round to 1.
        h.advance(1.6);
        hint->Appriciation();
    }
    std::vector<std::string> want;
    for (int v : {1, 2, 3, 4, 5, 6, 7, 8, 9, 1}) want.push_back(eng::format("Appriciation_Sound_%d.mp3", v));
    EXPECT_EQ(praises(), want);
    EXPECT_EQ(h.log().lines("log").back(), "cnt 1");
}

TEST_F(HandIndicationTest, DinoVoicesCycleThroughFourWithoutPacing) {
    // No time passes between the calls, yet each one plays; the fifth wraps back to file 1.
    for (int i = 0; i < 5; ++i) hint->Dino_Sfx();
    EXPECT_EQ(played(), (std::vector<std::string>{"Dino_SFX_1.mp3", "Dino_SFX_2.mp3", "Dino_SFX_3.mp3",
                                                  "Dino_SFX_4.mp3", "Dino_SFX_1.mp3"}));
    EXPECT_EQ(h.log().lines("log").front(), "dino_sfx_cnt 1");
}

TEST_F(HandIndicationTest, ParticleBurstsAfterItsDelayWithItsSounds) {
    // The last argument selects the kind: false uses toolComplete.plist, true uses
    // fullscreen_star.plist. The two kinds wait out their delays independently.
    hint->Particle({300, 300}, 2.0f, false);
    hint->Particle({512, 384}, 0.0f, true);
    ASSERT_EQ(particles("toolComplete.plist").size(), 1u);
    ASSERT_EQ(particles("fullscreen_star.plist").size(), 1u);
    eng::ParticleSystem* tool = particles("toolComplete.plist")[0];
    eng::ParticleSystem* stars = particles("fullscreen_star.plist")[0];
    EXPECT_FALSE(tool->isActive());

    h.step(2);
    EXPECT_TRUE(stars->isActive());
    EXPECT_EQ(played(), std::vector<std::string>{"ZR_Full_Screen.mp3"});

    h.advance(1.9);
    EXPECT_FALSE(tool->isActive());
    EXPECT_EQ(tool->liveCount(), 0);
    h.advance(0.2);
    EXPECT_TRUE(tool->isActive());
    // The tool burst brings a praise voice along with its own sound, while the full screen one
    // plays just its single sound.
    EXPECT_EQ(played(), (std::vector<std::string>{"ZR_Full_Screen.mp3", "tool_particle.mp3",
                                                  "Appriciation_Sound_1.mp3"}));
}

TEST_F(HandIndicationTest, ASecondBurstOfOneKindWithinTheDelayTakesOverTheFirst) {
    hint->Particle({100, 100}, 1.0f, false);
    h.advance(0.5);
    hint->Particle({900, 100}, 1.0f, false);
    h.advance(1.2);

    const auto bursts = particles("toolComplete.plist");
    ASSERT_EQ(bursts.size(), 2u);
    // Both delays still run out, at 1.0 and 1.5 s, but each restarts the newer system. That is why
    // the first stays at 0 and the second reaches 2, with the sound played twice.
    EXPECT_EQ(bursts[0]->restartCount(), 0);
    EXPECT_EQ(bursts[0]->emittedCount(), 0u);
    EXPECT_EQ(bursts[1]->restartCount(), 2);
    EXPECT_EQ(playedCount("tool_particle.mp3"), 2);
}

}  // namespace
