// The background music player: the song list, play and pause, the
// boombox shown ahead of the device.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class BackgroundMusic : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchBackgroundMusic();
    void exitBackgroundMusic();
    // The playing song and its artist; nothing while no song plays.
    ModeStatusText statusText() const;
};

}  // namespace vantiro
