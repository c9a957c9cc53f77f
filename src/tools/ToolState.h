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

#include <atomic>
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
    // The classification loop that may run: a pass of an older loop (Predict
    // left, or entered again before the pass began) ends it and its result is
    // dropped. Shared with the passes on the classification queue.
    std::shared_ptr<std::atomic<std::uint64_t>> loopGeneration = std::make_shared<std::atomic<std::uint64_t>>(0);
    // Passes whose result reached the main thread, for the dump.
    std::int64_t classificationPasses = 0;
    // The burst's repeating capture.
    std::shared_ptr<Timer> scanTimer = std::make_shared<Timer>();
    // Scans handed to the photo library whose answer has not come yet.
    std::int64_t scansBeingSaved = 0;

    static constexpr auto fields() {
        using S = PlantIDState;
        return std::tuple{VANTIRO_FIELD(S, scannedTrainingData), VANTIRO_FIELD(S, scansRemaining),
                          VANTIRO_FIELD(S, latestPrediction), VANTIRO_FIELD(S, visionRequests),
                          VANTIRO_FIELD(S, dispatchQueueML), VANTIRO_FIELD(S, classificationPasses),
                          VANTIRO_FIELD(S, scanTimer), VANTIRO_FIELD(S, scansBeingSaved)};
    }
};

// Cinematic mode's cue and the screen recording started from the camera.
// The recording keeps its own flag and blink timer, so no tutorial can take
// them over.
struct CinematicState {
    // The clapperboard shown on entry and the timer that takes exactly it away.
    NodePtr clapperboard;
    std::shared_ptr<Timer> clapperboardTimer = std::make_shared<Timer>();
    bool recordingStarting = false;  // a start was asked for and not answered yet
    bool recording = false;
    bool recordingStopping = false;  // a stop was asked for and not answered yet
    std::shared_ptr<Timer> recordingBlinkTimer = std::make_shared<Timer>();

    static constexpr auto fields() {
        using S = CinematicState;
        return std::tuple{VANTIRO_FIELD(S, clapperboard),      VANTIRO_FIELD(S, clapperboardTimer),
                          VANTIRO_FIELD(S, recordingStarting), VANTIRO_FIELD(S, recording),
                          VANTIRO_FIELD(S, recordingStopping), VANTIRO_FIELD(S, recordingBlinkTimer)};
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
