/*
 * Switches the torch to the opposite of its present mode and brings the pressed button, the status
 * text and the sound into line with it. Both entry points only choose a Variant and leave the work
 * to toggleTorch, which reports failures to the log or the status label.
 */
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
    std::string error;
    if (!torch || !torch->hasTorch()) {
        vc.setStatusText(variant.noTorchMessage);
    } else if (!torch->lockForConfiguration(&error)) {
        // A torch that cannot be configured changes nothing; the log says why.
        vc.logLine("-> Vantiro Warning: " + error + "\n");
    } else {
        // Any mode other than on, an automatic one included, is switched to on.
        const bool turnOn = torch->torchMode() != TorchMode::on;
        const bool switched =
            turnOn ? torch->setTorchModeOnWithLevel(1.0f, &error) : torch->setTorchMode(TorchMode::off, &error);
        if (switched) {
            // The button offers the opposite of what the torch now does.
            variant.button.setBackgroundImage(turnOn ? variant.offImage : variant.onImage);
            vc.setStatusText(std::string(turnOn ? "Flashlight On" : "Flashlight Off"));
            vc.playUISound(turnOn ? "UISound - Flash On" : "UISound - Flash Off");
        } else {
            vc.logLine("-> Vantiro Warning: " + error + "\n");
        }
        // The lock was taken above, so it is released whether or not the switch worked.
        torch->unlockForConfiguration();
    }
    vc.scheduleRefreshLabel(2.0);
    vc.selectionHaptic();
}

}  // namespace vantiro
