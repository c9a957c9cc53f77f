// Virtual worlds: a world model around the device, walking by taps on the
// floor and flight by swipes or the walk timer (FlightMode).
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class VirtualWorlds : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchVR();
    void launchFlightMode();
    // The first VR tutorial step follows once per session.
    void exitVR();
    void exitFlightMode();
    // Ends continuous flight if it runs.
    void stopWalking();
    // The corner buttons of FlightMode lead to the menus, flight stopped.
    void flightToBookbag();
    void flightToSettings();
    // A tap stops a running walk, else acts as at home.
    void flightTap(UIGestureRecognizer& sender);
    // The info sheet's right button: from the world's sheet into flight.
    void startFlightFromSheet();
    // Leaves the world in place: its node goes, the camera and lighting come back, then Home.
    void leaveVirtualWorld();
};

}  // namespace vantiro
