// Test double of the screen recorder, and the desktop's recorder until a
// real one exists: records every call in order ("start", "stop") and never
// answers during the call. The next update (the next frame) answers every
// call still waiting: a start with the start error, if one was set, else by
// recording into the next file; a stop by ending the recording with a
// preview. A test may also answer a call itself, before that update, to
// check what happens before and after the recorder replies.
#pragma once

#include "platform/services/ScreenRecorder.h"

#include <optional>
#include <string>
#include <vector>

namespace vantiro {

class RecordingScreenRecorder final : public ScreenRecorder {
public:
    bool isAvailable() const override { return available_; }
    bool isRecording() const override { return recording_; }
    void startRecording(RecordingStartHandler handler) override;
    void stopRecording(RecordingStopHandler handler) override;
    void update(double now) override;
    // The file of a finished recording; "open" and "show" join the calls.
    std::optional<std::string> lastRecordingName() const override { return recording_ ? std::nullopt : file_; }
    void openLastRecording() override { calls_.emplace_back("open"); }
    void showLastRecordingInFolder() override { calls_.emplace_back("show"); }

    void setAvailable(bool available) { available_ = available; }
    // Answers the oldest waiting start (false when none waits). Without an
    // error the recorder is recording afterwards.
    bool answerStart(std::optional<std::string> error = std::nullopt);
    // Answers the oldest waiting stop; the recorder is no longer recording.
    bool answerStop(bool previewAvailable, std::optional<std::string> error = std::nullopt);

    // What every later start answers with (none: starts succeed).
    void setStartError(std::optional<std::string> error) { startError_ = std::move(error); }

    const std::vector<std::string>& calls() const { return calls_; }
    std::size_t startCount() const { return startCount_; }
    std::size_t stopCount() const { return stopCount_; }
    // The file of the recording under way or the last one ("recording-1.mp4").
    const std::optional<std::string>& file() const { return file_; }
    std::size_t waitingStarts() const { return starts_.size(); }
    std::size_t waitingStops() const { return stops_.size(); }

private:
    bool available_ = true;
    bool recording_ = false;
    std::optional<std::string> startError_;
    std::optional<std::string> file_;
    std::size_t startCount_ = 0;
    std::size_t stopCount_ = 0;
    std::size_t recordings_ = 0;
    std::vector<std::string> calls_;
    std::vector<RecordingStartHandler> starts_;
    std::vector<RecordingStopHandler> stops_;
};

}  // namespace vantiro
