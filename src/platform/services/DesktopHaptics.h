// Haptics on a desktop: there is nothing in the hand to vibrate, so each
// haptic becomes a short cue the renderer draws as a small pulse, and a call
// to the rumble hook, which the front end connects to a gamepad if one is
// plugged in. Time comes from update(now); a haptic is stamped with the time
// of the latest update.
#pragma once

#include "platform/services/Haptics.h"

#include <functional>
#include <optional>

namespace vantiro {

enum class HapticKind { selection, lightImpact, mediumImpact, heavyImpact };

struct HapticCue {
    HapticKind kind = HapticKind::selection;
    double startedAt = 0.0;
    float strength = 0.0f;     // 0..1
    double seconds = 0.0;      // how long the pulse lasts
};

// How strong and long each kind feels; the rumble and the drawn pulse agree.
HapticCue hapticCueFor(HapticKind kind, double startedAt);

class DesktopHaptics final : public Haptics {
public:
    using RumbleHook = std::function<void(float strength, double seconds)>;

    void selectionChanged() override;
    void impactOccurred(ImpactStyle style) override;

    void update(double now) { now_ = now; }
    void setRumbleHook(RumbleHook hook) { rumble_ = std::move(hook); }

    // The newest haptic while its pulse lasts (at the latest update's time).
    std::optional<HapticCue> activeCue() const;

private:
    void fire(HapticKind kind);

    double now_ = 0.0;
    std::optional<HapticCue> cue_;
    RumbleHook rumble_;
};

}  // namespace vantiro
