#include "tools/Flashlight.h"

#include "platform/Platform.h"

namespace vantiro {

void Flashlight::toggleFromCameraPanel() {
    toggleTorch({*vc.leftMenuItemFour, "Flash On Buttonless", "Flash Off Buttonless", "No flash on device."});
}

void Flashlight::toggleFromSettings() {
    toggleTorch({*vc.rightMenuItemThree, "Flash On Button", "Flash Off Button", "No Flash On Device."});
}

void Flashlight::toggleTorch(const Variant& variant) {
    TorchDevice* torch = vc.platform().services().torch.get();
    if (torch && torch->hasTorch()) {
        std::string error;
        if (!torch->lockForConfiguration(&error)) {
            // A torch that cannot be configured changes nothing; the log says why.
            vc.logLine("-> Vantiro Warning: " + error + "\n");
        } else if (torch->torchMode() == TorchMode::on) {
            if (torch->setTorchMode(TorchMode::off, &error)) {
                variant.button.setBackgroundImage(variant.onImage);
                vc.setStatusText(std::string("Flashlight Off"));
                vc.playUISound("UISound - Flash Off");
            } else {
                vc.logLine("-> Vantiro Warning: " + error + "\n");
            }
            torch->unlockForConfiguration();
        } else {
            if (torch->setTorchModeOnWithLevel(1.0f, &error)) {
                variant.button.setBackgroundImage(variant.offImage);
                vc.setStatusText(std::string("Flashlight On"));
                vc.playUISound("UISound - Flash On");
            } else {
                vc.logLine("-> Vantiro Warning: " + error + "\n");
            }
            torch->unlockForConfiguration();
        }
    } else {
        vc.setStatusText(variant.noTorchMessage);
    }
    vc.scheduleRefreshLabel(2.0);
    vc.selectionHaptic();
}

}  // namespace vantiro
