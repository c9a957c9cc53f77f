// Cinematic mode: the screen cleared of chrome for filming, with a
// clapperboard as a cue; a hold or a double tap leaves it. And the screen
// recording the camera starts with a hold on its main button and stops with
// a tap, its button blinking red meanwhile.
//
// Map: entry and exit | the clapperboard | recording: start, blink, stop,
// preview.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class Cinematic : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchCinematic();
    // The nametags of the agents that want them come back with the chrome;
    // the clapperboard and its timer go.
    void exitCinematic();
    // A hold leaves once, as it is recognised.
    void longPress(UIGestureRecognizer& sender);

    // The camera's hold: starts a recording once, as the hold is recognised;
    // ignored while a recording starts, runs or stops.
    void recordingPress(UIGestureRecognizer& sender);
    void startScreenRecording();
    // The camera's main button while recording.
    void stopScreenRecording();
    // One look of the blinking main button; the next comes 0.6 s later.
    void blinkRecordingButton();

private:
    // Takes away `board` if it is still the shown model (the cue's timer).
    void removeClapperboard(NodePtr board);
    // The camera's chrome as it was before the hold.
    void restoreCameraChrome();
    void startFailed(const std::string& why);
    void recordingStopped(bool previewAvailable, const std::optional<std::string>& error);
    void presentPreview(const std::string& fileName);
};

}  // namespace vantiro
