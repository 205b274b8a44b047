/*
 * Pins the edge cases of the 2D geometry types: rectangles include their borders, NaN hits
 * nothing, and transforms behave exactly at right angles and at zero scale. The two types meet in
 * the singular case, where a flattened transform's inverse gives NaN points that no rectangle
 * contains.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "eng/math.h"

using eng::Affine;
using eng::Rect;
using eng::Vec2;

TEST(RectTest, ContainmentAndIntersectionAreClosed) {
    // Covers x from 10 to 40 and y from 20 to 60, both ends included.
    const Rect r(10, 20, 30, 40);
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {
        {{10, 20}, true}, {{40, 60}, true}, {{25, 40}, true}, {{40.001f, 60}, false}, {{9.999f, 30}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;

    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));  // touching corners
    EXPECT_FALSE(r.intersectsRect(Rect(40.5f, 60, 5, 5)));
    // A zero-size rect at a point intersects every rect that contains the point.
    EXPECT_TRUE(Rect(15, 25, 0, 0).intersectsRect(r));
    EXPECT_TRUE(r.intersectsRect(Rect(10, 20, 0, 0)));
}

// Ordered comparisons with NaN are false, so the checks have to state the conditions for a hit; a
// negated "is outside" test would report one here.
TEST(RectTest, NaNNeverHits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Rect r(0, 0, 100, 100);
    EXPECT_FALSE(r.containsPoint({nan, nan}));
    EXPECT_FALSE(r.containsPoint({nan, 50}));
    EXPECT_FALSE(r.intersectsRect(Rect(nan, nan, 0, 0)));
}

TEST(AffineTest, RotationIsClockwiseAndExactAtRightAngles) {
    // 90 degrees clockwise on screen (y up): +x goes to -y.
    const Vec2 p = Affine::rotate(90).apply({1, 0});
    // The floating-point cosine of pi/2 is about 6e-17, not 0, so this exact comparison fails if
    // the matrix takes its right angles straight from sin and cos.
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, -1.0f);
    for (double deg : {0.0, 90.0, 180.0, 270.0, -90.0, 450.0, 720.0}) {
        const Rect box = Affine::rotate(deg).applyRect(Rect(0, 0, 20, 10));
        // Works for negative and repeated turns too: 450 leaves 90 after the division by 180, as
        // do 270 and -90, and each of these swaps width and height.
        const bool quarter = std::fmod(std::fabs(deg), 180.0) == 90.0;
        EXPECT_EQ(box.size.width, quarter ? 10.0f : 20.0f) << deg;
        EXPECT_EQ(box.size.height, quarter ? 20.0f : 10.0f) << deg;
    }
}

TEST(AffineTest, InverseAndSingular) {
    const Affine t = Affine::translate(5, 7) * Affine::rotate(30) * Affine::scale(2, -3);
    const Vec2 back = t.inverse().apply(t.apply({3, 4}));
    EXPECT_NEAR(back.x, 3, 1e-5);
    EXPECT_NEAR(back.y, 4, 1e-5);

    const Affine flat = Affine::scale(0, 1);
    EXPECT_TRUE(flat.isSingular());
    const Vec2 p = flat.inverse().apply({1, 1});
    EXPECT_TRUE(std::isnan(p.x) && std::isnan(p.y));
    EXPECT_FALSE(Rect(-1e9f, -1e9f, 2e9f, 2e9f).containsPoint(p));
}

TEST(AffineTest, ApplyRectWithNegativeAndZeroScale) {
    // x from 0 to 10 maps to 0 to -10; the box is normalised to start at -10 with a positive
    // width.
    const Rect mirrored = Affine::scale(-1, 1).applyRect(Rect(0, 0, 10, 10));
    EXPECT_EQ(mirrored, Rect(-10, 0, 10, 10));
    // The right-hand factor is applied first: the rectangle shrinks to the origin and is then
    // moved to (50, 60). The other order would leave it at (0, 0).
    const Rect collapsed = (Affine::translate(50, 60) * Affine::scale(0, 0)).applyRect(Rect(0, 0, 10, 10));
    EXPECT_EQ(collapsed, Rect(50, 60, 0, 0));
}
