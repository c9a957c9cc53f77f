// The `vantiro` command line: options, help and version, and the whole run
// (read the script, start the system in a temporary or given data folder,
// run, report). Kept apart from main() so a test can run it with a stand-in app.
#pragma once

#include "HostedApp.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vantiro {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitScriptFailed = 1;  // a line could not run, or an expectation failed
inline constexpr int kExitUsage = 2;         // bad options, or a script that cannot be read or parsed
inline constexpr int kExitStartFailed = 3;   // the system could not start (room, data folder)

struct CommandLineOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::string> script;  // a path, or "-" for standard input
    std::optional<std::string> dataDirectory;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> room;
};

// The options, or a message for a wrong command line.
std::variant<CommandLineOptions, std::string> parseCommandLine(const std::vector<std::string>& arguments);

std::string helpText();
std::string versionText();

// Everything `vantiro` does; returns the exit status.
int runCommandLine(const std::vector<std::string>& arguments, const AppFactory& makeApp, std::istream& in,
                   std::ostream& out, std::ostream& err);

}  // namespace vantiro
