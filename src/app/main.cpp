// vantiro: the program. Everything but the choice of the real controller
// lives in CommandLine.cpp.
#include "CommandLine.h"
#include "ControllerApp.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return vantiro::runCommandLine(arguments, vantiro::startController, std::cin, std::cout, std::cerr);
}
