// vantiro: the program. Everything but the choice of the real controller
// lives in CommandLine.cpp; a build with the renderer adds the desktop
// window and the runner's `snapshot` (desktop/DesktopWindow.cpp).
#include "CommandLine.h"
#include "ControllerApp.h"

#ifdef VANTIRO_HAS_WINDOW
#include "desktop/DesktopWindow.h"
#endif

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> arguments(argv + 1, argv + argc);
#ifdef VANTIRO_HAS_WINDOW
    const vantiro::FrontEnd frontEnd = vantiro::desktopFrontEnd();
#else
    const vantiro::FrontEnd frontEnd;
#endif
    return vantiro::runCommandLine(arguments, vantiro::startController, std::cin, std::cout, std::cerr, frontEnd);
}
