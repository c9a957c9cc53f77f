// Executes a parsed script against a running headless system, one command
// after another, printing what `dump` asks for (one JSON object per line).
// The first line that cannot run ends the script; the failure names it.
#pragma once

#include "DeviceDriver.h"
#include "HeadlessSystem.h"
#include "ScriptCommand.h"
#include "TouchDriver.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace vantiro {

struct RunFailure {
    int line = 0;
    std::string text;     // the line as written
    std::string message;  // what went wrong, naming the command
};

// Writes a PNG of the screen as a person sees it to `file`; a message when it
// cannot. The renderer lives outside the runner library, so the program hands
// this in.
using SnapshotWriter =
    std::function<std::optional<std::string>(Platform& platform, const HostedApp& app, const std::filesystem::path& file)>;

class ScriptRunner {
public:
    // `device` must be the driver the system's Prepare step applies, so a
    // restart hands the device's facts to the new platform.
    ScriptRunner(HeadlessSystem& system, DeviceDriver& device, std::ostream& out);

    std::optional<RunFailure> run(const script::Script& script);
    // nullopt when the command ran; otherwise why not.
    std::optional<std::string> execute(const script::Action& action);

    // Without a writer `snapshot` fails, saying why. Relative snapshot files
    // land in `outputDirectory` (default: the working folder).
    void setSnapshotWriter(SnapshotWriter writer) { snapshots_ = std::move(writer); }
    void setOutputDirectory(std::filesystem::path directory) { outputDirectory_ = std::move(directory); }

    // What `dump` prints.
    nlohmann::json state();

private:
    std::optional<std::string> pressLike(const std::string& command, const std::string& field);
    std::optional<std::string> setDefaults(const script::DefaultsSet& set);
    std::optional<std::string> chooseAlertAction(const std::string& action);
    void runWhileDeviceMoves(double seconds);

    HeadlessSystem& system_;
    DeviceDriver& device_;
    TouchDriver touches_;
    std::ostream& out_;
    SnapshotWriter snapshots_;
    std::filesystem::path outputDirectory_;
    bool alive_ = true;  // false once a restart failed: nothing is left to drive
};

}  // namespace vantiro
