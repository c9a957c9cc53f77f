// What a session is asked to run: world tracking on the rear camera or face
// tracking on the front camera.
#pragma once

#include <memory>
#include <variant>

#include "platform/ar/ARTypes.h"
#include "platform/ar/ARWorldMap.h"

namespace vantiro {

class ARSession;

enum class ARFrameSemantics : unsigned { none = 0, personSegmentation = 1, personSegmentationWithDepth = 3 };

struct ARWorldTrackingConfiguration {
    ARPlaneDetection planeDetection = ARPlaneDetection::none;
    ARFrameSemantics frameSemantics = ARFrameSemantics::none;
    // A map from an earlier run: tracking relocalizes against it and, once
    // it recognises the room, restores the map's world frame and anchors.
    std::shared_ptr<const ARWorldMap> initialWorldMap;

    // Only `none` is supported. The simulated camera films rooms without
    // people and produces no segmentation or depth image, so claiming
    // support would promise data that never comes; callers take the path of
    // a device without segmentation.
    static bool supportsFrameSemantics(ARFrameSemantics semantics) { return semantics == ARFrameSemantics::none; }
};

struct ARFaceTrackingConfiguration {
    // Face tracking needs a front camera; whether the device has one is
    // the session's to say.
    static bool isSupported(const ARSession& session);
};

using ARConfiguration = std::variant<ARWorldTrackingConfiguration, ARFaceTrackingConfiguration>;

}  // namespace vantiro
