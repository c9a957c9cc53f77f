// The world-map save slots: their names, which is current, when each was
// saved, and a load waiting for the session to recognise the room.
#pragma once

#include "core/ControllerTypes.h"
#include "core/FieldTable.h"
#include "platform/ar/ARWorldMap.h"
#include "platform/foundation/Timer.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vantiro {

struct SaveSlotState {
    std::vector<std::string> saveSlots{"Slot A", "Slot B", "Slot C"};
    std::int64_t currentSaveSlot = 0;
    std::map<std::string, std::string> savedTimes{{"Slot A", ""}, {"Slot B", ""}, {"Slot C", ""}};
    bool slotAFilled = false, slotBFilled = false, slotCFilled = false;
    // Set by the controller: the documents folder's "worldMapURL"; each
    // slot's file is this path with the slot's letter appended.
    std::filesystem::path worldMapURL;

    // A loaded map whose room the session has not recognised yet: its
    // content waits, the content shown before is hidden, and after a while
    // the user is offered to give up.
    bool relocalizing = false;
    std::int64_t relocalizingSlot = 0;
    std::vector<WorldMapRecord> pendingRecords;
    std::vector<NodePtr> hiddenWhileRelocalizing;
    std::shared_ptr<Timer> relocalizationTimer = std::make_shared<Timer>();

    static constexpr auto fields() {
        using S = SaveSlotState;
        return std::tuple{VANTIRO_FIELD(S, saveSlots),   VANTIRO_FIELD(S, currentSaveSlot),
                          VANTIRO_FIELD(S, savedTimes),  VANTIRO_FIELD(S, slotAFilled),
                          VANTIRO_FIELD(S, slotBFilled), VANTIRO_FIELD(S, slotCFilled),
                          VANTIRO_FIELD(S, worldMapURL), VANTIRO_FIELD(S, relocalizing),
                          VANTIRO_FIELD(S, relocalizationTimer)};
    }
};

}  // namespace vantiro
