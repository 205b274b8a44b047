/*
 * Holds the fixed course of each water lane and draws the heights at which the lanes start.
 */
#include "excavation/water_lane_table.h"

#include "eng/log.h"
#include "eng/rng.h"

namespace {

// Lanes 1 to 3 float to the left, lanes 4 to 6 to the right.
constexpr WaterLane kLanes[kWaterLanes] = {
    {1100, 50, 100, -100},  {1200, 170, 200, -100}, {1300, 260, 310, -100},
    {-100, 110, 140, 1150}, {-200, 210, 240, 1150}, {-300, 330, 360, 1150},
};

}  // namespace

const WaterLane& waterLane(int lane) {
    if (lane < 1 || lane > kWaterLanes) {
        // A bad number is logged and answered with lane 1, so the returned reference is valid for
        // every input.
        eng::log("no water lane %d", lane);
        return kLanes[0];
    }
    return kLanes[lane - 1];
}

std::array<eng::Vec2, kWaterLanes> drawLaneStarts(eng::Rng& rng) {
    std::array<eng::Vec2, kWaterLanes> starts{};
    for (int i = 0; i < kWaterLanes; ++i) {
        const WaterLane& lane = kLanes[i];
        // One draw per lane, in lane order.
        starts[i] = {lane.startX, static_cast<float>(rng.uniformInt(lane.lowestY, lane.highestY))};
    }
    return starts;
}
