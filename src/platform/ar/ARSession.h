// The AR session as the rest of the system sees it: run a configuration,
// read the current frame, hit-test the screen, capture the world map, and
// hear about tracking and anchors through an observer. Time reaches a session
// only through `update(now)`, once per frame.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/ar/ARConfiguration.h"
#include "platform/ar/ARFrame.h"
#include "platform/ar/ARWorldMap.h"
#include "platform/foundation/Image.h"

namespace vantiro {

// Called on the thread that calls update() and run(), only when something
// changed. Default bodies do nothing, so an observer overrides what it needs.
class ARSessionObserver {
public:
    virtual ~ARSessionObserver() = default;
    virtual void cameraDidChangeTrackingState(const ARTrackingState& /*state*/) {}
    virtual void didAddAnchor(const ARAnchorPtr& /*anchor*/) {}
    virtual void didUpdateAnchor(const ARAnchorPtr& /*anchor*/) {}
    virtual void didRemoveAnchor(const ARAnchorPtr& /*anchor*/) {}
};

class ARSession {
public:
    virtual ~ARSession() = default;

    virtual void run(const ARConfiguration& configuration, ARRunOptions options = ARRunOptions::none) = 0;
    virtual void pause() = 0;
    virtual void update(double now) = 0;

    // Nothing before the first update of a run.
    virtual std::optional<ARFrame> currentFrame() const = 0;
    virtual ARTrackingState trackingState() const = 0;
    virtual std::vector<ARAnchorPtr> anchors() const = 0;
    // Results nearest first. `screenPoint` in viewport points.
    virtual std::vector<ARHitTestResult> hitTest(Vector2 screenPoint, ARHitTestResultType types) const = 0;
    virtual WorldMapResult getCurrentWorldMap() const = 0;

    // App anchors: a named position the tracker keeps from now on and puts
    // in the world map, so content placed relative to it can come back.
    virtual ARAnchorPtr addAnchor(std::string name, const Matrix4& transform) = 0;
    // Any anchor the session holds; nothing if it holds none of that identifier.
    virtual void removeAnchor(const std::string& identifier) = 0;

    virtual bool supportsFaceTracking() const = 0;
    virtual int runCount() const = 0;
    virtual ARConfigurationKind configurationKind() const = 0;

    // Who supplies `capturedImage` (the renderer); without one frames carry an empty image.
    virtual void setCapturedImageProvider(std::function<Image()> provider) = 0;

    virtual void addObserver(ARSessionObserver* observer) = 0;
    virtual void removeObserver(ARSessionObserver* observer) = 0;
};

}  // namespace vantiro
