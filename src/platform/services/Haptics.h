// Haptic feedback: the selection tick that follows most actions, and the
// impact a weapon gives on reload.
#pragma once

namespace vantiro {

enum class ImpactStyle { light, medium, heavy };

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void selectionChanged() = 0;
    virtual void impactOccurred(ImpactStyle style) = 0;
};

}  // namespace vantiro
