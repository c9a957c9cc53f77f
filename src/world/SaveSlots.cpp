#include "world/SaveSlots.h"

#include "settings/DeveloperTools.h"

namespace vantiro {

void SaveSlots::launchSaveLoad() {
    vc.enterToolMode(microapps::SaveLoad);
    vc.lastApp = microapps::SaveLoad;
    vc.disableDoubleTap();
    // SaveSlots: showSlots
}

void SaveSlots::exitSaveLoad() {
    vc.screenCenterLeftButton->setHidden(true);
    vc.screenCenterRightButton->setHidden(true);
    vc.removeTemporaryModel();
    vc.disablePan();
    DeveloperTools(vc).developerViewOff();
    vc.launchHome();
}

ModeStatusText SaveSlots::statusText() const {
    const SaveSlotState& saves = vc.saves;
    if (saves.currentSaveSlot >= 0 && static_cast<std::size_t>(saves.currentSaveSlot) < saves.saveSlots.size()) {
        return std::optional<std::string>{"Save to " + saves.saveSlots[static_cast<std::size_t>(saves.currentSaveSlot)]};
    }
    return std::nullopt;
}

}  // namespace vantiro
