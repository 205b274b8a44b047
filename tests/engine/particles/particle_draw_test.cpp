/*
 * Draws particle systems into a memory framebuffer and reads single pixels to see where the
 * particles ended up. The tests share one course: write a plist, create the emitter, step time
 * until one particle lives, stop the emission, then draw and compare alpha at the expected spot
 * with alpha elsewhere.
 */
#include <gtest/gtest.h>

#include "eng/renderer.h"
#include "particle_fixture.h"

using eng::ParticlePositionType;
using eng::ParticleSystem;
using eng::Vec2;
using particles_test::ParticleTest;

namespace {

// Design space straight onto a 1024x768 target: y up becomes y down.
struct Screen {
    eng::Framebuffer fb{1024, 768};
    // Clears first, so a Screen can be drawn to again without the earlier picture showing through.
    void draw(ParticleSystem* ps) {
        fb.clear({0, 0, 0, 0});
        eng::DrawContext ctx(fb, eng::Affine{1, 0, 0, -1, 0, 768});
        ps->draw(ctx, ps->nodeToWorld());
    }
    // Row 767 - y is the pixel just above design height y: the transform sends y = 100 to 668, and
    // row 667 covers 100 to 101. Points must lie inside the target.
    int alphaAt(Vec2 design) const { return fb.color().at(int(design.x), 767 - int(design.y)).a; }
};

}  // namespace

TEST_F(ParticleTest, LiveParticlesStayInTheWorldFollowTheParentOrFollowTheEmitter) {
    // One still particle at the emitter, then the emitter moves right and its parent moves up.
    struct Case {
        ParticlePositionType type;
        Vec2 seenAt;
    };
    // The particle is born at (100, 100). Free ignores both moves, Relative takes only the
    // parent's +200 in y, and Grouped also takes the emitter's +200 in x.
    const Case cases[] = {
        {ParticlePositionType::Free, {100, 100}},
        {ParticlePositionType::Relative, {100, 300}},
        {ParticlePositionType::Grouped, {300, 300}},
    };
    auto keys = particles_test::steadyKeys(2, 2, -1);
    // Equal start and end sizes keep the dot at 24, far less than the 200 between the tested
    // points, so it cannot touch two of them.
    keys["startParticleSize"] = keys["finishParticleSize"] = "24";
    writeFile("still.plist", particles_test::plist(keys));
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        eng::Node* holder = eng::Node::create();
        layer->addChild(holder);
        ParticleSystem* ps = ParticleSystem::create("still.plist");
        ps->setPositionType(c.type);
        ps->setPosition(100, 100);
        holder->addChild(ps);
        step(frames(1.0));
        ASSERT_EQ(ps->liveCount(), 1);
        // Must come before the moves, or a new particle could appear at the new place.
        ps->stopSystem();

        ps->setPosition(300, 100);
        // Time is not stepped after the moves, so only the transforms can shift the dot.
        holder->setPosition(0, 200);
        Screen screen;
        screen.draw(ps);
        EXPECT_GT(screen.alphaAt(c.seenAt), 100);
        for (Vec2 other : {Vec2(100, 100), Vec2(100, 300), Vec2(300, 300), Vec2(300, 100)}) {
            if (other == c.seenAt) continue;
            EXPECT_EQ(screen.alphaAt(other), 0) << other.x << "," << other.y;
        }
        holder->removeFromParent();
    }
}

TEST_F(ParticleTest, AMirroredEmitterSendsItsParticlesTheOtherWay) {
    auto keys = particles_test::steadyKeys(2, 2, -1);
    keys["startParticleSize"] = keys["finishParticleSize"] = "24";
    keys["speed"] = "100";  // angle 0: to the right
    writeFile("flight.plist", particles_test::plist(keys));
    for (float scaleX : {1.0f, -1.0f}) {
        SCOPED_TRACE(scaleX);
        ParticleSystem* ps = ParticleSystem::create("flight.plist");
        ps->setPosition(500, 400);
        ps->setScale(scaleX, 1);
        layer->addChild(ps);
        step(frames(1.0));
        ps->stopSystem();
        step(frames(1.0) - 1);  // almost a second of flight: 100 units from the emitter
        ASSERT_EQ(ps->liveCount(), 1);
        Screen screen;
        screen.draw(ps);
        // At speed 100 for about a second the dot is near x = 600, or near 400 when mirrored. The
        // opposite point must stay empty.
        EXPECT_GT(screen.alphaAt({500 + 100 * scaleX, 400}), 100);
        EXPECT_EQ(screen.alphaAt({500 - 100 * scaleX, 400}), 0);
        // Invisible through its own opacity: nothing is drawn.
        ps->setOpacity(0);
        screen.draw(ps);
        EXPECT_EQ(screen.alphaAt({500 + 100 * scaleX, 400}), 0);
        ps->removeFromParent();
    }
}
