// The `vantiro` command line: options, help and version, and the whole run
// (read the script, start the system in a temporary or given data folder,
// run, report). Kept apart from main() so a test can run it with a stand-in app.
#pragma once

#include "HostedApp.h"
#include "ScriptCommand.h"
#include "ScriptRunner.h"

#include <cstdint>
#include <functional>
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
inline constexpr int kExitStartFailed = 3;   // the system could not start (room, data folder, graphics)
inline constexpr int kExitNoDisplay = 4;     // a window was asked for where there is no display

struct CommandLineOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::string> script;  // a path, or "-" for standard input
    std::optional<std::string> dataDirectory;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> room;
    // Headless: where relative `snapshot` files go (default: the working folder).
    std::optional<std::string> outputDirectory;
    // Headless: every screen-recording start fails with this text.
    std::optional<std::string> recorderStartError;
    // The window only.
    bool fullscreen = false;
    std::optional<std::string> record;            // write the session as a runner script
    std::optional<int> exitAfterFrames;           // for automation: quit after N frames
    std::optional<std::string> screenshotAtExit;  // for automation: a PNG of the last frame
};

// Installs the renderer's picture services (the AR view snapshot, the
// session's camera image) on a new platform of the runner; `viewOptions`
// reads the running app's view settings, `orientation` the held device's.
using PictureInstaller = std::function<void(Platform&, std::function<SceneViewOptions()> viewOptions,
                                            std::function<script::Orientation()> orientation)>;

// What the program adds to the runner: pictures of the screen and the window.
// They need the renderer, which the runner library does not link.
struct FrontEnd {
    SnapshotWriter snapshots;  // empty: `snapshot` lines fail, saying why
    PictureInstaller installPictures;  // empty: blank snapshots, frames without a camera image
    // Runs the desktop window and returns the exit status; empty: this build
    // has no window, and `vantiro` runs the demo script headless instead.
    std::function<int(const CommandLineOptions&, const AppFactory&, std::ostream& out, std::ostream& err)> window;
};

// The options, or a message for a wrong command line.
std::variant<CommandLineOptions, std::string> parseCommandLine(const std::vector<std::string>& arguments);

std::string helpText();
std::string versionText();

// Everything `vantiro` does; returns the exit status.
int runCommandLine(const std::vector<std::string>& arguments, const AppFactory& makeApp, std::istream& in,
                   std::ostream& out, std::ostream& err, const FrontEnd& frontEnd = {});

}  // namespace vantiro
