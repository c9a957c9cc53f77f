// Test double of the screen recorder: records every call in order ("start",
// "stop") and holds each handler until the test answers it, so a test can
// check what happens before and after the recorder replies.
#pragma once

#include "platform/services/ScreenRecorder.h"

#include <vector>

namespace vantiro {

class RecordingScreenRecorder final : public ScreenRecorder {
public:
    bool isAvailable() const override { return available_; }
    bool isRecording() const override { return recording_; }
    void startRecording(RecordingStartHandler handler) override;
    void stopRecording(RecordingStopHandler handler) override;

    void setAvailable(bool available) { available_ = available; }
    // Answers the oldest waiting start (false when none waits). Without an
    // error the recorder is recording afterwards.
    bool answerStart(std::optional<std::string> error = std::nullopt);
    // Answers the oldest waiting stop; the recorder is no longer recording.
    bool answerStop(bool previewAvailable, std::optional<std::string> error = std::nullopt);

    const std::vector<std::string>& calls() const { return calls_; }
    std::size_t waitingStarts() const { return starts_.size(); }
    std::size_t waitingStops() const { return stops_.size(); }

private:
    bool available_ = true;
    bool recording_ = false;
    std::vector<std::string> calls_;
    std::vector<RecordingStartHandler> starts_;
    std::vector<RecordingStopHandler> stops_;
};

}  // namespace vantiro
