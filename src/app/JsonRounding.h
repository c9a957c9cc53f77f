// Floats from the scene and the tracker (0.1f is 0.10000000149 as a double)
// are rounded for the dump, so a script can compare them with what it wrote.
#pragma once

#include "platform/foundation/Math.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace vantiro {

inline constexpr int kDumpDecimals = 4;

inline double rounded(double value, int decimals = kDumpDecimals) {
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(value * scale) / scale;
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

inline nlohmann::json roundedVector(const Vector3& v) {
    return nlohmann::json::array({rounded(v.x), rounded(v.y), rounded(v.z)});
}

}  // namespace vantiro
