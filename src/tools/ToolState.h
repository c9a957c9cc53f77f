// The state of the tools of this folder: the camera and its photos, plant
// identification, the ruler and the clock. Each is its own struct, so the
// controller reads `camera.quedPhoto`, `ruler.rulerNodes`, `clock.startTime`.
#pragma once

#include "core/ControllerTypes.h"
#include "core/FieldTable.h"
#include "platform/foundation/Image.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/Timer.h"
#include "platform/scene/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vantiro {

// A classification request; defined with plant identification.
struct VisionRequest;

struct CameraState {
    std::optional<Image> quedPhoto;
    NodePtr quedNode;
    NodePtr faceNode;
    std::optional<std::string> faceAnchor;  // the face anchor's identifier
    bool frontFlashEnabled = false;
    std::vector<NodePtr> photosInScene;

    static constexpr auto fields() {
        using S = CameraState;
        return std::tuple{VANTIRO_FIELD(S, quedPhoto),  VANTIRO_FIELD(S, quedNode),          VANTIRO_FIELD(S, faceNode),
                          VANTIRO_FIELD(S, faceAnchor), VANTIRO_FIELD(S, frontFlashEnabled), VANTIRO_FIELD(S, photosInScene)};
    }
};

struct PlantIDState {
    std::vector<Image> scannedTrainingData;
    std::int64_t scansRemaining = 25;
    std::string latestPrediction = "\xE2\x80\xA6";  // U+2026
    std::vector<std::shared_ptr<VisionRequest>> visionRequests;
    // Made by the controller, which knows the queue's label and mode.
    std::unique_ptr<SerialQueue> dispatchQueueML;

    static constexpr auto fields() {
        using S = PlantIDState;
        return std::tuple{VANTIRO_FIELD(S, scannedTrainingData), VANTIRO_FIELD(S, scansRemaining),
                          VANTIRO_FIELD(S, latestPrediction), VANTIRO_FIELD(S, visionRequests),
                          VANTIRO_FIELD(S, dispatchQueueML)};
    }
};

struct RulerState {
    bool centimeterMode = false;
    std::vector<NodePtr> rulerNodes;
    NodePtr measurementA = Node::make(), measurementB = Node::make(), measurementLine = Node::make(),
            measurementValueLabelNode = Node::make();
    NodePtr currentRulerPointer = Node::make(Geometry::sphere(0.01f));

    static constexpr auto fields() {
        using S = RulerState;
        return std::tuple{VANTIRO_FIELD(S, centimeterMode),  VANTIRO_FIELD(S, rulerNodes),
                          VANTIRO_FIELD(S, measurementA),    VANTIRO_FIELD(S, measurementB),
                          VANTIRO_FIELD(S, measurementLine), VANTIRO_FIELD(S, measurementValueLabelNode),
                          VANTIRO_FIELD(S, currentRulerPointer)};
    }
};

struct ClockState {
    std::optional<Date> startTime, pausedTime;
    std::optional<bool> countingDown, paused;
    std::optional<std::string> secondsWZ, minutesWZ, hoursWZ;
    std::int64_t seconds = 0, minutes = 0, hours = 0;
    double pauseDuration = 0.0, universalTimeValue = 0.0;
    std::optional<double> universalSpeedValue;
    std::shared_ptr<Timer> consoleTimer = std::make_shared<Timer>();
    std::shared_ptr<Timer> clockTimer = std::make_shared<Timer>();

    static constexpr auto fields() {
        using S = ClockState;
        return std::tuple{VANTIRO_FIELD(S, startTime),     VANTIRO_FIELD(S, pausedTime),
                          VANTIRO_FIELD(S, countingDown),  VANTIRO_FIELD(S, paused),
                          VANTIRO_FIELD(S, secondsWZ),     VANTIRO_FIELD(S, minutesWZ),
                          VANTIRO_FIELD(S, hoursWZ),       VANTIRO_FIELD(S, seconds),
                          VANTIRO_FIELD(S, minutes),       VANTIRO_FIELD(S, hours),
                          VANTIRO_FIELD(S, pauseDuration), VANTIRO_FIELD(S, universalTimeValue),
                          VANTIRO_FIELD(S, universalSpeedValue), VANTIRO_FIELD(S, consoleTimer),
                          VANTIRO_FIELD(S, clockTimer)};
    }
};

}  // namespace vantiro
