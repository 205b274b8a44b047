/*
 * Generates repeatable pseudo-random numbers with a PCG32 generator and keeps four process-wide
 * streams derived from one master seed. How many draws a call makes shifts everything that follows
 * on its stream, so adding or dropping a call changes later results. streams() seeds on first use,
 * and setMasterSeed restarts all four.
 */
#include "eng/rng.h"

#include <chrono>

namespace eng {

namespace {
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Rng::seed(uint64_t seed, uint64_t stream) {
    uint64_t sm = seed;
    const uint64_t init = splitmix64(sm);
    // The increment has to be odd for the generator to reach its full period. It comes from the
    // stream number, so equal seeds on different streams give different sequences.
    inc_ = (stream << 1u) | 1u;
    state_ = 0;
    nextU32();
    state_ += init;
    nextU32();
}

uint32_t Rng::nextU32() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ull + inc_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined for a 32-bit value, into a shift by 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int64_t Rng::uniformInt(int64_t a, int64_t b) {
    if (b <= a) return a;
    // Both ends count, so -2..3 gives 6. Unsigned arithmetic avoids signed overflow, and just the
    // full 64-bit span wraps to 0.
    const uint64_t range = uint64_t(b) - uint64_t(a) + 1u;
    if (range == 0) return int64_t(nextU64());  // the whole 64-bit range
    if (range > 0xFFFFFFFFull) {
        // Wide ranges: rejection on 64-bit draws.
        const uint64_t limit = (~uint64_t(0) / range) * range;
        uint64_t x;
        do { x = nextU64(); } while (x >= limit);
        return int64_t(uint64_t(a) + x % range);
    }
    if (range == 0x100000000ull) return int64_t(uint64_t(a) + nextU32());
    // Multiply-and-reject (Lemire) on 32-bit draws.
    const auto r32 = static_cast<uint32_t>(range);
    uint64_t m = uint64_t(nextU32()) * r32;
    auto low = static_cast<uint32_t>(m);
    if (low < r32) {
        // This is 2^32 mod r32, for example 4 for a range of 6. Redrawing while low is below it
        // removes the bias; the division is skipped when low is at least r32.
        const uint32_t threshold = (0u - r32) % r32;
        while (low < threshold) {
            m = uint64_t(nextU32()) * r32;
            low = static_cast<uint32_t>(m);
        }
    }
    return int64_t(uint64_t(a) + (m >> 32));
}

double Rng::uniformReal(double a, double b) {
    // Keeps 53 random bits, a double's precision, and scales them by 2^-53, so u lies in [0, 1).
    const double u = double(nextU64() >> 11) * (1.0 / 9007199254740992.0);
    return a + (b - a) * u;
}

namespace rng {

namespace {
struct Streams {
    uint64_t master = 1;
    bool fixed = true;
    Rng shared{1, 1};
    Rng visual{1, 2};
    Rng stdDefault{1, 3};
    Crt crt;
};
Streams& streams() {
    static Streams s;
    static bool seeded = false;
    if (!seeded) {
        seeded = true;
        s.shared.seed(s.master, 1);
        s.visual.seed(s.master, 2);
        s.stdDefault.seed(s.master, 3);
        s.crt.engine().seed(s.master, 4);
    }
    return s;
}
}  // namespace

Rng& shared() { return streams().shared; }
Rng& visual() { return streams().visual; }
Rng& stdDefault() { return streams().stdDefault; }
Crt& crt() { return streams().crt; }

int32_t Crt::rand() { return static_cast<int32_t>(rng_.nextU32() >> 1); }
void Crt::srand(uint32_t s) { rng_.seed(s, 4); }
void Crt::seedFromClock() {
    // Nothing happens while the master seed is fixed, which is the initial state, so runs stay
    // repeatable.
    if (masterSeedFixed()) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    srand(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));
}

void setMasterSeed(uint64_t master, bool fixed) {
    Streams& s = streams();
    s.master = master;
    s.fixed = fixed;
    // The stream numbers repeat those in streams() and Crt::srand; they must agree, or the same
    // master would give different sequences before and after a reseed.
    s.shared.seed(master, 1);
    s.visual.seed(master, 2);
    s.stdDefault.seed(master, 3);
    s.crt.engine().seed(master, 4);
}

uint64_t masterSeed() { return streams().master; }
bool masterSeedFixed() { return streams().fixed; }

}  // namespace rng
}  // namespace eng
