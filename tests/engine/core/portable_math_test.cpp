// Lengths and angles feed positions, rotations and pixels, which must be the same on x86-64 and
// arm64. The inputs below are ones where the C library's hypot or float atan2 give different last
// bits on the two: half of them where x86-64 is off from the portable result, half where arm64 is.
#include <gtest/gtest.h>

#include <numbers>

#include "eng/math.h"

namespace eng {
namespace {

TEST(PortableMath, HypotHasTheSameBitsOnEveryArchitecture) {
    struct Case {
        double x, y, length;
    };
    const Case cases[] = {
        {0x1.7154ecb14c54cp+3, 0x1.39ee95fd1a7b4p+4, 0x1.6c37d061ad59dp+4},
        {0x1.64427ef0af16fp+2, 0x1.2ed21f1961a05p+3, 0x1.5f53b82cc3bb2p+3},
        {0x1.06e830a8147b4p+3, 0x1.bef11f8422d18p+3, 0x1.03444e5bb18bep+4},
        {-0x1.3d26f021146f0p+4, -0x1.0d944c1c1e2b2p+5, 0x1.38c2c7b78c7eep+5},
        {3, -4, 5},
        {0, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(portableHypot(c.x, c.y), c.length) << c.x << ", " << c.y;
}

TEST(PortableMath, FloatAtan2HasTheSameBitsOnEveryArchitecture) {
    struct Case {
        float y, x, angle;
    };
    const Case cases[] = {
        {0x1.057afap-1f, 1.3f, 0x1.7f4f7ep-2f},   {0x1.ed899ap+1f, 1.3f, 0x1.3ee026p+0f},
        {-0x1.f572b2p-3f, 1.3f, -0x1.7d434cp-3f}, {-0x1.ad4c6cp+1f, 1.3f, -0x1.3375dep+0f},
        {0, -1, std::numbers::pi_v<float>},
    };
    for (const Case& c : cases) EXPECT_EQ(portableAtan2(c.y, c.x), c.angle) << c.y << ", " << c.x;
}

}  // namespace
}  // namespace eng
