// The ViewController as the runner's HostedApp: made on the platform, its
// console kept off standard output (the runner prints only JSON), and taken
// through the start-up sequence a device gives a controller.
#pragma once

#include "HostedApp.h"

namespace vantiro {

class ViewController;

// Construction, viewDidLoad, viewWillAppear, viewDidAppear, in that order.
std::unique_ptr<HostedApp> startController(Platform& platform);

// The controller behind an app `startController` made; null for any other
// app. For tools that check the controller's own state between commands.
ViewController* controllerOf(HostedApp& app);

}  // namespace vantiro
