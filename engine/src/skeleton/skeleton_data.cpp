/*
 * Samples keyed curves and looks parts of a skeleton up by name. A sample picks the segment around
 * the time and follows that segment's curve, relying on key times in rising order and on value,
 * curve and handle arrays that run parallel to them. Lookups scan from the front and return the
 * first match, or else -1 or nullptr.
 */
#include <algorithm>

#include "eng/skeleton_data.h"

namespace eng {

namespace {

// Point of the cubic from (t0, v0) over the handles to (t1, v1) whose time is `time`, found by
// bisection (the handles are clamped into the segment, so time grows along the curve).
double bezierValue(double t0, double v0, const float* h, double t1, double v1, double time) {
    auto at = [](double p0, double p1, double p2, double p3, double u) {
        const double w = 1 - u;
        return w * w * w * p0 + 3 * w * w * u * p1 + 3 * w * u * u * p2 + u * u * u * p3;
    };
    // h holds (time, value, time, value): the even entries find the curve parameter, the odd ones
    // give the value at it. Forty halvings narrow the parameter to 2^-40.
    double lo = 0, hi = 1;
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        if (at(t0, h[0], h[2], t1, mid) < time)
            lo = mid;
        else
            hi = mid;
    }
    return at(v0, h[1], h[3], v1, (lo + hi) / 2);
}

}  // namespace

void CurveTimeline::sample(float time, float* out) const {
    const std::size_t n = times.size();
    // out is left untouched for a timeline without keys.
    if (n == 0) return;
    const std::size_t vc = std::size_t(valueCount);
    if (time <= times.front() || n == 1) {
        std::copy_n(values.begin(), vc, out);
        return;
    }
    if (time >= times.back()) {
        std::copy_n(values.begin() + std::ptrdiff_t((n - 1) * vc), vc, out);
        return;
    }
    // upper_bound finds the first key after time, so i is the last one at or before it. With times
    // 0, 1, 1, 2 and time 1, i is 2, which keeps t1 above t0 and the division below defined. The
    // returns above ensure that key i + 1 exists.
    const std::size_t i = std::size_t(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
    const double t0 = times[i], t1 = times[i + 1];
    const float* v0 = &values[i * vc];
    const float* v1 = &values[(i + 1) * vc];
    switch (curves[i]) {
        case Curve::Stepped:
            std::copy_n(v0, vc, out);
            return;
        case Curve::Linear: {
            const double f = (time - t0) / (t1 - t0);
            for (std::size_t k = 0; k < vc; ++k) out[k] = float(v0[k] + (double(v1[k]) - v0[k]) * f);
            return;
        }
        case Curve::Bezier:
            for (std::size_t k = 0; k < vc; ++k) {
                out[k] = float(bezierValue(t0, v0[k], &bezier[(i * vc + k) * 4], t1, v1[k], time));
            }
            return;
    }
}

const Attachment* SkinData::find(int slot, std::string_view name) const {
    // The pointer goes into entries, so it lasts only until that list changes.
    for (const Entry& e : entries) {
        if (e.slot == slot && e.attachment.name == name) return &e.attachment;
    }
    return nullptr;
}

int SkeletonData::findBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return int(i);
    }
    return -1;
}

int SkeletonData::findSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) return int(i);
    }
    return -1;
}

const AnimationData* SkeletonData::findAnimation(std::string_view name) const {
    for (const AnimationData& a : animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

}  // namespace eng
