/*
 * Checks the life cycle of an emitter: its rate, its duration, stopping, restarting, pausing under
 * another scene, removing itself, and repeating exactly under one seed. Tests pick a maximum, a
 * lifespan and a duration, advance a computed number of frames, and compare emitted, live and
 * active state with simple arithmetic. The emitted count runs on across restarts, while the live
 * count falls as particles reach the end of their lives.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "particle_fixture.h"

using eng::ParticleConfig;
using eng::ParticleSystem;
using particles_test::ParticleTest;
using particles_test::steadyKeys;

TEST_F(ParticleTest, EmitsMaxOverLifespanPerSecondUpToTheLimit) {
    struct Case {
        int max;
        double life, seconds;
        int expectedEmitted;
        int expectedLive;
    };
    // With 5 particles living 10 s, one comes every 2 s, which makes 15 in 30 s. Only those born
    // at 22, 24, 26, 28 and 30 s are still alive at the end, hence 5.
    const Case cases[] = {
        {100, 10, 1.0, 10, 10},                        // 10 a second
        {100, 10, 0.5, 5, 5},   {60, 1, 0.5, 30, 30},  // one a frame
        {5, 10, 30.0, 15, 5},                          // one every 2 s, each living 10 s
        {10, 0.5, 3.0, 60, 10},                        // steady state: as many live as the limit
        {0, 1, 1.0, 0, 0},                             // an empty emitter
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        ParticleSystem* ps =
            addSystem("steady" + std::to_string(i++) + ".plist", steadyKeys(c.max, c.life, -1));
        step(frames(c.seconds));
        // Expectations above 20 may be off by one, where a birth or death falls on the boundary of
        // a frame. Smaller ones must match exactly.
        EXPECT_NEAR(double(ps->emittedCount()), c.expectedEmitted, c.expectedEmitted > 20 ? 1 : 0);
        EXPECT_NEAR(ps->liveCount(), c.expectedLive, c.expectedLive > 20 ? 1 : 0);
        EXPECT_TRUE(ps->isActive());
        ps->removeFromParent();
    }
}

TEST_F(ParticleTest, FiniteDurationStopsOnTimeAndUntilStoppedNeverDoes) {
    ParticleSystem* burst = addSystem("burst.plist", steadyKeys(100, 10, 0.3));
    ParticleSystem* endless = addSystem("endless.plist", steadyKeys(100, 10, -1));
    EXPECT_FLOAT_EQ(burst->duration(), 0.3f);
    EXPECT_EQ(endless->duration(), ParticleConfig::kUntilStopped);

    // 0.3 s is 18 frames: the burst must still be active after 17 and finished after the 18th.
    step(frames(0.3) - 1);
    EXPECT_TRUE(burst->isActive());
    step(1);
    EXPECT_FALSE(burst->isActive());
    // The third particle is due at the very moment the run ends, so the frame that stops the
    // emitter must still emit it.
    EXPECT_EQ(burst->emittedCount(), 3u);  // 0.3 s at 10 a second

    step(frames(60));
    EXPECT_EQ(burst->emittedCount(), 3u);
    EXPECT_TRUE(endless->isActive());
    // At 10 a second and 10 s of life, births and deaths balance at 100.
    EXPECT_EQ(endless->liveCount(), 100);
    // Stopped systems are not removed by themselves.
    EXPECT_EQ(burst->parent(), layer);
    EXPECT_EQ(burst->liveCount(), 0);
}

TEST_F(ParticleTest, SetDurationOverridesTheFileAndAppliesToTheCurrentRun) {
    ParticleSystem* ps = addSystem("long.plist", steadyKeys(100, 10, 5));
    ps->setDuration(2.0f);
    step(frames(1.0));
    EXPECT_TRUE(ps->isActive());
    // One second has already run, which is more than 0.5. The count stays at 10 because the
    // eleventh particle would be due at 1.1 s.
    ps->setDuration(0.5f);  // already past: ends at the next update
    step(1);
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->emittedCount(), 10u);

    // Still running 20 s after the reset shows that the reset keeps the duration set here and does
    // not return to the 5 s of the file.
    ps->setDuration(ParticleConfig::kUntilStopped);
    ps->resetSystem();
    step(frames(20));
    EXPECT_TRUE(ps->isActive());
}

TEST_F(ParticleTest, CreatedStoppedEmitsNothingUntilResetAndEachResetIsAFreshBurst) {
    writeFile("toolComplete.plist", particles_test::plist(steadyKeys(50, 0.5, 0.3)));
    ParticleSystem* ps = ParticleSystem::create("toolComplete.plist");
    // Stopping before the system joins the layer means that no frame ever sees it active.
    ps->stopSystem();
    layer->addChild(ps);
    step(frames(2.0));
    EXPECT_EQ(ps->emittedCount(), 0u);
    EXPECT_EQ(ps->liveCount(), 0);
    EXPECT_EQ(ps->restartCount(), 0);

    // A restart every second, as on a button that bursts for as long as the scene lives.
    for (int burst = 1; burst <= 3; ++burst) {
        ps->resetSystem();
        EXPECT_TRUE(ps->isActive());
        step(frames(0.3));
        EXPECT_FALSE(ps->isActive());
        // 50 particles over 0.5 s are 100 a second, so each run of 0.3 s adds 30 to a total that a
        // reset does not clear.
        EXPECT_EQ(ps->emittedCount(), uint64_t(30 * burst));
        EXPECT_EQ(ps->restartCount(), burst);
        // 0.7 s is longer than the 0.5 s lifespan, so even the last particle born is gone before
        // the next burst.
        step(frames(0.7));
        EXPECT_EQ(ps->liveCount(), 0);  // every particle of the burst has finished
    }
}

TEST_F(ParticleTest, ResetWhileRunningRestartsTheClockAndKeepsLiveParticles) {
    ParticleSystem* ps = addSystem("rerun.plist", steadyKeys(100, 10, 0.5));
    step(frames(0.4));
    const int liveBefore = ps->liveCount();
    EXPECT_EQ(liveBefore, 4);
    ps->resetSystem();
    // This reaches 0.8 s in total, past the original end at 0.5 s, so only a restarted clock
    // leaves the system active. The 4 older particles live 10 s and add to the 4 new ones.
    step(frames(0.4));
    EXPECT_TRUE(ps->isActive());  // 0.4 s into a fresh 0.5 s run
    EXPECT_EQ(ps->liveCount(), 8);
    step(frames(0.1));
    EXPECT_FALSE(ps->isActive());
}

TEST_F(ParticleTest, StopLetsLiveParticlesFinishAndIsIdempotent) {
    ParticleSystem* ps = addSystem("stop.plist", steadyKeys(60, 1, -1));
    step(frames(0.5));
    ps->stopSystem();
    ps->stopSystem();
    const int live = ps->liveCount();
    EXPECT_GT(live, 0);
    step(frames(0.75));  // those of the first quarter second have lived their second
    EXPECT_GT(ps->liveCount(), 0);
    EXPECT_LT(ps->liveCount(), live);
    // Nothing had died before the stop at 0.5 s, so the live count then equals all that was
    // emitted. Equality here shows that the stop ended emission.
    EXPECT_EQ(ps->emittedCount(), uint64_t(live));
    step(frames(1.0));
    EXPECT_EQ(ps->liveCount(), 0);
}

TEST_F(ParticleTest, StandsStillWhileItsSceneIsCovered) {
    ParticleSystem* ps = addSystem("paused.plist", steadyKeys(100, 10, -1));
    step(frames(1.0));
    const uint64_t before = ps->emittedCount();
    eng::Scene* cover = eng::Scene::create();
    cover->addChild(eng::Layer::create());
    eng::Director::instance().pushScene(cover);
    step(frames(2.0));
    EXPECT_EQ(ps->emittedCount(), before);
    eng::Director::instance().popScene();
    // One particle is due every six frames, so the extra frame leaves room for the scene change
    // without bringing an eleventh.
    step(frames(1.0) + 1);
    EXPECT_EQ(ps->emittedCount(), before + 10);
}

TEST_F(ParticleTest, AutoRemoveOnlyWhenAskedAndOnlyOnceEmpty) {
    ParticleSystem* ps = addSystem("auto.plist", steadyKeys(10, 0.2, 0.1));
    // Held so that parent() can still be read after the layer has let the system go.
    eng::RefPtr<ParticleSystem> keep(ps);
    ps->setAutoRemoveOnFinish(true);
    step(frames(0.1));
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->parent(), layer);  // its particles still fly
    // The particles live 0.2 s, so half a second is enough for the last one to finish and for the
    // removal to follow.
    step(frames(0.5));
    EXPECT_EQ(ps->parent(), nullptr);

    // Stopped before it ever emitted: nothing is left to finish, so it goes at the next frame.
    ParticleSystem* idle = addSystem("idle.plist", steadyKeys(10, 0.2, -1));
    eng::RefPtr<ParticleSystem> keepIdle(idle);
    idle->setAutoRemoveOnFinish(true);
    idle->stopSystem();
    step();
    EXPECT_EQ(idle->parent(), nullptr);
}

TEST_F(ParticleTest, SameSeedSameParticlesAndTheGameStreamIsUntouched) {
    auto keys = steadyKeys(200, 2, -1);
    keys["angleVariance"] = "180";
    keys["speed"] = "50";
    keys["speedVariance"] = "30";
    keys["particleLifespanVariance"] = "0.5";
    keys["startColorVarianceRed"] = "0.5";
    keys["sourcePositionVariancex"] = "20";
    writeFile("det.plist", particles_test::plist(keys));

    auto run = [&] {
        // Seeding comes before the system is created, so both runs start from the same random
        // state.
        eng::rng::setMasterSeed(7);
        ParticleSystem* ps = ParticleSystem::create("det.plist");
        eng::RefPtr<ParticleSystem> hold(ps);
        layer->addChild(ps);
        step(frames(1.0));
        std::vector<ParticleSystem::Particle> out = ps->particles();
        ps->removeFromParent();
        // One draw from the shared stream after a second of emission shows whether the particles
        // consumed anything from it.
        return std::make_pair(out, eng::rng::shared().nextU32());
    };
    const auto [first, gameDrawA] = run();
    const auto [second, gameDrawB] = run();
    ASSERT_EQ(first.size(), second.size());
    ASSERT_GT(first.size(), 50u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared without tolerance: the runs must repeat bit for bit, not just roughly.
        EXPECT_EQ(first[i].pos, second[i].pos) << i;
        EXPECT_EQ(first[i].color, second[i].color) << i;
        EXPECT_EQ(first[i].timeToLive, second[i].timeToLive) << i;
    }
    eng::rng::setMasterSeed(7);
    // A fresh stream with the same seed gives its first value here. It can match the draw taken
    // after the run only if the particles never advanced the shared stream.
    EXPECT_EQ(gameDrawA, eng::rng::shared().nextU32());
    EXPECT_EQ(gameDrawA, gameDrawB);
}

TEST_F(ParticleTest, RadiusModeOrbitsBetweenMaxAndMinRadius) {
    auto keys = steadyKeys(1, 10, -1);
    keys["emitterType"] = "<integer>1</integer>";
    keys["maxRadius"] = "100";
    keys["minRadius"] = "0";
    keys["rotatePerSecond"] = "90";
    ParticleSystem* ps = addSystem("8.plist", keys);
    step(1);
    ASSERT_EQ(ps->liveCount(), 0);  // one a 10 s lifespan: the first comes at 10 s
    step(frames(10.0));
    ASSERT_EQ(ps->liveCount(), 1);
    // The distance from the emitter is the orbit radius, whatever the angle. It shrinks from 100
    // to 0 over 10 s, so about 100 at birth becomes about 50 after 5 s.
    const float r0 = ps->particles()[0].pos.length();
    step(frames(5.0));
    const float r1 = ps->particles()[0].pos.length();
    EXPECT_NEAR(r0, 100, 1.0);
    EXPECT_NEAR(r1, 50, 1.0);
}
