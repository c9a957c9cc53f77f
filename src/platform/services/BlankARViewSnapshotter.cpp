/*
 * Answers each snapshot request with an opaque blank picture and a log line.
 */
#include "platform/services/BlankARViewSnapshotter.h"

#include "platform/foundation/PlatformLog.h"

namespace vantiro {

Image BlankARViewSnapshotter::snapshot() {
    platformLog("ARViewSnapshotter::snapshot()", "a blank picture: " + reason_);
    Image picture(kARViewSnapshotWidth, kARViewSnapshotHeight);
    // Alpha is every fourth byte from index 3: 3, 7, 11 and so on.
    for (std::size_t alpha = 3; alpha < picture.pixels.size(); alpha += 4) picture.pixels[alpha] = 255;
    return picture;
}

}  // namespace vantiro
