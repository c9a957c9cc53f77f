// Small value types of the AR session: tracking state with its reason, run
// options, plane-detection and hit-test flags, and the error a session
// operation returns.
#pragma once

#include <string>
#include <type_traits>

namespace vantiro {

enum class ARTrackingStatus { notAvailable, limited, normal };

// Why tracking is limited; `none` for any state that is not limited.
enum class ARTrackingStateReason { none, initializing, excessiveMotion, insufficientFeatures, relocalizing };

struct ARTrackingState {
    ARTrackingStatus status = ARTrackingStatus::notAvailable;
    ARTrackingStateReason reason = ARTrackingStateReason::none;

    static ARTrackingState notAvailable() { return {ARTrackingStatus::notAvailable, ARTrackingStateReason::none}; }
    static ARTrackingState normal() { return {ARTrackingStatus::normal, ARTrackingStateReason::none}; }
    static ARTrackingState limited(ARTrackingStateReason why) { return {ARTrackingStatus::limited, why}; }

    bool operator==(const ARTrackingState&) const = default;
};

// "normal", "notAvailable", "limited(initializing)", ...: for logs and the state dump.
std::string toString(ARTrackingState state);
std::string toString(ARTrackingStateReason reason);

// Bit flags; combine with |.
enum class ARRunOptions : unsigned { none = 0, resetTracking = 1, removeExistingAnchors = 2 };
enum class ARPlaneDetection : unsigned { none = 0, horizontal = 1, vertical = 2 };
enum class ARHitTestResultType : unsigned {
    featurePoint = 1,
    estimatedHorizontalPlane = 2,
    existingPlane = 8,
    existingPlaneUsingExtent = 16,
};

template <typename Flags>
concept ARFlagEnum = std::is_same_v<Flags, ARRunOptions> || std::is_same_v<Flags, ARPlaneDetection> ||
                     std::is_same_v<Flags, ARHitTestResultType>;

template <ARFlagEnum Flags>
constexpr Flags operator|(Flags a, Flags b) {
    return static_cast<Flags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// True when every bit of `wanted` is set in `flags`.
template <ARFlagEnum Flags>
constexpr bool hasFlag(Flags flags, Flags wanted) {
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(wanted)) == static_cast<unsigned>(wanted);
}

enum class ARConfigurationKind { none, worldTracking, faceTracking };
std::string toString(ARConfigurationKind kind);

enum class ARErrorCode {
    worldMapNotReady,   // too little of the room seen, or not world tracking
    fileUnreadable,     // cannot open or read the file
    fileUnwritable,     // cannot write the file
    notAWorldMap,       // wrong magic: some other file
    unsupportedVersion, // a format this build does not read
    truncated,          // the file ends early
    checksumMismatch,   // the bytes were changed
    corrupt,            // the checksum matched but the content makes no sense
};

struct ARError {
    ARErrorCode code = ARErrorCode::corrupt;
    std::string message;  // a sentence for the user, e.g. the save alert's text
};

}  // namespace vantiro
