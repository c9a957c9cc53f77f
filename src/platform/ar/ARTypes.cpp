/*
 * Gives tracking states and configuration kinds their log text, passes the face-tracking support
 * question on to the session, and numbers anchors. The two identifier methods share one counter,
 * last_: next() raises it and prints it in hex behind a fixed prefix, while reserve() raises it
 * past identifiers that came from elsewhere. Reserving those first keeps next() from issuing one
 * of them again.
 */
#include "platform/ar/ARTypes.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/ar/ARAnchor.h"
#include "platform/ar/ARSession.h"

namespace vantiro {

std::string toString(ARTrackingStateReason reason) {
    switch (reason) {
        case ARTrackingStateReason::none: return "none";
        case ARTrackingStateReason::initializing: return "initializing";
        case ARTrackingStateReason::excessiveMotion: return "excessiveMotion";
        case ARTrackingStateReason::insufficientFeatures: return "insufficientFeatures";
        case ARTrackingStateReason::relocalizing: return "relocalizing";
    }
    // Reached only for a value that is none of the enumerators, such as one cast from an integer.
    return "unknown";
}

std::string toString(ARTrackingState state) {
    switch (state.status) {
        case ARTrackingStatus::notAvailable: return "notAvailable";
        case ARTrackingStatus::normal: return "normal";
        case ARTrackingStatus::limited: return "limited(" + toString(state.reason) + ")";
    }
    return "unknown";
}

std::string toString(ARConfigurationKind kind) {
    switch (kind) {
        case ARConfigurationKind::none: return "none";
        case ARConfigurationKind::worldTracking: return "worldTracking";
        case ARConfigurationKind::faceTracking: return "faceTracking";
    }
    return "unknown";
}

bool ARFaceTrackingConfiguration::isSupported(const ARSession& session) { return session.supportsFaceTracking(); }

std::string AnchorIdentifiers::next() {
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012llx", static_cast<unsigned long long>(++last_));
    return text;
}

// Leaves the counter alone unless the text has the form next() writes, lowercase hex digits
// included.
void AnchorIdentifiers::reserve(const std::string& identifier) {
    constexpr std::string_view prefix = "00000000-0000-4000-8000-";
    if (identifier.size() != prefix.size() + 12 || identifier.compare(0, prefix.size(), prefix) != 0) return;
    std::uint64_t value = 0;
    for (std::size_t i = prefix.size(); i < identifier.size(); ++i) {
        const char c = identifier[i];
        const int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        if (digit < 0) return;
        // Twelve hex digits stay below 2^48, so this cannot overflow. A suffix of 00000000001f
        // gives 31, and the following next() ends in 000000000020.
        value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    // The maximum lets identifiers arrive in any order; a lower one never pulls the counter back.
    last_ = std::max(last_, value);
}

}  // namespace vantiro
