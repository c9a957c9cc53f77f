// SimulatedARSession: running, the per-frame update, tracking state and
// anchors. Hit tests and world-map capture are in SimulatedARQueries.cpp.
#include "platform/ar/SimulatedARSession.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/PlatformLog.h"

namespace vantiro {
namespace {

// The device's pose with only its heading kept: a tracker's world frame
// keeps y up whatever the device's tilt when tracking starts.
Matrix4 gravityAligned(const Matrix4& pose) {
    // Only the heading survives. A level forward of (-1, 0, 0) gives atan2(1, 0), 90 degrees, and
    // turning -z by that about y gives (-1, 0, 0) back. The position is copied unchanged.
    const Vector3 forward = forwardOf(pose);
    const float yaw = std::atan2(-forward.x, -forward.z);
    Matrix4 aligned = glm::rotate(Matrix4(1.0f), yaw, Vector3(0, 1, 0));
    aligned[3] = Vector4(translationOf(pose), 1.0f);
    return aligned;
}

bool nearlyEqual(const Matrix4& a, const Matrix4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > 1e-5f) return false;
    return true;
}

}  // namespace

SimulatedARSession::SimulatedARSession(Room room, Viewport viewport)
    : viewport_(viewport), view_(viewport, kViewRange) {
    // Room-dependent state is filled in by setRoom() instead of being repeated here. running_ is
    // still false at this point, so no tracking starts.
    setRoom(std::move(room));
}

void SimulatedARSession::setRoom(Room room) {
    room_ = std::move(room);
    lightLevel_ = room_.lightLevel;
    featurePoints_ = generateFeaturePoints(room_);
    // seen_ runs parallel to featurePoints_, and seenCount_ is the number of true entries in it,
    // so all three change together whenever the points are regenerated.
    seen_.assign(featurePoints_.size(), false);
    seenCount_ = 0;
    planes_.reset(room_);
    // The view's point indices belong to the old room. currentFrame() uses them to index
    // featurePoints_ without a range check, so they must not outlive it.
    view_.clear();
    if (running_ && kind_ == ARConfigurationKind::worldTracking) startTracking(true);
}

void SimulatedARSession::setLightLevel(float level) {
    // A NaN or infinite level counts as dark; finite ones are clamped, so 1.7 becomes 1.
    lightLevel_ = std::isfinite(level) ? std::clamp(level, 0.0f, 1.0f) : 0.0f;
}

void SimulatedARSession::injectFault(ARTrackingStateReason reason, double seconds) {
    fault_ = reason;
    faultUntil_.reset();
    if (reason != ARTrackingStateReason::none && seconds > 0.0 && std::isfinite(seconds)) {
        // With the last update at 12.0, a fault of 3 seconds ends at the first update whose time
        // is 15.0 or later. An empty faultUntil_ means the fault has no end time. The state itself
        // is not published here but by the next update of a running session.
        faultUntil_ = lastUpdate_.value_or(0.0) + seconds;
    }
}

void SimulatedARSession::addObserver(ARSessionObserver* observer) {
    // A null or already registered observer is ignored, so nobody is called twice for one event.
    // The pointers are not owned: an observer has to remove itself before it is destroyed.
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void SimulatedARSession::removeObserver(ARSessionObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

template <typename Call>
void SimulatedARSession::notify(Call call) {
    const auto observers = observers_;  // an observer may remove itself
    for (auto* observer : observers) call(*observer);
}

void SimulatedARSession::publishState(const ARTrackingState& state) {
    // This runs on every tracked frame, so an unchanged state stops here and observers hear of
    // changes only. state_ is set before the callbacks, so trackingState() already agrees with
    // what they are told.
    if (state == state_) return;
    state_ = state;
    notify([&](ARSessionObserver& o) { o.cameraDidChangeTrackingState(state); });
}

void SimulatedARSession::addAnchor(const ARAnchorPtr& anchor) {
    anchors_.push_back(anchor);
    notify([&](ARSessionObserver& o) { o.didAddAnchor(anchor); });
}

ARAnchorPtr SimulatedARSession::addAnchor(std::string name, const Matrix4& transform) {
    auto anchor = std::make_shared<const ARAnchor>(identifiers_.next(), transform, std::move(name));
    addAnchor(anchor);
    return anchor;
}

void SimulatedARSession::replaceAnchor(const ARAnchorPtr& anchor) {
    for (auto& existing : anchors_) {
        // Anchors are shared as const, so an update puts a new object with the same identifier in
        // the old one's slot. Whoever still holds the old pointer keeps the old values.
        if (existing->identifier() == anchor->identifier()) existing = anchor;
    }
    notify([&](ARSessionObserver& o) { o.didUpdateAnchor(anchor); });
}

void SimulatedARSession::removeAnchor(const std::string& identifier) {
    const auto found = std::find_if(anchors_.begin(), anchors_.end(),
                                    [&](const ARAnchorPtr& a) { return a->identifier() == identifier; });
    if (found == anchors_.end()) return;
    // This copy keeps the anchor alive after the erase, so the observers receive a valid object
    // that is already absent from anchors().
    const ARAnchorPtr removed = *found;
    anchors_.erase(found);
    notify([&](ARSessionObserver& o) { o.didRemoveAnchor(removed); });
}

void SimulatedARSession::startTracking(bool resetWorld) {
    // The first start always sets the origin. A later one without a reset, such as a run after a
    // pause, keeps the origin, the seen points and the planes, so existing anchors stay where they
    // were.
    if (resetWorld || !everTrackedWorld_) {
        worldOrigin_ = gravityAligned(device_.pose());
        seen_.assign(featurePoints_.size(), false);
        seenCount_ = 0;
        planes_.reset(room_);
    }
    everTrackedWorld_ = true;
    // run() is given no time, so the initializing period cannot begin here. The next update() sees
    // this flag and uses its own time as trackingStart_.
    startPending_ = true;
    trackingStart_.reset();
    relocalizationSeconds_ = 0.0;
}

void SimulatedARSession::run(const ARConfiguration& configuration, ARRunOptions options) {
    ++runCount_;
    const bool reset = hasFlag(options, ARRunOptions::resetTracking);
    if (hasFlag(options, ARRunOptions::removeExistingAnchors)) {
        while (!anchors_.empty()) removeAnchor(anchors_.back()->identifier());
        faceIdentifier_.clear();
        planes_.reset(room_);
    }
    // Read before running_ is set: a paused session counts as none, which makes a run after a
    // pause start tracking again even though kind_ is unchanged.
    const ARConfigurationKind previous = running_ ? kind_ : ARConfigurationKind::none;
    running_ = true;
    // The next update then counts zero elapsed seconds, so the gap before this run is not credited
    // as time a plane was in view.
    lastTrackedUpdate_.reset();

    if (const auto* world = std::get_if<ARWorldTrackingConfiguration>(&configuration)) {
        if (!faceIdentifier_.empty()) {
            removeAnchor(faceIdentifier_);
            faceIdentifier_.clear();
        }
        kind_ = ARConfigurationKind::worldTracking;
        planeDetection_ = world->planeDetection;
        // Assigned even when null, so running again without a map drops a relocalization still in
        // progress.
        relocalizeTo_ = world->initialWorldMap;
        // Re-running world tracking without options keeps tracking as it is
        // (the developer view does this); everything else starts over.
        if (reset || previous != ARConfigurationKind::worldTracking || relocalizeTo_) {
            startTracking(reset);
            // No frame belongs to the restarted session yet: currentFrame() returns nullopt until
            // the next update sets the time.
            frameTime_.reset();
            publishState(decideState(lastUpdate_.value_or(0.0), true, false));
        }
        return;
    }
    kind_ = ARConfigurationKind::faceTracking;
    frameTime_.reset();
    relocalizeTo_.reset();
    // Cancels a world start that no update has picked up yet. Going back to world tracking
    // requests a new one, because the previous kind then differs.
    startPending_ = false;
    publishState(decideState(lastUpdate_.value_or(0.0), false, false));
}

void SimulatedARSession::pause() {
    // kind_, the anchors and the last state stay as they are. Later updates still move the device
    // and expire faults, but go no further.
    running_ = false;
    lastTrackedUpdate_.reset();
}

void SimulatedARSession::update(double now) {
    device_.advance(now);
    lastUpdate_ = now;
    if (faultUntil_ && now >= *faultUntil_) {
        fault_ = ARTrackingStateReason::none;
        faultUntil_.reset();
    }
    if (!running_) return;

    // Zero on the first update after a run or pause, and never negative if the caller's time steps
    // back.
    const double seconds = lastTrackedUpdate_ ? std::max(0.0, now - *lastTrackedUpdate_) : 0.0;
    lastTrackedUpdate_ = now;
    frameTime_ = now;
    if (kind_ == ARConfigurationKind::faceTracking) {
        updateFaceTracking();
        publishState(decideState(now, false, false));
        return;
    }
    if (startPending_) {
        startPending_ = false;
        trackingStart_ = now;
        // Gives a fresh start its full allowance and discards a time from before a pause. Started
        // at 10.0 without enough features in view, the session leaves initializing at 11.0 and,
        // with the same second used up, goes straight to insufficientFeatures.
        lastFeaturesTime_ = now;
    }
    updateWorldTracking(now, seconds);
}

ARTrackingState SimulatedARSession::decideState(double now, bool initializing, bool relocalizing) const {
    // The first matching test wins. This one precedes even an injected fault, because without a
    // usable camera there is no tracking to limit.
    if (kind_ == ARConfigurationKind::none || (kind_ == ARConfigurationKind::faceTracking && !hasFrontCamera_)) {
        return ARTrackingState::notAvailable();
    }
    if (fault_ != ARTrackingStateReason::none) return ARTrackingState::limited(fault_);
    if (kind_ == ARConfigurationKind::faceTracking) return ARTrackingState::normal();
    if (initializing) return ARTrackingState::limited(ARTrackingStateReason::initializing);
    if (relocalizing) return ARTrackingState::limited(ARTrackingStateReason::relocalizing);
    // The bound is exclusive: after fast motion last seen at 5.0, the state is still limited at
    // 5.4 and free of this reason at 5.5.
    if (const auto fast = device_.lastFastMotionTime(); fast && now - *fast < kCalmSeconds) {
        return ARTrackingState::limited(ARTrackingStateReason::excessiveMotion);
    }
    if (lastFeaturesTime_ && now - *lastFeaturesTime_ >= kFeaturelessSeconds) {
        return ARTrackingState::limited(ARTrackingStateReason::insufficientFeatures);
    }
    return ARTrackingState::normal();
}

void SimulatedARSession::updateWorldTracking(double now, double seconds) {
    const bool lit = lightLevel_ >= kDarkLightLevel;
    // Must come first: the feature count, the map check, the seen points and the plane tracker
    // below all read what this call leaves in view_.
    view_.observe(room_, featurePoints_, device_.pose(), lit);
    const bool featuresInView = view_.visiblePoints().size() >= kMinimumFeaturesInView;
    if (featuresInView) lastFeaturesTime_ = now;

    const bool initializing = !trackingStart_ || now - *trackingStart_ < kInitializingSeconds;
    if (!initializing && relocalizeTo_ && featuresInView && mappedPlaneInView()) {
        // The time adds up over separate glances; losing sight of the plane does not set it back,
        // only startTracking() does.
        relocalizationSeconds_ += seconds;
        // The tiny allowance covers rounding: thirty steps of 1/60 s may sum to just under 0.5.
        // Restoring clears relocalizeTo_, so the state decided below can be normal in this same
        // update, after the map's anchors were announced.
        if (relocalizationSeconds_ + 1e-9 >= kRelocalizationSeconds) restoreFromMap();
    }
    const bool wasNormal = state_ == ARTrackingState::normal();
    publishState(decideState(now, initializing, relocalizeTo_ != nullptr));
    // Seen points and planes advance only under normal tracking. publishState() has just stored
    // the new state, so this tests the current frame and not the last.
    if (state_ != ARTrackingState::normal()) return;
    // Time in view counts from the first frame of normal tracking.
    if (!wasNormal) seconds = 0.0;

    for (const auto index : view_.visiblePoints()) {
        if (!seen_[index]) {
            seen_[index] = true;
            ++seenCount_;
        }
    }
    std::vector<PlaneEvent> events;
    // The tracker only collects its changes in events. They are applied after it has finished, so
    // observer callbacks do not run in the middle of its work.
    planes_.observe(room_, view_.surfaceHits(), seconds, planeDetection_, worldOrigin_, identifiers_, events);
    for (const auto& event : events) {
        if (event.added) {
            addAnchor(event.anchor);
        } else {
            replaceAnchor(event.anchor);
        }
    }
}

void SimulatedARSession::updateFaceTracking() {
    if (!hasFrontCamera_) {
        if (!faceIdentifier_.empty()) removeAnchor(faceIdentifier_);
        faceIdentifier_.clear();
        return;
    }
    // The front camera looks out of the screen, along the device's +z; the
    // face looks back at it, so its +z points towards the device.
    const Matrix4 face = cameraTransform() * glm::translate(Matrix4(1.0f), Vector3(0.0f, 0.0f, kFaceDistance)) *
                         glm::rotate(Matrix4(1.0f), glm::pi<float>(), Vector3(0, 1, 0));
    // An empty identifier means no face anchor has been announced. Once drawn, the same identifier
    // is kept until the anchor is removed, so later frames are updates and not new faces.
    if (faceIdentifier_.empty()) {
        faceIdentifier_ = identifiers_.next();
        addAnchor(std::make_shared<ARFaceAnchor>(faceIdentifier_, face));
        return;
    }
    const auto current = std::find_if(anchors_.begin(), anchors_.end(),
                                      [&](const ARAnchorPtr& a) { return a->identifier() == faceIdentifier_; });
    // A device at rest gives the same transform each frame, and observers are spared an update for
    // it.
    if (current != anchors_.end() && nearlyEqual((*current)->transform(), face)) return;
    replaceAnchor(std::make_shared<ARFaceAnchor>(faceIdentifier_, face));
}

// The map's planes, placed in the room where the map's world frame stood:
// relocalization succeeds when the camera sees one of them again.
bool SimulatedARSession::mappedPlaneInView() const {
    // The map's origin is expressed in room coordinates, which mean nothing in a different room.
    if (relocalizeTo_->roomName != room_.name) return false;
    constexpr float onPlane = 0.03f;
    constexpr float margin = 0.05f;
    for (const auto& anchor : relocalizeTo_->anchors) {
        const auto* plane = dynamic_cast<const ARPlaneAnchor*>(anchor.get());
        if (!plane) continue;
        // The plane's transform leads from plane to map world and the origin from there to the
        // room, so the inverse takes a room hit into the plane's own axes, where y is the distance
        // from its surface. With an extent of 1.0 along x, hits up to 0.55 from the centre count.
        const Matrix4 toPlane = glm::inverse(relocalizeTo_->worldOrigin * plane->transform());
        for (const auto& hits : view_.surfaceHits()) {
            for (const auto& hit : hits) {
                const Vector3 local = Vector3(toPlane * Vector4(hit, 1.0f)) - plane->center();
                if (std::abs(local.y) <= onPlane && std::abs(local.x) <= plane->extent().x * 0.5f + margin &&
                    std::abs(local.z) <= plane->extent().z * 0.5f + margin) {
                    return true;
                }
            }
        }
    }
    return false;
}

void SimulatedARSession::restoreFromMap() {
    // The move empties the member, which ends relocalizing, while the local pointer keeps the map
    // alive for the rest of this method.
    const auto map = std::move(relocalizeTo_);
    relocalizeTo_.reset();
    // Set before the points and anchors below, which are both converted with the map's origin.
    worldOrigin_ = map->worldOrigin;
    platformLog("SimulatedARSession::update()", "relocalized in \"" + map->roomName + "\"");

    // Points of the map count as seen again.
    std::vector<Vector3> mapped;
    mapped.reserve(map->featurePoints.size());
    for (const auto& p : map->featurePoints) mapped.push_back(Vector3(worldOrigin_ * Vector4(p, 1.0f)));
    std::sort(mapped.begin(), mapped.end(), [](const Vector3& a, const Vector3& b) { return a.x < b.x; });
    constexpr float sameSpot = 0.01f;
    for (std::size_t i = 0; i < featurePoints_.size(); ++i) {
        const Vector3& p = featurePoints_[i].position;
        // Sorting by x lets each point be compared with a thin slice of the map only: for p.x =
        // 1.50, entries from 1.49 to 1.51. The full distance is then checked, and the loop stops
        // at the first match so that seenCount_ rises once per point.
        auto it = std::lower_bound(mapped.begin(), mapped.end(), p.x - sameSpot,
                                   [](const Vector3& a, float x) { return a.x < x; });
        for (; it != mapped.end() && it->x <= p.x + sameSpot && !seen_[i]; ++it) {
            if (glm::length(*it - p) <= sameSpot) {
                seen_[i] = true;
                ++seenCount_;
            }
        }
    }

    for (const auto& anchor : map->anchors) {
        identifiers_.reserve(anchor->identifier());
        const bool present = std::any_of(anchors_.begin(), anchors_.end(), [&](const ARAnchorPtr& a) {
            return a->identifier() == anchor->identifier();
        });
        // An anchor that survived in the session is left alone, so its identifier is neither
        // listed nor announced twice.
        if (present) continue;
        if (auto plane = std::dynamic_pointer_cast<const ARPlaneAnchor>(anchor)) planes_.adopt(room_, plane, worldOrigin_);
        addAnchor(anchor);
    }
}

// The origin maps world to room, so its inverse brings the device's pose into the world: with an
// unturned origin at x = 2, a device at x = 3 is at x = 1.
Matrix4 SimulatedARSession::cameraTransform() const { return glm::inverse(worldOrigin_) * device_.pose(); }

std::optional<ARFrame> SimulatedARSession::currentFrame() const {
    if (!frameTime_) return std::nullopt;
    ARFrame frame;
    frame.timestamp = *frameTime_;
    frame.cameraTransform = cameraTransform();
    frame.trackingState = state_;
    frame.lightLevel = lightLevel_;
    if (imageProvider_) frame.capturedImage = imageProvider_();
    // Face tracking does not refresh view_, so its points would be left over from earlier world
    // tracking. They are stored in room coordinates and converted to world here.
    if (kind_ == ARConfigurationKind::worldTracking) {
        const Matrix4 toWorld = glm::inverse(worldOrigin_);
        for (const auto index : view_.visiblePoints()) {
            frame.rawFeaturePoints.push_back(Vector3(toWorld * Vector4(featurePoints_[index].position, 1.0f)));
        }
    }
    return frame;
}

}  // namespace vantiro
