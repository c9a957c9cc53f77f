/*
 * Queues the handlers of starts and stops and answers them later, oldest first, either one at a
 * time on demand or all together on the next update. The recording state changes when a call is
 * answered, not when it is made.
 */
#include "platform/services/RecordingScreenRecorder.h"

#include <string>

namespace vantiro {

void RecordingScreenRecorder::startRecording(RecordingStartHandler handler) {
    calls_.emplace_back("start");
    ++startCount_;
    starts_.push_back(std::move(handler));
}

void RecordingScreenRecorder::stopRecording(RecordingStopHandler handler) {
    calls_.emplace_back("stop");
    ++stopCount_;
    stops_.push_back(std::move(handler));
}

bool RecordingScreenRecorder::answerStart(std::optional<std::string> error) {
    if (starts_.empty()) return false;
    // Taken out first: the handler may start or stop again.
    auto handler = std::move(starts_.front());
    starts_.erase(starts_.begin());
    if (!error) {
        recording_ = true;
        // The number grows only on success: after a failed first start, the next good one is still
        // "recording-1.mp4".
        file_ = "recording-" + std::to_string(++recordings_) + ".mp4";
    }
    if (handler) handler(std::move(error));
    return true;
}

bool RecordingScreenRecorder::answerStop(bool previewAvailable, std::optional<std::string> error) {
    if (stops_.empty()) return false;
    auto handler = std::move(stops_.front());
    stops_.erase(stops_.begin());
    recording_ = false;
    if (handler) handler(previewAvailable, std::move(error));
    return true;
}

void RecordingScreenRecorder::update(double) {
    // Only the calls waiting now: a handler that starts or stops again is
    // answered on the next frame.
    std::size_t starts = starts_.size();
    std::size_t stops = stops_.size();
    while (starts-- > 0 && answerStart(startError_)) {
    }
    while (stops-- > 0) {
        // Read before answerStop() clears it. Starts were answered above, so a start and two stops
        // waiting together give one stop with a preview and one with "not recording".
        const bool wasRecording = recording_;
        answerStop(wasRecording, wasRecording ? std::nullopt : std::optional<std::string>("not recording"));
    }
}

}  // namespace vantiro
