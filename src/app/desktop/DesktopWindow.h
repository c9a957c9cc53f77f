// The desktop front end: an SDL window showing the phone screen, driven in
// real time by the mouse, touch screen, keyboard and gamepad. See
// docs/DESKTOP.md for the controls and the time model.
#pragma once

#include "app/CommandLine.h"

#include <ostream>

namespace vantiro {

// Everything `vantiro` does without --headless; returns the exit status
// (kExitNoDisplay where no display can be opened).
int runDesktopWindow(const CommandLineOptions& options, const AppFactory& makeApp, std::ostream& out, std::ostream& err);

// What main() hands to runCommandLine in a build with the renderer.
FrontEnd desktopFrontEnd();

}  // namespace vantiro
