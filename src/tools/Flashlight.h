// The rear camera's torch, switched from the camera's sub-panel and from the
// settings menu. Each place has its own button, images and no-torch text.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

#include <string>

namespace vantiro {

class Flashlight : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    // The fourth left item of the camera's open sub-panel.
    void toggleFromCameraPanel();
    // The third right item of the settings menu.
    void toggleFromSettings();

private:
    struct Variant {
        UIButton& button;
        std::string onImage;   // shown while the torch is off: tap to switch on
        std::string offImage;  // shown while it shines
        std::string noTorchMessage;
    };
    void toggleTorch(const Variant& variant);
};

}  // namespace vantiro
