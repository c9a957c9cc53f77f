// The world-map save slots: their names, which is current, when each was
// saved and the one file every slot shares.
#pragma once

#include "core/FieldTable.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vantiro {

struct SaveSlotState {
    std::vector<std::string> saveSlots{"Slot A", "Slot B", "Slot C"};
    std::int64_t currentSaveSlot = 0;
    std::map<std::string, std::string> savedTimes{{"Slot A", ""}, {"Slot B", ""}, {"Slot C", ""}};
    bool slotAFilled = false, slotBFilled = false, slotCFilled = false;
    // Set by the controller: the one world-map file lives in the documents folder.
    std::filesystem::path worldMapURL;

    static constexpr auto fields() {
        using S = SaveSlotState;
        return std::tuple{VANTIRO_FIELD(S, saveSlots),   VANTIRO_FIELD(S, currentSaveSlot),
                          VANTIRO_FIELD(S, savedTimes),  VANTIRO_FIELD(S, slotAFilled),
                          VANTIRO_FIELD(S, slotBFilled), VANTIRO_FIELD(S, slotCFilled),
                          VANTIRO_FIELD(S, worldMapURL)};
    }
};

}  // namespace vantiro
