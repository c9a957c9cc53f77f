// A small deterministic random source for the generators (SplitMix64):
// the same seed gives the same art on every machine and compiler, which the
// standard distributions do not promise.
#pragma once

#include <cstdint>

namespace vantiro::content {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    float rangef(float lo, float hi) { return static_cast<float>(range(lo, hi)); }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

// A stable pseudo-random value in [0, 1) for integer coordinates, so shapes
// that share a vertex can displace it identically.
inline double hashUnit(std::int64_t x, std::int64_t y, std::int64_t z, std::uint64_t seed) {
    Rng rng(seed ^ (static_cast<std::uint64_t>(x) * 0x8DA6B343ull) ^ (static_cast<std::uint64_t>(y) * 0xD8163841ull) ^
            (static_cast<std::uint64_t>(z) * 0xCB1AB31Full));
    rng.next();
    return rng.unit();
}

}  // namespace vantiro::content
