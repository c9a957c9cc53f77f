// A float as the shortest decimal that reads back as the same float, held
// in a double: 0.4f becomes 0.4, not 0.4000000059604645, so what a dump or
// a log prints is what the code wrote.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace vantiro {

inline double shortestDecimal(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text - 1, value);
    *written.ptr = '\0';
    const double decimal = std::strtod(text, nullptr);
    return decimal == 0.0 ? 0.0 : decimal;  // no "-0"
}

// The shortest text of a double that always shows its point: 1.5, 2.0
// (a reading or a time, never a bare "2").
inline std::string shortestWithPoint(double value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    std::string out(text, error == std::errc() ? end : text);
    if (out.find_first_of(".e") == std::string::npos) out += ".0";
    return out;
}

}  // namespace vantiro
