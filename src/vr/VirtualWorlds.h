// Virtual worlds: a world model around the device, switched by swipes and the
// screen-centre buttons, walked by taps on its markers, and flown through by
// swipes or the walk timer (FlightMode). The world moves, never the viewer:
// tracking still drives the camera.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

// The eleven worlds, in browsing order.
std::vector<VirtualRealityWorld> virtualWorldCatalogue();

class VirtualWorlds : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    // --- entry and exit ---
    // Loads the current world around the camera unless one is loaded, then
    // the soundscape and, once ever, the flight tips.
    void launchVR();
    void launchFlightMode();
    // The first VR tutorial step follows unless the tips were ever completed.
    void exitVR();
    void exitFlightMode();
    // Leaves the world in place: its node goes, the camera and lighting come back, then Home.
    void leaveVirtualWorld();

    // --- worlds ---
    void nextVRWorld();
    void previousVRWorld();
    // Replaces the loaded world with the current catalogue entry.
    void loadVRWorld();
    // The current world's ambience, looping on its floor, unless muted or already playing.
    void playSoundscape();

    // --- moving the world ---
    // One step of flight: the world moves one metre against (forward) or
    // along (back) the camera's view. Nothing without a world.
    void stepForward();
    void stepBackward();
    void vrFlyForward() { stepForward(); }
    void vrFlyRight() { stepBackward(); }
    // The swipes of the room modes: flight only while a world is loaded.
    void flyForwardInWorld();
    void flyBackwardInWorld();
    void vrTeleport(const Vector3& destination);
    void vrWalkTo(const Vector3& destination);
    // A tap on a "walkPoint" marker.
    void walkToPoint(const NodePtr& marker);

    // --- flight ---
    // The FlightMode main button: continuous flight on or off.
    void walkOrStop();
    void loopFlyForward();
    // Ends continuous flight if it runs.
    void stopWalking();
    // The corner buttons of FlightMode lead to the menus, flight stopped.
    void flightToBookbag();
    void flightToSettings();
    // A tap stops a running walk, else acts as at home.
    void flightTap(UIGestureRecognizer& sender);
    // The info sheet's right button: from the world's sheet into flight.
    void startFlightFromSheet();

    // The device's volume buttons.
    void outputVolumeChanged();

private:
    void stepWorld(std::int64_t step);
    const VirtualRealityWorld* currentWorld() const;
    // The world node for the current entry, placed at the camera; nullptr
    // (and a console line) when its file cannot load.
    NodePtr makeWorldNode();
    void showWorldSheet();
    // Entries of the content lists whose nodes hang under `world` leave the lists.
    void forgetContentOf(const NodePtr& world);
    void moveWorldBy(const Vector3& delta, double duration);
};

}  // namespace vantiro
