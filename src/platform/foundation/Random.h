// The system's one source of randomness: uniform 32-bit numbers from a
// seedable PCG32 generator (O'Neill's permuted congruential generator,
// XSH-RR output on a 64-bit LCG). It replaced a Mersenne Twister because
// scenes with many live nodes draw often: PCG32 is a multiply, an add and a
// rotate per number, with 16 bytes of state instead of 2.5 KB, and its
// statistical quality is at least as good. Everything random (agent
// wandering, model choice) draws from an instance the platform hands out,
// so a seed makes a whole run reproducible. Derived values are computed
// here from nextUInt32() rather than by standard distributions, whose
// results differ between library implementations.
#pragma once

#include <cstdint>

namespace vantiro {

class Random {
public:
    static constexpr std::uint32_t defaultSeed = 5489u;

    explicit Random(std::uint32_t seed = defaultSeed) { this->seed(seed); }

    // The reference seeding (pcg32_srandom_r) on one fixed stream, so a seed
    // gives the same numbers as the published PCG32 with that stream.
    void seed(std::uint32_t value) {
        state_ = 0u;
        nextUInt32();
        state_ += value;
        nextUInt32();
    }

    std::uint32_t nextUInt32() {
        const std::uint64_t old = state_;
        state_ = old * multiplier + increment;
        const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<std::uint32_t>(old >> 59u);
        return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
    }

    // In [lo, hi) for lo < hi (lo itself when they are equal); one draw.
    double uniform(double lo, double hi) { return lo + (hi - lo) * (nextUInt32() / 4294967296.0); }

    // list[nextUInt32() % list.size()]; nullptr for an empty list, which
    // draws no number.
    template <typename List>
    auto randomElement(const List& list) -> decltype(&list[0]) {
        if (list.size() == 0) return nullptr;
        return &list[nextUInt32() % list.size()];
    }

private:
    static constexpr std::uint64_t multiplier = 6364136223846793005ull;
    // Stream 54 of the reference generator: (54 << 1) | 1.
    static constexpr std::uint64_t increment = (54ull << 1u) | 1u;

    std::uint64_t state_ = 0u;
};

}  // namespace vantiro
