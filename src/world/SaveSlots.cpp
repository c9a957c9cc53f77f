// Map: slots on disk | entry and exit | browsing | save | load and
// relocalisation | delete.
#include "world/SaveSlots.h"

#include "art/PinchChrome.h"
#include "settings/DeveloperTools.h"
#include "settings/ShownProp.h"
#include "world/WorldContent.h"

#include "platform/Platform.h"
#include "platform/scene/SceneViewOptions.h"

#include <algorithm>
#include <system_error>

namespace vantiro {

namespace {

// Keeps up to three maps of a room on disk, one per slot, and shows the current slot through a
// floppy disk prop, the status line and the mode's buttons. The current slot index picks what
// saving, loading and deleting act on, while the filled flags and times in the shared state mirror
// the disk and decide which buttons appear. Loading has two stages: the room's content is hidden
// and the session rerun with the map, then a later tracking change either builds the saved content
// or brings the hidden content back. Until then a timer offers the user a way out.
constexpr const char* floppyDiskScene = "art.scnassets/#UI/Floppy Disk.scn";
constexpr float floppyDiskScale = 0.03f;
// The slot number indexes this string for both the file name and the stored date's key, so
// changing a letter cuts existing saves off from their slot.
constexpr const char* slotLetters = "ABC";

// The stored key of a slot's save date ("worldMapSavedA" ...).
std::string savedDateKey(std::int64_t slot) { return std::string("worldMapSaved") + slotLetters[slot]; }

// Slots 0 to 2 have a letter, a filled flag and a date key. A fourth name in the slot list would
// pass currentName() but must still be stopped here.
bool isSlot(std::int64_t slot) { return slot >= 0 && slot < 3; }

}  // namespace

// --- slots on disk ---

std::filesystem::path SaveSlots::slotFile(std::int64_t slot) const {
    std::filesystem::path file = vc.saves.worldMapURL;
    // Appending with += adds no path separator, so slot 1 turns "worldMapURL" into "worldMapURLB".
    // An index out of range falls back to A to keep the lookup in bounds, so code that writes or
    // removes a file checks isSlot() first.
    file += std::string(1, slotLetters[isSlot(slot) ? slot : 0]);
    return file;
}

// Rebuilds the flags and times from the files present; it touches no buttons or text, which
// showSaveSlot() does.
void SaveSlots::readSlotsFromDisk() {
    SaveSlotState& saves = vc.saves;
    // With an error code passed in, these file calls report failure instead of throwing, and a
    // query that fails reads as "not there".
    std::error_code ec;
    // One file used to serve every slot: it becomes Slot A's, so a map saved
    // by an older build can still be loaded.
    if (std::filesystem::exists(saves.worldMapURL, ec) && !std::filesystem::exists(slotFile(0), ec)) {
        // Runs before the loop below, so a file moved here is already counted as Slot A's in the
        // same pass.
        std::filesystem::rename(saves.worldMapURL, slotFile(0), ec);
        if (ec) vc.consoleLine("-> Vantiro Warning: Could not move the old world map to Slot A: " + ec.message());
    }
    UserDefaults& defaults = vc.platform().defaults();
    for (std::int64_t slot = 0; slot < 3; ++slot) {
        const bool filled = std::filesystem::is_regular_file(slotFile(slot), ec);
        setFilled(slot, filled);
        std::string time;
        if (filled) {
            // The stored date counts only beside an existing file and only if it really holds a
            // date; otherwise the time stays empty and the slot can still be filled.
            if (auto stored = defaults.objectForKey(savedDateKey(slot)); stored && std::holds_alternative<Date>(*stored)) {
                time = vc.platform().dateFormatter().mediumTime(std::get<Date>(*stored));
            }
        }
        saves.savedTimes[saves.saveSlots[static_cast<std::size_t>(slot)]] = time;
    }
}

bool SaveSlots::isFilled(std::int64_t slot) const {
    const SaveSlotState& saves = vc.saves;
    return slot == 0 ? saves.slotAFilled : slot == 1 ? saves.slotBFilled : slot == 2 && saves.slotCFilled;
}

void SaveSlots::setFilled(std::int64_t slot, bool filled) {
    SaveSlotState& saves = vc.saves;
    if (slot == 0) saves.slotAFilled = filled;
    if (slot == 1) saves.slotBFilled = filled;
    if (slot == 2) saves.slotCFilled = filled;
}

// The pointer leads into the slot name list, so it must not be kept across a change to that list.
// It is null when the current index lies outside the list.
const std::string* SaveSlots::currentName() const {
    const SaveSlotState& saves = vc.saves;
    if (saves.currentSaveSlot < 0 || static_cast<std::size_t>(saves.currentSaveSlot) >= saves.saveSlots.size()) {
        return nullptr;
    }
    return &saves.saveSlots[static_cast<std::size_t>(saves.currentSaveSlot)];
}

// --- entry and exit ---

void SaveSlots::launchSaveLoad() {
    vc.enterToolMode(microapps::SaveLoad);
    vc.lastApp = microapps::SaveLoad;
    if (vc.vr.glassesUI) vc.vr.glassesUI->setHidden(true);
    vc.leftButton->setBackgroundImage(std::string("Load Save Button"));
    vc.rightButton->setBackgroundImage(std::string("Delete Photo Button"));
    vc.mainButton->setBackgroundImage(std::string("Save Photo Button"));
    vc.screenCenterLeftButton->setHidden(false);
    vc.screenCenterRightButton->setHidden(false);
    // The floppy comes before showSaveSlot(), which hangs the date label on it.
    showFloppyDisk();
    showSaveSlot();
    vc.disableDoubleTap();
}

void SaveSlots::exitSaveLoad() {
    vc.screenCenterLeftButton->setHidden(true);
    vc.screenCenterRightButton->setHidden(true);
    vc.removeTemporaryModel();
    vc.disablePan();
    // Loading a map turns the feature points on, so they must not follow the user Home. Should
    // this rerun the session during a waiting load, the map kept in the controller's configuration
    // lets the load go on.
    DeveloperTools(vc).developerViewOff();
    vc.launchHome();
}

ModeStatusText SaveSlots::statusText() const {
    if (const std::string* name = currentName()) return std::optional<std::string>{"Save to " + *name};
    return std::nullopt;
}

void SaveSlots::showFloppyDisk() { showPropAhead(vc, floppyDiskScene, floppyDiskScale); }

// --- browsing ---

void SaveSlots::showSaveSlot() {
    makeDateLabel();
    const std::string* name = currentName();
    if (!name || !isSlot(vc.saves.currentSaveSlot)) return;
    const bool filled = isFilled(vc.saves.currentSaveSlot);
    vc.setStatusText(filled ? "Saved - " + vc.saves.savedTimes[*name] : "Save to " + *name);
    // Save and the Load/Delete pair exclude each other: a filled slot hides Save, so it has to be
    // deleted before it can be saved to again.
    vc.mainButton->setHidden(filled);
    vc.leftButton->setHidden(!filled);
    vc.rightButton->setHidden(!filled);
}

void SaveSlots::makeDateLabel() {
    const NodePtr& floppy = vc.art.temporaryDecoration.model;
    if (!floppy) return;
    TextParameters parameters;
    // This is today's date, whatever the slot holds; the time of the save appears in the status
    // line.
    parameters.string = vc.platform().dateFormatter().string(vc.platform().clock().now(), "M/dd/yyyy");
    parameters.extrusionDepth = 1.0f;
    auto label = Node::make(Geometry::text(std::move(parameters)));
    label->setScale(Vector3(0.18f));
    label->setPosition({-5.5f, -8.0f, 4.0f});
    // Each call adds another label without looking for an older one, so callers put up the floppy
    // anew first.
    floppy->addChildNode(label);
}

void SaveSlots::nextSaveSlot() { stepSaveSlot(1); }
void SaveSlots::previousSaveSlot() { stepSaveSlot(-1); }

void SaveSlots::stepSaveSlot(std::int64_t step) {
    SaveSlotState& saves = vc.saves;
    saves.currentSaveSlot = wrappedIndex(saves.currentSaveSlot, step, saves.saveSlots.size());
    showFloppyDisk();
    vc.playUISound("UISound - Soft Tap");
    showSaveSlot();
    if (!vc.batterySaverMode) vc.selectionHaptic();
}

// --- save ---

void SaveSlots::presentAlert(const std::string& title, const std::string& message) {
    auto alert = UIAlertController::make(title, message);
    alert->addAction(UIAlertAction{"OK", AlertActionStyle::defaultStyle, {}});
    vc.platform().chrome().alerts().present(alert, true);
}

void SaveSlots::saveWorldMap() {
    const std::int64_t slot = vc.saves.currentSaveSlot;
    // The content's anchors go into the session just long enough to be mapped.
    WorldContent content(vc);
    std::vector<WorldMapRecord> records = content.capture();
    WorldMapResult captured = vc.platform().session().getCurrentWorldMap();
    // The anchors leave again before the result is looked at, so a failed capture does not leave
    // them in the session.
    content.releaseAnchors(records);
    std::optional<std::string> failure;
    if (!captured.ok()) {
        failure = captured.error().message;
    } else if (!isSlot(slot)) {
        // Without this branch slotFile() would fall back to A and a bad index would overwrite Slot
        // A's map.
        failure = std::string("There is no such slot.");
    } else {
        // The content records travel inside the map's own file, which is where loadWorldMap()
        // finds them again.
        captured.map().records = std::move(records);
        if (auto error = captured.map().save(slotFile(slot))) failure = error->message;
    }
    if (failure) {
        presentAlert("Saving a 3D map here failed.", *failure + " Try scanning more of the area or enable flash!");
        vc.playUISound("UISound - Prediction Failed");
        // Leaving here keeps the flags, the buttons and the stored date as they were before the
        // attempt.
        return;
    }

    presentAlert("Map Saved", "A 3D map of this room was saved for later and can be shared with others!");
    vc.mainButton->setHidden(true);
    vc.rightButton->setHidden(false);
    vc.leftButton->setHidden(false);
    // One reading of the clock serves both the status line and the stored date, so the time
    // rebuilt at the next start is that of this save.
    const Date now = vc.platform().clock().now();
    const std::string time = vc.platform().dateFormatter().mediumTime(now);
    vc.setStatusText("Saved - " + time);
    vc.playUISound("UISound - Prediction Confirmed");
    setFilled(slot, true);
    vc.saves.savedTimes[vc.saves.saveSlots[static_cast<std::size_t>(slot)]] = time;
    vc.platform().defaults().setObject(savedDateKey(slot), UserDefaults::Value(now));
    vc.platform().defaults().synchronize();
}

// --- load and relocalisation ---

void SaveSlots::loadWorldMap() {
    SaveSlotState& saves = vc.saves;
    const std::int64_t slot = saves.currentSaveSlot;
    const std::string* name = currentName();
    if (!name || !isSlot(slot)) return;
    // A bad file changes nothing: the session keeps running as it was.
    WorldMapResult loaded = ARWorldMap::load(slotFile(slot));
    if (!loaded.ok()) {
        presentAlert("Loading the 3D map failed.", loaded.error().message);
        vc.playUISound("UISound - Prediction Failed");
        return;
    }

    // A load over a load still waiting gives the first one's content back first.
    if (saves.relocalizing) startFresh();
    ARWorldMap& map = loaded.map();
    // Filled only after an earlier waiting load has been given back, because giving back empties
    // this list. The records are taken out before the map itself is moved into its shared,
    // constant form.
    saves.pendingRecords = std::move(map.records);
    map.records.clear();
    ARWorldTrackingConfiguration relocalize;
    relocalize.planeDetection = ARPlaneDetection::horizontal | ARPlaneDetection::vertical;
    relocalize.initialWorldMap = std::make_shared<const ARWorldMap>(std::move(map));
    // The controller's configuration holds the map while the room is being
    // recognised: a re-run of the session (the developer view going off)
    // keeps it, or the room would never be recognised.
    vc.configuration.initialWorldMap = relocalize.initialWorldMap;

    presentAlert("Map Loaded", "A 3D map of this room was reloaded successfully!");
    vc.setStatusText("Loaded from " + *name);
    vc.sceneView->debugOptions = showFeaturePoints;

    // What the room shows now waits out of sight: it is replaced once the
    // room is recognised, and comes back if the user gives up.
    saves.hiddenWhileRelocalizing.clear();
    for (const NodePtr& node : WorldContent(vc).roomContentNodes()) {
        // A node that was already hidden stays off the list, so giving up does not reveal
        // something that was out of sight for another reason.
        if (node->isHidden()) continue;
        node->setHidden(true);
        saves.hiddenWhileRelocalizing.push_back(node);
    }
    // Set before the session runs, since trackingChanged() ignores tracking changes while this is
    // false.
    saves.relocalizing = true;
    // The user may browse to another slot while the load waits; the alert and the final status
    // line must still name this one.
    saves.relocalizingSlot = slot;
    vc.platform().session().run(relocalize, ARRunOptions::resetTracking | ARRunOptions::removeExistingAnchors);
    offerToStartFresh();
}

// Arms a one-shot timer. "Keep Trying" calls this again, so the question returns after each
// further wait for as long as the load is pending.
void SaveSlots::offerToStartFresh() {
    // The timer and the alert's buttons hold the controller weakly: if it is gone when they fire,
    // they do nothing.
    std::weak_ptr<ViewController::SelectorTarget> target = vc.selectorTarget();
    vc.saves.relocalizationTimer->invalidate();
    vc.saves.relocalizationTimer = vc.platform().runLoop().scheduledTimer(
        kRelocalizationPatience, false,
        [target](Timer&) {
            auto strong = target.lock();
            // The load may have ended between arming the timer and its firing.
            if (!strong || !strong->controller->saves.relocalizing) return;
            ViewController& controller = *strong->controller;
            const std::string slotName =
                controller.saves.saveSlots[static_cast<std::size_t>(controller.saves.relocalizingSlot)];
            auto alert = UIAlertController::make(
                std::string("Still Relocalizing"),
                "This room does not match the map saved to " + slotName +
                    " yet. Keep looking around the room, or start fresh here: nothing you placed is lost.");
            alert->addAction(UIAlertAction{"Keep Trying", AlertActionStyle::cancel, [target](const UIAlertAction&) {
                                               if (auto again = target.lock()) SaveSlots(*again->controller).offerToStartFresh();
                                           }});
            alert->addAction(UIAlertAction{"Start Fresh", AlertActionStyle::defaultStyle, [target](const UIAlertAction&) {
                                               if (auto again = target.lock()) SaveSlots(*again->controller).startFresh();
                                           }});
            controller.platform().chrome().alerts().present(alert, true);
        },
        "relocalizationPatience");
}

// True means the waiting load has dealt with this change. False means that no load waits, that the
// state is not one it handles, or that the load has just been given up.
bool SaveSlots::trackingChanged(const ARTrackingState& state) {
    SaveSlotState& saves = vc.saves;
    if (!saves.relocalizing) return false;
    if (state == ARTrackingState::normal()) {
        // Normal tracking without the map's anchors means a run without the
        // map took over: the room was not recognised, so nothing is replaced.
        const auto held = vc.platform().session().anchors();
        const auto restored = [&](const ARAnchorPtr& mapped) {
            return std::any_of(held.begin(), held.end(),
                               [&](const ARAnchorPtr& a) { return a->identifier() == mapped->identifier(); });
        };
        const auto& pendingMap = vc.configuration.initialWorldMap;
        const auto& mapped = pendingMap ? pendingMap->anchors : std::vector<ARAnchorPtr>{};
        // One mapped anchor in the session is enough: with five in the map and one held, the load
        // finishes; with none held, the old content returns. A map without anchors cannot be
        // tested this way, so normal tracking alone completes it.
        if (!mapped.empty() && std::none_of(mapped.begin(), mapped.end(), restored)) {
            vc.consoleLine("-> Vantiro Warning: Tracking restarted without the loaded map; the room keeps what it shows.");
            giveBackHiddenContent();
            return false;
        }
        finishLoad();
        return true;
    }
    if (state.status != ARTrackingStatus::limited) return false;
    switch (state.reason) {
        case ARTrackingStateReason::relocalizing: vc.setStatusText(std::string("Relocalizing..")); return true;
        // The "Loaded from" line stays while the new run starts.
        case ARTrackingStateReason::initializing: return true;
        default: return false;
    }
}

// The shared end of both outcomes. Dropping the map from the configuration keeps later reruns from
// trying to recognise this room again; the pending records and hidden nodes are left to the
// caller.
void SaveSlots::stopRelocalizing() {
    vc.saves.relocalizing = false;
    vc.configuration.initialWorldMap.reset();
    vc.saves.relocalizationTimer->invalidate();
}

void SaveSlots::finishLoad() {
    SaveSlotState& saves = vc.saves;
    stopRelocalizing();
    WorldContent content(vc);
    // Clearing has to come before restoring, or it would take the new content away too. The hidden
    // nodes belong to the replaced content, so their list is emptied without showing them.
    content.clear();
    saves.hiddenWhileRelocalizing.clear();
    const std::vector<WorldMapRecord> records = std::move(saves.pendingRecords);
    saves.pendingRecords.clear();
    const std::size_t built = content.restore(records);
    if (built > 0) vc.rightMenuItemFour->setHidden(false);
    vc.setStatusText("Loaded from " + saves.saveSlots[static_cast<std::size_t>(saves.relocalizingSlot)]);
}

void SaveSlots::giveBackHiddenContent() {
    SaveSlotState& saves = vc.saves;
    stopRelocalizing();
    saves.pendingRecords.clear();
    for (const NodePtr& node : saves.hiddenWhileRelocalizing) node->setHidden(false);
    saves.hiddenWhileRelocalizing.clear();
}

void SaveSlots::startFresh() {
    // An alert can still be open when the load finishes; a late tap on "Start Fresh" must not
    // reset the session then.
    if (!vc.saves.relocalizing) return;
    giveBackHiddenContent();
    // Comes after the give-back, which has removed the map from the configuration.
    vc.rerunSession(ARRunOptions::resetTracking | ARRunOptions::removeExistingAnchors);
    vc.refreshLabel();
}

// --- delete ---

void SaveSlots::deleteSaveSlot() {
    SaveSlotState& saves = vc.saves;
    const std::string* name = currentName();
    if (!name || !isSlot(saves.currentSaveSlot)) return;
    presentAlert("Map Deleted", "The 3D map saved to " + *name + " was deleted.");
    // The slot's own file goes with it: nothing of the map is left behind.
    std::error_code ec;
    // A file that is already missing is not an error here; the code is set only when a removal
    // fails.
    std::filesystem::remove(slotFile(saves.currentSaveSlot), ec);
    if (ec) vc.consoleLine("-> Vantiro Warning: Could not remove the map of " + *name + ": " + ec.message());
    vc.platform().defaults().removeObjectForKey(savedDateKey(saves.currentSaveSlot));
    vc.platform().defaults().synchronize();
    setFilled(saves.currentSaveSlot, false);
    saves.savedTimes[*name] = "";
    showFloppyDisk();
    vc.setStatusText(std::string());
    makeDateLabel();
    // Sets the empty slot's layout by hand, as showSaveSlot() would, but leaves the status line
    // blank until the delayed refresh.
    vc.mainButton->setHidden(false);
    vc.leftButton->setHidden(true);
    vc.rightButton->setHidden(true);
    vc.playUISound("UISound - Undo");
    vc.scheduleRefreshLabel(1.0);
}

}  // namespace vantiro
