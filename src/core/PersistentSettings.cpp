// Writes to the settings store. Every user action's writes end with one
// synchronize; nothing is saved at shutdown.
#include "core/SettingsKeys.h"
#include "core/ViewController.h"

#include "platform/Platform.h"

namespace vantiro {

void ViewController::resetTutorials() {
    UserDefaults& defaults = platform_.defaults();
    for (std::string_view key : kTutorialEraseOrder) {
        defaults.setBool(std::string(key), false);
        // "vrTutComplete" has no mirror field; vrTutCompletedThisSession stays as it is.
        if (bool* field = tutorialFlag(key)) *field = false;
    }
    defaults.synchronize();
    logLine("---> Vantiro: All tutorial progress was erased successfully!\n");
}

void ViewController::storeLeftyMode() {
    platform_.defaults().setBool("leftyMode", leftyMode);
    platform_.defaults().synchronize();
}

}  // namespace vantiro
