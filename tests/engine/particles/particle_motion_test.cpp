/*
 * Checks how single particles move, change and get drawn, and which settings an emitter file
 * controls. The motion cases share one timing: a particle is born after one second, the system is
 * stopped, and the particle is read one second later, halfway through its two-second life.
 * Expected values therefore follow from simple formulas at t = 1 s or from the midpoint between
 * start and finish.
 */
#include <gtest/gtest.h>

#include "eng/blend.h"
#include "eng/renderer.h"
#include "eng/scene_renderer.h"
#include "particle_fixture.h"

using eng::ParticlePositionType;
using eng::ParticleSystem;
using particles_test::ParticleTest;
using particles_test::steadyKeys;

namespace {

// One particle a second, each living 2 s: the first is born after exactly one second.
std::map<std::string, std::string> oneASecond() {
    return steadyKeys(2, 2, -1);
}

}  // namespace

// At 60 frames a second, 120 particles a second make exactly two per frame. Creation alone emits
// nothing; the count moves with the first update.
TEST_F(ParticleTest, ANewSystemIsActiveAndEmitsFromItsFirstFrame) {
    ParticleSystem* ps = addSystem("busy.plist", steadyKeys(120, 1, -1));  // two a frame
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->emittedCount(), 0u);
    step();
    EXPECT_EQ(ps->emittedCount(), 2u);
}

TEST_F(ParticleTest, AHiddenSystemKeepsRunningAndDrawsNothing) {
    auto keys = steadyKeys(60, 1, -1);
    // Particles 40 units wide that stay at the emitter cover the centre pixel sampled below.
    keys["startParticleSize"] = keys["finishParticleSize"] = "40";
    ParticleSystem* ps = addSystem("hidden.plist", keys);
    ps->setPosition(512, 384);
    ps->setVisible(false);
    step(frames(0.5));
    // Half a second at 60 a second gives 30, and none has reached the end of its one-second life.
    EXPECT_EQ(ps->liveCount(), 30);
    eng::Framebuffer fb(1024, 768);
    eng::renderScene(scene, fb, {1024, 768});
    // Opaque black is the empty background, so hidden particles left no trace.
    EXPECT_EQ(fb.color().at(512, 384), (eng::Color4B{0, 0, 0, 255}));
    ps->setVisible(true);
    eng::renderScene(scene, fb, {1024, 768});
    EXPECT_GT(fb.color().at(512, 384).r, 100);
}

TEST_F(ParticleTest, EachParticleFollowsItsFileOverItsLife) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> extra;
        // Read after one second of the particle's life.
        std::function<void(const ParticleSystem::Particle&)> check;
    };
    const Case cases[] = {
        {"speed along the angle",
         {{"speed", "100"}, {"angle", "90"}},
         [](const auto& p) {
             EXPECT_NEAR(p.pos.x, 0, 1e-3);
             // A speed of 100 for one second gives 100 units. The tolerance of 2 covers one frame
             // of travel, about 1.67 units.
             EXPECT_NEAR(p.pos.y, 100, 2);
         }},
        {"gravity pulls down from rest",
         {{"gravityy", "-100"}},
         [](const auto& p) {
             EXPECT_NEAR(p.pos.y, -50, 2);  // g t^2 / 2
             EXPECT_NEAR(p.pos.x, 0, 1e-3);
         }},
        {"radial acceleration pushes away from the emitter",
         {{"speed", "10"}, {"radialAcceleration", "100"}},
         [](const auto& p) { EXPECT_NEAR(p.pos.x, 10 + 50, 3); }},
        {"tangential acceleration bends the path counter-clockwise",
         {{"speed", "50"}, {"tangentialAcceleration", "60"}},
         [](const auto& p) {
             EXPECT_GT(p.pos.y, 10);
             EXPECT_GT(p.pos.x, 0);
         }},
        {"colour runs from start to finish",
         {{"finishColorAlpha", "0"}, {"finishColorRed", "0"}},
         [](const auto& p) {
             // At age 1 s of 2 s, a run from 1 to 0 stands at 0.5. Size and spin below are read at
             // the same midpoint: 8 to 24 gives 16, and 0 to 180 gives 90.
             EXPECT_NEAR(p.color.a, 0.5, 0.02);
             EXPECT_NEAR(p.color.r, 0.5, 0.02);
             EXPECT_NEAR(p.color.g, 1, 1e-4);
         }},
        {"size runs from start to finish",
         {{"finishParticleSize", "24"}},
         [](const auto& p) { EXPECT_NEAR(p.size, 16, 0.2); }},
        {"spin runs from start to end",
         {{"rotationStart", "0"}, {"rotationEnd", "180"}},
         [](const auto& p) { EXPECT_NEAR(p.rotation, 90, 1); }},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto keys = oneASecond();
        // Extra keys replace the steady defaults of the same name, such as a finish alpha of 1
        // becoming 0.
        for (const auto& [k, v] : c.extra) keys[k] = v;
        ParticleSystem* ps = addSystem("motion" + std::to_string(i++) + ".plist", keys);
        step(frames(1.0));
        ASSERT_EQ(ps->liveCount(), 1);
        // Without the stop a second particle would be born at two seconds, and the live count of
        // one below would fail.
        ps->stopSystem();
        step(frames(1.0));
        ASSERT_EQ(ps->liveCount(), 1);
        c.check(ps->particles()[0]);
        ps->removeFromParent();
    }
}

TEST_F(ParticleTest, TheFileDecidesPositionTypeAndBlend) {
    auto keys = oneASecond();
    const ParticleSystem* plain = addSystem("plain.plist", keys);
    EXPECT_EQ(plain->positionType(), ParticlePositionType::Free);
    EXPECT_EQ(plain->blendFunc(), eng::BlendFunc::normal());

    // The same map is extended from file to file, so the grouped file further down still carries
    // these blend keys.
    keys["positionType"] = "<integer>1</integer>";
    keys["blendFuncSource"] = "<integer>770</integer>";  // source alpha, on premultiplied texels: one
    keys["blendFuncDestination"] = "<integer>1</integer>";
    const ParticleSystem* glow = addSystem("glow.plist", keys);
    EXPECT_EQ(glow->positionType(), ParticlePositionType::Relative);
    EXPECT_EQ(glow->blendFunc(), eng::BlendFunc::additive());

    keys["positionType"] = "<integer>2</integer>";
    EXPECT_EQ(addSystem("grouped.plist", keys)->positionType(), ParticlePositionType::Grouped);
}
