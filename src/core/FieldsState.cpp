// Every field that is not an interface element, as JSON by its name: values
// as they are, absent optionals as null, lists of strings as arrays, other
// lists as their length, string maps as objects, enumerations by case name,
// timers as {"valid": bool}, scene nodes as {"name", "attached"}.
#include "core/ViewController.h"

namespace vantiro {

namespace {

using json = nlohmann::json;

json timerJson(const TimerRef& timer) { return {{"valid", timer && timer->isValid()}}; }

json nodeJson(const NodePtr& node) {
    if (!node) return nullptr;
    return {{"name", node->name()}, {"attached", node->parent() != nullptr}};
}

template <typename T>
json optionalJson(const std::optional<T>& value) {
    return value ? json(*value) : json(nullptr);
}

json dateJson(const std::optional<Date>& date) { return date ? json(date->iso8601()) : json(nullptr); }

}  // namespace

json ViewController::fieldsState() const {
    json f = json::object();

    f["sceneView"] = {{"debugOptions", sceneView->debugOptions},
                      {"autoenablesDefaultLighting", sceneView->autoenablesDefaultLighting},
                      {"automaticallyUpdatesLighting", sceneView->automaticallyUpdatesLighting},
                      {"rendersCameraGrain", sceneView->rendersCameraGrain},
                      {"technique", sceneView->technique.has_value()}};
    f["audioSession"] = {{"category", audioSession.category},
                         {"mode", audioSession.mode},
                         {"active", audioSession.active}};

    // Scene objects.
    f["billboardConstraint"] = {{"freeAxes", billboardConstraint->freeAxes}};
    f["freeConstraint"] = {{"freeAxes", freeConstraint->freeAxes}};
    f["uiSoundPlayer"] = optionalJson(uiSoundPlayer);
    f["pointersInScene"] = pointersInScene.size();
    f["cursorsInScene"] = cursorsInScene.size();
    f["planesInScene"] = planesInScene.size();
    f["configuration"] = {{"planeDetection", static_cast<unsigned>(configuration.planeDetection)},
                          {"frameSemantics", static_cast<unsigned>(configuration.frameSemantics)}};

    // Identity.
    f["homepage"] = optionalJson(homepage);
    f["vantiroVersion"] = vantiroVersion;
    f["copyrightHolder"] = copyrightHolder;
    f["appName"] = appName;

    // Global switches.
    f["pointerDisabled"] = pointerDisabled;
    f["leftyMode"] = leftyMode;
    f["requestedReview"] = requestedReview;
    f["debugView"] = debugView;
    f["batterySaverMode"] = batterySaverMode;
    f["startsWithML"] = startsWithML;
    f["displayCameraTrackingStatus"] = displayCameraTrackingStatus;
    f["hidden"] = hidden;
    f["showKRV"] = showKRV;
    f["assistantEditorOpen"] = assistantEditorOpen;

    // Mode.
    f["currentApp"] = std::string(nameOf(currentApp));
    f["lastApp"] = std::string(nameOf(lastApp));

    // Decorations.
    f["temporaryDecoration"] = {
        {"name", temporaryDecoration.name},
        {"model", nodeJson(temporaryDecoration.model)},
        {"scale", temporaryDecoration.scale},
        {"maxScale", temporaryDecoration.maxScale},
        {"minScale", temporaryDecoration.minScale},
        {"anchoring", temporaryDecoration.anchoring ? json(std::string(caseName(*temporaryDecoration.anchoring)))
                                                    : json(nullptr)},
        {"description", optionalJson(temporaryDecoration.description)}};
    f["decorationBook"] = decorationBook.size();
    f["currentDeco"] = currentDeco;
    f["decosInScene"] = decosInScene.size();
    f["decoPointer"] = nodeJson(decoPointer);

    // Brush and stickers.
    f["strokesInScene"] = strokesInScene.size();
    f["penStrokes"] = penStrokes.size();
    f["currentColor"] = currentColor;
    f["colorBook"] = colorBook.size();
    f["brushSize"] = brushSize;
    f["brushStyle"] = brushStyle;
    f["brushShape"] = brushShape;
    f["stickerBook"] = stickerBook;
    f["stickersInScene"] = stickersInScene.size();
    f["stickerSize"] = stickerSize;
    f["currentSticker"] = currentSticker;
    f["stickerStyle"] = stickerStyle;

    // Music.
    f["radio"] = {{"launcherEnabled", radio.launcherEnabled},
                  {"currentState", std::string(caseName(radio.currentState))},
                  {"songs", radio.songs.size()},
                  {"currentSong", radio.currentSong}};
    f["songTimer"] = timerJson(songTimer);

    // Camera and photos.
    f["quedPhoto"] = quedPhoto ? json{{"width", quedPhoto->width}, {"height", quedPhoto->height}} : json(nullptr);
    f["quedNode"] = nodeJson(quedNode);
    f["faceNode"] = nodeJson(faceNode);
    f["faceAnchor"] = optionalJson(faceAnchor);
    f["frontFlashEnabled"] = frontFlashEnabled;
    f["photosInScene"] = photosInScene.size();

    // Image classification.
    f["scannedTrainingData"] = scannedTrainingData.size();
    f["scansRemaining"] = scansRemaining;
    f["latestPrediction"] = latestPrediction;
    f["visionRequests"] = visionRequests.size();
    f["dispatchQueueML"] = {{"label", dispatchQueueML->label()}};

    // Ruler.
    f["centimeterMode"] = centimeterMode;
    f["rulerNodes"] = rulerNodes.size();
    f["measurementA"] = nodeJson(measurementA);
    f["measurementB"] = nodeJson(measurementB);
    f["measurementLine"] = nodeJson(measurementLine);
    f["measurementValueLabelNode"] = nodeJson(measurementValueLabelNode);
    f["currentRulerPointer"] = nodeJson(currentRulerPointer);

    // Immersive worlds.
    f["VRWorlds"] = VRWorlds.size();
    f["VRWorld"] = nodeJson(VRWorld);
    f["vrWalk"] = timerJson(vrWalk);
    f["currentVRWorld"] = currentVRWorld;
    f["vrSoundscapeMuted"] = vrSoundscapeMuted;
    f["vrMode"] = vrMode;
    f["glassesUI"] = nodeJson(glassesUI);
    f["currentAngleY"] = currentAngleY;

    // Save slots.
    f["saveSlots"] = saveSlots;
    f["currentSaveSlot"] = currentSaveSlot;
    f["savedTimes"] = savedTimes;
    f["slotAFilled"] = slotAFilled;
    f["slotBFilled"] = slotBFilled;
    f["slotCFilled"] = slotCFilled;
    f["worldMapURL"] = worldMapURL.string();

    // Clock.
    f["startTime"] = dateJson(startTime);
    f["pausedTime"] = dateJson(pausedTime);
    f["countingDown"] = optionalJson(countingDown);
    f["paused"] = optionalJson(paused);
    f["secondsWZ"] = optionalJson(secondsWZ);
    f["minutesWZ"] = optionalJson(minutesWZ);
    f["hoursWZ"] = optionalJson(hoursWZ);
    f["seconds"] = seconds;
    f["minutes"] = minutes;
    f["hours"] = hours;
    f["pauseDuration"] = pauseDuration;
    f["universalTimeValue"] = universalTimeValue;
    f["universalSpeedValue"] = optionalJson(universalSpeedValue);
    f["consoleTimer"] = timerJson(consoleTimer);
    f["clockTimer"] = timerJson(clockTimer);

    // Live agents.
    f["mindloomModels"] = mindloomModels;
    json brains = json::object();
    for (const auto& [model, brain] : brainMap) brains[model] = std::string(caseName(brain));
    f["brainMap"] = std::move(brains);
    f["brainBodyDescription"] = brainBodyDescription;
    f["grabbedAgent"] = grabbedAgent ? json{{"name", optionalJson(grabbedAgent->name)}} : json(nullptr);
    f["nextAgent"] = nextAgent;
    f["mindloomTimer"] = timerJson(mindloomTimer);
    f["brainRefreshRate"] = brainRefreshRate;
    f["agentsInScene"] = agentsInScene.size();
    f["treatsInScene"] = treatsInScene.size();
    f["safetyBodyShape"] = nodeJson(safetyBodyShape);
    f["nametagsEnabledGlobally"] = nametagsEnabledGlobally;
    f["titles"] = titles;
    f["firstNames"] = firstNames;
    f["lastNames"] = lastNames;
    json registry = json::object();
    for (const auto& [id, agent] : agentIDRegistry) registry[id] = agent ? optionalJson(agent->name) : json(nullptr);
    f["agentIDRegistry"] = std::move(registry);
    f["skins"] = skins;
    f["mutations"] = mutations;

    // Weapons.
    f["weaponsBag"] = weaponsBag.size();
    f["weaponInLeftHand"] = weaponInLeftHand ? json(true) : json(nullptr);
    f["weaponInRightHand"] = weaponInRightHand ? json(true) : json(nullptr);
    f["laserNodes"] = laserNodes.size();
    f["trajectoryNodes"] = trajectoryNodes.size();
    f["trajectoryEnabled"] = trajectoryEnabled;
    f["trajectoryIntersection"] = nodeJson(trajectoryIntersection);

    // Tutorials.
    for (const auto& key : tutorialFlagKeys()) f[key] = *tutorialFlag(key);
    f["tutName"] = tutName;
    f["steps"] = steps;
    f["vrTutCompletedThisSession"] = vrTutCompletedThisSession;

    // Log.
    f["vantiroCrashLog"] = vantiroCrashLog;
    return f;
}

}  // namespace vantiro
