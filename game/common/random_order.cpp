/*
 * Writes a random order of 1 to n into random_no, whose entries count from one while work_ counts
 * from zero. The order comes from two shuffle passes over work_, each with its own generator.
 */
#include <cassert>
#include <utility>

#include "app/globals.h"
#include "common/coin_panal.h"
#include "eng/log.h"
#include "eng/rng.h"

// The draw comes before the checks, so each call advances the generator; k = 0 must not reach the
// modulo.
int myrandom1(int k) {
    const int r = eng::rng::crt().rand();
    if (k == 0) return r;
    if (k == -1) return 0;
    return r % k;
}

void coin_panal::generate_random(int n) {
    assert(n >= 1 && n <= 14);
    eng::rng::crt().seedFromClock();
    for (int v = 1; v <= n; ++v) work_.push_back(static_cast<unsigned>(v));

    const int count = static_cast<int>(work_.size());
    // A standard shuffle pass with the never-seeded default generator ...
    for (int i = 0; i + 1 < count; ++i) {
        const int j = static_cast<int>(eng::rng::stdDefault().uniformInt(0, count - 1 - i));
        if (j != 0) std::swap(work_[i], work_[i + j]);
    }
    // ... then the same walk drawing from the C-style generator just seeded.
    for (int i = 0; i + 1 < count; ++i) {
        // With 6 entries and i = 4 the argument is 2, so j is 0 or 1 and i + j stays within the
        // list.
        const int j = myrandom1(count - i);
        if (j != 0) std::swap(work_[i], work_[i + j]);
    }

    for (int i = 1; i <= n; ++i) {
        random_no[i] = static_cast<int>(work_[i - 1]);
        eng::log("random_no %d", random_no[i]);
    }
}
