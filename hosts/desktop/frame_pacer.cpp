#include "frame_pacer.h"

#include <cmath>

namespace desktop {

void FramePacer::setInterval(double interval) {
    if (interval > 0) interval_ = interval;
}

int FramePacer::advance(double elapsed) {
    if (elapsed > 0 && std::isfinite(elapsed)) accumulated_ += elapsed;
    // A tiny tolerance so 1/60 s measured as 0.0166666 still makes its step.
    const double slack = interval_ * 1e-6;
    int steps = 0;
    while (accumulated_ + slack >= interval_ && steps < kMaxSteps) {
        accumulated_ -= interval_;
        ++steps;
    }
    if (accumulated_ + slack >= interval_) accumulated_ = 0;
    if (accumulated_ < 0) accumulated_ = 0;
    return steps;
}

}  // namespace desktop
