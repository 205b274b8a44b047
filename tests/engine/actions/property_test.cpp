/*
 * Checks the values that move, jump, scale, rotate, fade and easing actions give a node at chosen
 * frames. Two tests are table driven: a row holds a function that makes the action and the values
 * expected from it. For each row the director is reset and the fixture set up again, so no state
 * carries over between rows. At 60 frames per second a 1 s action is halfway after 30 steps.
 */
#include <cmath>

#include "action_fixture.h"

namespace eng::test {
namespace {

using PropertyTest = ActionTest;

// Rows fill this by position, so the field order matters: in {{60, 20}, 1, 1, 0, 255} the numbers
// after the point are scale x, scale y, rotation and opacity.
struct NodeState {
    Vec2 position;
    float scaleX, scaleY, rotation;
    int opacity;
};

NodeState stateOf(const Node* n) {
    return {n->position(), n->scaleX(), n->scaleY(), n->rotation(), n->opacity()};
}

// Each property action from a known start: the value halfway through and at the end.
TEST_F(PropertyTest, HalfwayAndFinalValues) {
    struct Case {
        const char* what;
        // A function rather than a ready action, so that each action is created after the reset
        // for its own row.
        FiniteTimeAction* (*make)();
        NodeState half, end;
    };
    const Case cases[] = {
        {"MoveTo",
         []() -> FiniteTimeAction* {
             return MoveTo::create(1, {110, 20});
         },
         {{60, 20}, 1, 1, 0, 255},
         {{110, 20}, 1, 1, 0, 255}},
        {"MoveBy",
         []() -> FiniteTimeAction* {
             // The offset adds to the start at (10, 20): y is 20 - 500 = -480 halfway and 20 -
             // 1000 = -980 at the end.
             return MoveBy::create(1, {0, -1000});
         },
         {{10, -480}, 1, 1, 0, 255},
         {{10, -980}, 1, 1, 0, 255}},
        {"JumpBy 1 hop",
         []() -> FiniteTimeAction* {
             // Halfway is the top of the single hop: x is 10 + 50 = 60 and y is 20 + 10 = 30.
             return JumpBy::create(1, {100, 0}, 10, 1);
         },
         {{60, 30}, 1, 1, 0, 255},
         {{110, 20}, 1, 1, 0, 255}},
        {"JumpBy 2 hops",
         []() -> FiniteTimeAction* {
             // With two hops the halfway point lies between them, so the node is back on its start
             // height.
             return JumpBy::create(1, {0, 0}, 5, 2);
         },
         {{10, 20}, 1, 1, 0, 255},
         {{10, 20}, 1, 1, 0, 255}},
        {"ScaleTo uniform",
         []() -> FiniteTimeAction* { return ScaleTo::create(1, 0); },
         {{10, 20}, 0.5f, 0.5f, 0, 255},
         {{10, 20}, 0, 0, 0, 255}},
        {"ScaleTo x y",
         []() -> FiniteTimeAction* { return ScaleTo::create(1, 0.8f, 1.0f); },
         {{10, 20}, 0.9f, 1, 0, 255},
         {{10, 20}, 0.8f, 1, 0, 255}},
        {"RotateTo 720 is two turns",
         []() -> FiniteTimeAction* { return RotateTo::create(1, 720); },
         {{10, 20}, 1, 1, 360, 255},
         {{10, 20}, 1, 1, 720, 255}},
        {"RotateTo -20",
         []() -> FiniteTimeAction* { return RotateTo::create(1, -20); },
         {{10, 20}, 1, 1, -10, 255},
         {{10, 20}, 1, 1, -20, 255}},
        {"RotateBy 90",
         []() -> FiniteTimeAction* { return RotateBy::create(1, 90); },
         {{10, 20}, 1, 1, 45, 255},
         {{10, 20}, 1, 1, 90, 255}},
        {"FadeOut rounds",
         []() -> FiniteTimeAction* { return FadeOut::create(1); },
         {{10, 20}, 1, 1, 0, 128},
         {{10, 20}, 1, 1, 0, 0}},
        {"FadeTo 100",
         []() -> FiniteTimeAction* { return FadeTo::create(1, 100); },
         {{10, 20}, 1, 1, 0, 178},
         {{10, 20}, 1, 1, 0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::instance().reset();
        // Replaces the scene and node members too, so the lines below act on a new node with
        // default scale, rotation and opacity.
        SetUp();
        node->setPosition(10, 20);
        node->runAction(c.make());
        // The steps add up: the second pair runs 30 more frames and so checks frame 60.
        for (auto [frames, want] : {std::pair{30, c.half}, std::pair{30, c.end}}) {
            step(frames);
            NodeState got = stateOf(node);
            EXPECT_NEAR(got.position.x, want.position.x, 1e-3);
            EXPECT_NEAR(got.position.y, want.position.y, 1e-3);
            EXPECT_NEAR(got.scaleX, want.scaleX, 1e-5);
            EXPECT_NEAR(got.scaleY, want.scaleY, 1e-5);
            EXPECT_NEAR(got.rotation, want.rotation, 1e-3);
            // Opacity is a whole number and compared exactly, which pins the rounding: FadeOut is
            // at 127.5 halfway and must give 128, FadeTo 100 is at 177.5 and must give 178.
            EXPECT_EQ(got.opacity, want.opacity);
        }
    }
}

// Fades work from the opacity at their start, and FadeIn after a partial fade goes back to 255.
TEST_F(PropertyTest, FadesStartFromTheCurrentOpacity) {
    node->setOpacity(55);
    node->runAction(Sequence::create(
        {FadeIn::create(1), Delay::create(0.5), FadeOut::create(0), FadeTo::create(0.5, 80)}));
    step(30);
    // Halfway from 55 to 255 is 55 + 100 = 155.
    EXPECT_EQ(node->opacity(), 155);
    step(30);
    EXPECT_EQ(node->opacity(), 255);
    step(30);
    // The delay ends at frame 90 and the zero-length fade out completes in that same step, so the
    // last fade starts from 0 and passes 40 halfway to 80.
    EXPECT_EQ(node->opacity(), 0);
    step(15);
    EXPECT_EQ(node->opacity(), 40);
    step(15);
    EXPECT_EQ(node->opacity(), 80);
}

// Zero-duration actions jump to their end in their first step ("jumps home", "fade in at once").
TEST_F(PropertyTest, ZeroDurationJumpsToTheEndInTheFirstStep) {
    // Starts from 0 so that the fade in has a change to show.
    node->setOpacity(0);
    node->runAction(Spawn::create({MoveTo::create(0, {300, 400}), FadeIn::create(0), ScaleTo::create(0, 2)}));
    step();
    EXPECT_EQ(node->position(), Vec2(300, 400));
    EXPECT_EQ(node->opacity(), 255);
    EXPECT_FLOAT_EQ(node->scale(), 2);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

// Two moves on one node: both set absolute values from their own start; the one stepped last wins.
TEST_F(PropertyTest, TheLastSteppedMoveWins) {
    node->runAction(MoveTo::create(1, {600, 0}));
    node->runAction(MoveTo::create(1, {0, 600}));
    step(30);
    // The first move alone would put x at 300 here; the second then writes its own (0, 300) over
    // it, so nothing of the first remains.
    EXPECT_NEAR(node->positionX(), 0, 1e-4);
    EXPECT_NEAR(node->positionY(), 300, 1e-3);
}

// Each curve is read off a move from x = 0 to 1000 in 1 s, so x is 1000 times the eased progress.
// Values below 0 or above 1 are part of the curves: back in stands at about -64 after a quarter,
// back out at about 1088 halfway.
TEST_F(PropertyTest, EasingCurves) {
    struct Case {
        const char* what;
        IntervalAction* (*make)(IntervalAction*);
        double at[5];  // eased progress at t = 0, 0.25, 0.5, 0.75, 1
    };
    const Case cases[] = {
        {"back in",
         [](IntervalAction* a) -> IntervalAction* { return EaseBackIn::create(a); },
         {0, -0.0641365625, -0.0876975, 0.1825903125, 1}},
        {"back out",
         [](IntervalAction* a) -> IntervalAction* { return EaseBackOut::create(a); },
         {0, 0.8174096875, 1.0876975, 1.0641365625, 1}},
        {"elastic in-out 0.3",
         [](IntervalAction* a) -> IntervalAction* { return EaseElasticInOut::create(a, 0.3); },
         {0, -0.0078125, 0.5, 1.0078125, 1}},
        {"elastic in-out 0 means 0.45",
         [](IntervalAction* a) -> IntervalAction* { return EaseElasticInOut::create(a, 0); },
         {0, 0.0119694444, 0.5, 0.9880305556, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::instance().reset();
        SetUp();
        node->runAction(c.make(MoveTo::create(1, {1000, 0})));
        // Each 15 frames are a quarter of the move, so i = 1 to 4 reads t = 0.25 to 1; the entry
        // for t = 0 is not compared.
        for (int i = 1; i <= 4; ++i) {
            step(15);
            EXPECT_NEAR(node->positionX(), 1000 * c.at[i], 2e-3) << "at t = " << i * 0.25;
        }
    }
}

}  // namespace
}  // namespace eng::test
