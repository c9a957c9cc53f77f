// The system's one source of randomness: uniform 32-bit numbers from a
// seedable Mersenne Twister. Everything random (agent wandering, model
// choice) draws from an instance the platform hands out, so a seed makes a
// whole run reproducible. Derived values are computed here from
// nextUInt32() rather than by standard distributions, whose results differ
// between library implementations.
#pragma once

#include <cstdint>
#include <random>

namespace vantiro {

class Random {
public:
    static constexpr std::uint32_t defaultSeed = 5489u;

    explicit Random(std::uint32_t seed = defaultSeed) : engine_(seed) {}
    void seed(std::uint32_t value) { engine_.seed(value); }

    std::uint32_t nextUInt32() { return static_cast<std::uint32_t>(engine_()); }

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
    std::mt19937 engine_;
};

}  // namespace vantiro
