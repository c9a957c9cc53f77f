// What the session reports per frame and per hit test.
#pragma once

#include <vector>

#include "platform/ar/ARAnchor.h"
#include "platform/ar/ARTypes.h"
#include "platform/foundation/Image.h"
#include "platform/foundation/Math.h"

namespace vantiro {

struct ARFrame {
    double timestamp = 0.0;           // the `now` of the update that made it
    Matrix4 cameraTransform{1.0f};    // the camera in the session's world frame
    ARTrackingState trackingState;
    Image capturedImage;              // from the capture hook; empty without one
    std::vector<Vector3> rawFeaturePoints;  // feature points in view, world frame
    float lightLevel = 1.0f;          // 0 dark .. 1 bright
};

struct ARHitTestResult {
    ARHitTestResultType type = ARHitTestResultType::featurePoint;
    float distance = 0.0f;            // from the camera to the hit, metres
    Matrix4 worldTransform{1.0f};     // translation = the hit point; a plane's orientation for plane hits
    ARAnchorPtr anchor;               // the plane anchor for existing-plane hits, else null
};

}  // namespace vantiro
