/*
 * Checks two small calculations of the desktop's loop as tables of cases. The pacer turns
 * wall-clock laps into a whole number of frame steps and carries the remainder over to the next
 * call. The mapping turns a window position into a view position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "frame_pacer.h"
#include "window_mapping.h"

namespace {

using desktop::FramePacer;
using desktop::WindowMapping;

constexpr double kFrame = 1.0 / 60.0;

struct PacingCase {
    const char* name;
    std::vector<double> laps;  // wall-clock seconds between displayed frames
    std::vector<int> steps;    // frame steps run after each
};

TEST(FramePacer, RunsWholeStepsAndNeverCatchesUpMoreThanFive) {
    // For example, 2.5 frames run 2 steps and leave 0.5, so another half frame makes 1. After a
    // stall of 60 frames only 5 run and nothing is left over, so the next half frame runs none.
    const std::vector<PacingCase> cases = {
        {"one interval is one step", {kFrame, kFrame, kFrame}, {1, 1, 1}},
        {"fast display frames gather into a step", {kFrame / 2, kFrame / 2, kFrame / 3}, {0, 1, 0}},
        {"a slow display frame runs the steps it missed", {2.5 * kFrame, kFrame / 2}, {2, 1}},
        {"a stall runs five steps and drops the rest", {1.0, kFrame / 2, kFrame / 2}, {5, 0, 1}},
        {"bad laps add nothing",
         {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), kFrame},
         {0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        // A new pacer for each case, as gathered time would otherwise leak into the next.
        FramePacer pacer(kFrame);
        std::vector<int> got;
        for (double lap : c.laps) got.push_back(pacer.advance(lap));
        EXPECT_EQ(got, c.steps) << c.name;
    }
}

TEST(FramePacer, ResetForgetsGatheredTime) {
    FramePacer pacer(kFrame);
    EXPECT_EQ(pacer.advance(0.9 * kFrame), 0);
    pacer.reset();
    // Without the reset 0.9 + 0.5 would have filled a frame.
    EXPECT_EQ(pacer.advance(0.5 * kFrame), 0);
    EXPECT_EQ(pacer.advance(0.5 * kFrame), 1);
}

TEST(FramePacer, FollowsAChangedInterval) {
    FramePacer pacer(kFrame);
    pacer.setInterval(1.0 / 30.0);
    // At 1/30 s a step needs two laps of 1/60 s.
    EXPECT_EQ(pacer.advance(kFrame), 0);
    EXPECT_EQ(pacer.advance(kFrame), 1);
    pacer.setInterval(0);  // ignored
    EXPECT_DOUBLE_EQ(pacer.interval(), 1.0 / 30.0);
}

struct MappingCase {
    const char* name;
    // The position is in window pixels, the expected result in view pixels; y grows downwards in
    // both.
    eng::Size view, window;
    eng::Vec2 at, expected;
};

// Each axis is scaled by view / window and then kept within the view: x 1024 in a window 2048 wide
// gives 1024 * 1024 / 2048 = 512, and (900, 900) in a window of half size would give (1800, 1800)
// but stops at (1024, 768). A window of no size gives the origin instead of a division by zero.
TEST(WindowMapping, StretchesEachAxisOnItsOwn) {
    const std::vector<MappingCase> cases = {
        {"window of the view's size", {1024, 768}, {1024, 768}, {700, 368}, {700, 368}},
        {"window at half size", {2048, 1536}, {1024, 768}, {512, 384}, {1024, 768}},
        {"only wider", {1024, 768}, {2048, 768}, {1024, 100}, {512, 100}},
        {"only taller", {1024, 768}, {1024, 384}, {10, 384}, {10, 768}},
        {"left of and above the window", {1024, 768}, {512, 384}, {-40, -3}, {0, 0}},
        {"past the bottom-right corner", {1024, 768}, {512, 384}, {900, 900}, {1024, 768}},
        {"a window of no size", {1024, 768}, {0, 0}, {5, 5}, {0, 0}},
    };
    for (const auto& c : cases) {
        const eng::Vec2 got = WindowMapping{c.view, c.window}.toView(c.at);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.name;
    }
}

}  // namespace
