// The ViewController as the runner's HostedApp: made on the platform, its
// console kept off standard output (the runner prints only JSON), and taken
// through the start-up sequence a device gives a controller.
#pragma once

#include "HostedApp.h"

namespace vantiro {

// Construction, viewDidLoad, viewWillAppear, viewDidAppear, in that order.
std::unique_ptr<HostedApp> startController(Platform& platform);

}  // namespace vantiro
