#include "TimingCurve.h"

#include <cmath>

namespace vantiro {

TimingCurve::TimingCurve(float x1, float y1, float x2, float y2) : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {}

TimingCurve TimingCurve::of(AnimationCurve curve) {
    switch (curve) {
        case AnimationCurve::easeIn: return {0.42f, 0.0f, 1.0f, 1.0f};
        case AnimationCurve::easeOut: return {0.0f, 0.0f, 0.58f, 1.0f};
        case AnimationCurve::linear: return {0.0f, 0.0f, 1.0f, 1.0f};
        case AnimationCurve::easeInOut: break;
    }
    return {0.42f, 0.0f, 0.58f, 1.0f};
}

// Bernstein form of one coordinate with end points 0 and 1.
static float bezier(float s, float p1, float p2) {
    const float u = 1.0f - s;
    return 3.0f * u * u * s * p1 + 3.0f * u * s * s * p2 + s * s * s;
}

float TimingCurve::sampleX(float s) const { return bezier(s, x1_, x2_); }
float TimingCurve::sampleY(float s) const { return bezier(s, y1_, y2_); }

float TimingCurve::slopeX(float s) const {
    const float u = 1.0f - s;
    return 3.0f * u * u * x1_ + 6.0f * u * s * (x2_ - x1_) + 3.0f * s * s * (1.0f - x2_);
}

float TimingCurve::valueAt(float t) const {
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Find the curve parameter whose x is t: Newton first, bisection when the
    // slope is too flat for Newton to be trusted. x(s) is monotonic for
    // control points inside 0..1.
    float s = t;
    for (int i = 0; i < 8; ++i) {
        const float error = sampleX(s) - t;
        if (std::fabs(error) < 1e-6f) return sampleY(s);
        const float slope = slopeX(s);
        if (std::fabs(slope) < 1e-6f) break;
        s -= error / slope;
        if (s < 0.0f || s > 1.0f) break;
    }
    float lo = 0.0f;
    float hi = 1.0f;
    s = t;
    for (int i = 0; i < 40; ++i) {
        const float x = sampleX(s);
        if (std::fabs(x - t) < 1e-6f) break;
        if (x < t) {
            lo = s;
        } else {
            hi = s;
        }
        s = 0.5f * (lo + hi);
    }
    return sampleY(s);
}

}  // namespace vantiro
