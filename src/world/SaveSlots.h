// The world-map save slots: three slots, each with its own map file, browsed
// with the screen-centre buttons over a floating floppy disk. A save keeps
// the room's map and the user's content; a load relocalises into the saved
// room and brings the content back where it was.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

#include <filesystem>

namespace vantiro {

// Seconds of relocalising before the user is offered to start fresh.
inline constexpr double kRelocalizationPatience = 20.0;

class SaveSlots : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    // At start-up: which slots hold a map, and when each was saved, come
    // from the files and the stored save times. A map file of an older
    // build, shared by every slot, becomes Slot A's.
    void readSlotsFromDisk();
    std::filesystem::path slotFile(std::int64_t slot) const;

    void launchSaveLoad();
    // The developer view goes off with the slots.
    void exitSaveLoad();
    // "Save to " + the current slot's name.
    ModeStatusText statusText() const;

    void nextSaveSlot();
    void previousSaveSlot();
    void showSaveSlot();
    void makeDateLabel();

    void saveWorldMap();
    void loadWorldMap();
    void deleteSaveSlot();

    // The session's tracking reports while a load waits; true when the load
    // took care of the status label.
    bool trackingChanged(const ARTrackingState& state);
    // Gives the waiting load up: a fresh session, the hidden content shown again.
    void startFresh();

private:
    void stepSaveSlot(std::int64_t step);
    bool isFilled(std::int64_t slot) const;
    void setFilled(std::int64_t slot, bool filled);
    const std::string* currentName() const;
    void showFloppyDisk();
    // The session no longer waits for the room: the map and its timer go.
    void stopRelocalizing();
    void finishLoad();
    // Ends a waiting load: the content shown before the load is shown again.
    void giveBackHiddenContent();
    void offerToStartFresh();
    void presentAlert(const std::string& title, const std::string& message);
};

}  // namespace vantiro
