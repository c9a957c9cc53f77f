// The pacing of chrome animations: cubic Bézier timing curves from (0,0) to
// (1,1), the same family a device toolkit uses (ease-in-out 0.42/0/0.58/1,
// ease-in 0.42/0/1/1, ease-out 0/0/0.58/1, linear).
#pragma once

namespace vantiro {

enum class AnimationCurve { easeInOut, easeIn, easeOut, linear };

class TimingCurve {
public:
    TimingCurve(float x1, float y1, float x2, float y2);
    static TimingCurve of(AnimationCurve curve);

    // Progress of the value for a time fraction t in 0..1 (clamped outside).
    float valueAt(float t) const;

private:
    float sampleX(float s) const;
    float sampleY(float s) const;
    float slopeX(float s) const;

    float x1_, y1_, x2_, y2_;
};

}  // namespace vantiro
