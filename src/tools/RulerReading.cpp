#include "tools/RulerReading.h"

#include "platform/foundation/ShortestFloat.h"

#include <cmath>

namespace vantiro {

namespace {

constexpr double kMetresPerCentimetre = 0.01;
constexpr double kMetresPerInch = 0.0254;  // the international inch

// Nearest whole number, halves away from zero (std::round does exactly that).
double roundedTo(double value, double steps) { return std::round(value * steps) / steps; }

}  // namespace

std::string formatRulerReading(const Vector3& p, const Vector3& q, bool centimeterMode) {
    // The length in single precision, as the points are stored.
    const Vector3 d = p - q;
    const float metres = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const double millimetreRounded = roundedTo(static_cast<double>(metres), 1000.0);
    const double value = millimetreRounded / (centimeterMode ? kMetresPerCentimetre : kMetresPerInch);
    return shortestWithPoint(roundedTo(value, 100.0)) + (centimeterMode ? " CM" : " IN");
}

}  // namespace vantiro
