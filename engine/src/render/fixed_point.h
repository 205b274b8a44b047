#pragma once

#include <cstdint>

namespace eng::raster {

// Integer division rounding towards minus infinity / plus infinity; b > 0.
inline int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}
inline int64_t ceilDiv(int64_t a, int64_t b) {
    return -floorDiv(-a, b);
}

}  // namespace eng::raster
