/*
 * Turns each haptic into a timed cue and, if a hook is set, a rumble of the same strength and
 * length. fire() stamps the cue with the clock that update() sets, and activeCue() measures
 * against that clock.
 */
#include "platform/services/DesktopHaptics.h"

namespace vantiro {

HapticCue hapticCueFor(HapticKind kind, double startedAt) {
    switch (kind) {
        case HapticKind::selection: return {kind, startedAt, 0.25f, 0.04};
        case HapticKind::lightImpact: return {kind, startedAt, 0.4f, 0.06};
        case HapticKind::mediumImpact: return {kind, startedAt, 0.7f, 0.09};
        case HapticKind::heavyImpact: return {kind, startedAt, 1.0f, 0.12};
    }
    // Reached only by a value outside the enum; with zero length its cue has already expired.
    return {kind, startedAt, 0.0f, 0.0};
}

void DesktopHaptics::selectionChanged() { fire(HapticKind::selection); }

void DesktopHaptics::impactOccurred(ImpactStyle style) {
    switch (style) {
        case ImpactStyle::light: fire(HapticKind::lightImpact); return;
        case ImpactStyle::medium: fire(HapticKind::mediumImpact); return;
        case ImpactStyle::heavy: fire(HapticKind::heavyImpact); return;
    }
}

void DesktopHaptics::fire(HapticKind kind) {
    // The newest haptic replaces a running one, even a stronger one.
    cue_ = hapticCueFor(kind, now_);
    if (rumble_) rumble_(cue_->strength, cue_->seconds);
}

std::optional<HapticCue> DesktopHaptics::activeCue() const {
    // The end is exclusive: a heavy impact at 2.0 shows until just before 2.12.
    if (!cue_ || now_ >= cue_->startedAt + cue_->seconds) return std::nullopt;
    return cue_;
}

}  // namespace vantiro
