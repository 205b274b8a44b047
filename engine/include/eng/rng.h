#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace eng {

// PCG32 (64-bit state), seeded through splitmix64. The mappings below are our own, so the same seed
// gives the same numbers on every platform and compiler.
class Rng {
public:
    explicit Rng(uint64_t seed = 1, uint64_t stream = 0) { this->seed(seed, stream); }

    void seed(uint64_t seed, uint64_t stream = 0);
    uint32_t nextU32();
    uint64_t nextU64() { return (uint64_t(nextU32()) << 32) | nextU32(); }
    // Uniform over the closed range [a, b] (a <= b), unbiased.
    int64_t uniformInt(int64_t a, int64_t b);
    // Uniform over the half-open range [a, b), 53 bits.
    double uniformReal(double a, double b);

    // Fisher-Yates from the end, with uniformInt(0, i).
    template <class It>
    void shuffle(It first, It last) {
        const auto n = std::distance(first, last);
        for (auto i = n - 1; i > 0; --i) {
            const auto j = uniformInt(0, i);
            using std::swap;
            swap(*(first + i), *(first + j));
        }
    }

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 1;
};

namespace rng {
// Process-wide streams, all derived from one master seed.
Rng& shared();      // the game's random engine
Rng& visual();      // particles only, so effects never change the game's draws
Rng& stdDefault();  // stand-in for a never-seeded standard generator

// Stand-in for the C library's srand/rand.
class Crt {
public:
    static constexpr int32_t kRandMax = 2147483647;
    int32_t rand();
    void srand(uint32_t s);
    // srand(time(nullptr)): ignored while the master seed is fixed.
    void seedFromClock();
    Rng& engine() { return rng_; }

private:
    Rng rng_;
};
Crt& crt();

// Seeds every stream from `master`. `fixed` makes seedFromClock a no-op (tests, headless runs).
void setMasterSeed(uint64_t master, bool fixed = true);
uint64_t masterSeed();
bool masterSeedFixed();
}  // namespace rng

}  // namespace eng
