// How the device is held. The front ends set it (the runner's `device
// orientation` command, the desktop window's aspect); the controller reads
// it from the platform.
#pragma once

#include <string_view>

namespace vantiro {

enum class DeviceOrientation { portrait, landscapeLeft, landscapeRight };

constexpr std::string_view deviceOrientationName(DeviceOrientation orientation) {
    switch (orientation) {
        case DeviceOrientation::portrait: return "portrait";
        case DeviceOrientation::landscapeLeft: return "landscape-left";
        case DeviceOrientation::landscapeRight: return "landscape-right";
    }
    return "portrait";
}

constexpr bool isLandscape(DeviceOrientation orientation) { return orientation != DeviceOrientation::portrait; }

}  // namespace vantiro
