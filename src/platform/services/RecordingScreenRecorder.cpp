#include "platform/services/RecordingScreenRecorder.h"

namespace vantiro {

void RecordingScreenRecorder::startRecording(RecordingStartHandler handler) {
    calls_.emplace_back("start");
    starts_.push_back(std::move(handler));
}

void RecordingScreenRecorder::stopRecording(RecordingStopHandler handler) {
    calls_.emplace_back("stop");
    stops_.push_back(std::move(handler));
}

bool RecordingScreenRecorder::answerStart(std::optional<std::string> error) {
    if (starts_.empty()) return false;
    // Taken out first: the handler may start or stop again.
    auto handler = std::move(starts_.front());
    starts_.erase(starts_.begin());
    if (!error) recording_ = true;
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

}  // namespace vantiro
