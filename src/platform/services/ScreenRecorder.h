// Screen recording: start, stop, and at the end the platform's preview (with
// its share sheet), when the recorder has one to offer. Handlers run later,
// on the main thread, when the recorder has done its part.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vantiro {

using RecordingStartHandler = std::function<void(std::optional<std::string> error)>;
using RecordingStopHandler = std::function<void(bool previewAvailable, std::optional<std::string> error)>;

class ScreenRecorder {
public:
    virtual ~ScreenRecorder() = default;
    virtual bool isAvailable() const = 0;
    virtual bool isRecording() const = 0;
    virtual void startRecording(RecordingStartHandler handler) = 0;
    virtual void stopRecording(RecordingStopHandler handler) = 0;
    // Once per frame (DeviceServices::update): a recorder answers here.
    virtual void update(double /*now*/) {}

    // The preview of the last finished recording: its file name, and the
    // desktop's two ways to reach it. A recorder without files has none.
    virtual std::optional<std::string> lastRecordingName() const { return std::nullopt; }
    virtual void openLastRecording() {}
    virtual void showLastRecordingInFolder() {}
};

}  // namespace vantiro
