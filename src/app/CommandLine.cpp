// Map: option parsing | help and version | reading the script (file, standard
// input or the built-in demo) | runCommandLine: data folder, start, run, report.
#include "CommandLine.h"

#include "DateConventions.h"
#include "DeviceDriver.h"
#include "HeadlessSystem.h"
#include "ScriptParser.h"
#include "ScriptRunner.h"
#include "TemporaryFolder.h"

#include "platform/services/RecordingScreenRecorder.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#ifndef VANTIRO_VERSION
// Used when the build defines no version of its own. versionText adds it to a std::string, so a
// definition should be a string literal with its quotes.
#define VANTIRO_VERSION "0.0.0"
#endif

namespace vantiro {
namespace {

constexpr const char* kDemoScript = "scripts/demo.vsc";

// Accepts decimal digits for 0 to 4294967295 and nothing else. from_chars skips no blanks and
// takes no sign here, so " 7", "+7" and "-7" fail; "12x" stops at the x and fails the end test,
// and 4294967296 is reported as out of range. The frame count is read with it too.
std::optional<std::uint32_t> parseSeed(const std::string& text) {
    std::uint32_t value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || status != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

struct ScriptSource {
    std::string name;
    std::string text;
};

// Returns either the source or an error message without the program's prefix, which the caller
// adds. The name is kept for later error reports.
std::variant<ScriptSource, std::string> readScript(const std::string& path, std::istream& in) {
    std::ostringstream text;
    if (path == "-") {
        text << in.rdbuf();
        return ScriptSource{"<stdin>", text.str()};
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) return "cannot read the script " + path;
    // An empty file is not an error: inserting no characters sets the fail bit of the string
    // stream, not of the file, and the text comes out empty.
    text << file.rdbuf();
    if (file.bad()) return "cannot read the script " + path;
    return ScriptSource{path, text.str()};
}

void reportFailure(std::ostream& err, const std::string& scriptName, int line, const std::string& text,
                   const std::string& message) {
    err << "vantiro: " << scriptName << ":" << line << ": " << message << "\n";
    err << "  " << line << " | " << text << "\n";
}

}  // namespace

// Goes through the arguments once, then checks which options may stand together. The first error
// ends it and is returned as text. A repeated option keeps its last value. --help and --version
// only set a flag, so a wrong option after them is still reported as an error.
std::variant<CommandLineOptions, std::string> parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next argument and moves i onto it, so the loop does not read the value as an
        // option. The value is taken as it stands, even with a leading dash: this is how "--script
        // -" works.
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--fullscreen") {
            options.fullscreen = true;
        } else if (argument == "--script" || argument == "--data-dir" || argument == "--seed" || argument == "--room" ||
                   argument == "--output-dir" || argument == "--record" || argument == "--exit-after-frames" ||
                   argument == "--screenshot-at-exit" || argument == "--recorder-start-error") {
            auto given = value();
            if (!given) return argument + " needs a value";
            if (argument == "--script") {
                options.script = *given;
            } else if (argument == "--seed") {
                options.seed = parseSeed(*given);
                if (!options.seed) return "--seed needs a whole number from 0 to 4294967295, got \"" + *given + "\"";
            } else if (argument == "--exit-after-frames") {
                const auto frames = parseSeed(*given);
                // The upper limit also keeps the cast to int below from overflowing, since
                // parseSeed lets through values up to 4294967295.
                if (!frames || *frames < 1 || *frames > 10'000'000) {
                    return "--exit-after-frames needs a whole number from 1 to 10000000, got \"" + *given + "\"";
                }
                options.exitAfterFrames = static_cast<int>(*frames);
            } else if (given->empty()) {
                // The numeric options already refuse an empty value through parseSeed, so this one
                // test serves the text options in the branches below.
                return argument + " needs a non-empty value";
            } else if (argument == "--recorder-start-error") {
                options.recorderStartError = *given;
            } else if (argument == "--data-dir") {
                options.dataDirectory = *given;
            } else if (argument == "--room") {
                options.room = *given;
            } else if (argument == "--output-dir") {
                options.outputDirectory = *given;
            } else if (argument == "--record") {
                options.record = *given;
            } else {
                // The last branch takes whatever is left of the list above, here
                // --screenshot-at-exit. An option added to that list needs a branch of its own, or
                // its value lands here.
                options.screenshotAtExit = *given;
            }
        } else {
            return "unknown option \"" + argument + "\"";
        }
    }
    // Combinations are checked only now, when every argument is known, so the order of the options
    // does not matter. A missing --script with --headless is not caught here but in
    // runCommandLine.
    if (options.headless) {
        if (options.fullscreen) return std::string("--fullscreen is for the window; it has no meaning with --headless");
        if (options.record) return std::string("--record records a window session; it has no meaning with --headless");
        if (options.exitAfterFrames || options.screenshotAtExit) {
            return std::string("--exit-after-frames and --screenshot-at-exit are for the window, not --headless");
        }
    } else if (options.recorderStartError && !options.script) {
        return std::string("--recorder-start-error is for a headless script's screen recorder");
    } else if (options.outputDirectory) {
        return std::string("--output-dir is where a --headless script's snapshots go; the window saves to the pictures folder");
    }
    return options;
}

// Nothing ties this text to parseCommandLine, so a new option, default or exit status has to be
// changed here as well.
std::string helpText() {
    return "usage: vantiro [--room NAME] [--seed N] [--data-dir DIR] [--fullscreen] [--record FILE]\n"
           "       vantiro --headless --script FILE|- [--output-dir DIR] [--room NAME] [--seed N] [--data-dir DIR]\n"
           "               [--recorder-start-error TEXT]\n"
           "\n"
           "Vantiro, an augmented-reality sandbox. Without --headless it opens the desktop\n"
           "window: the phone screen, with the mouse as a finger and the keyboard moving\n"
           "the device (F1 in the window lists every control; see docs/DESKTOP.md).\n"
           "\n"
           "  --room NAME       the simulated room the device films (default living-room;\n"
           "                    the window remembers the last one)\n"
           "  --seed N          seed of the random source (default 5489)\n"
           "  --data-dir DIR    keep settings, photos and the world map in DIR (default: the\n"
           "                    user's folders for the window; a fresh temporary folder,\n"
           "                    removed at exit, for --headless)\n"
           "  --fullscreen      start the window full-screen (F11 or Alt+Enter switch)\n"
           "  --record FILE     write the window session as a runner script that\n"
           "                    vantiro --headless --script FILE replays frame for frame\n"
           "  --headless        run without a window, in virtual time, driven by a script\n"
           "  --script FILE     the script to run; - reads it from standard input\n"
           "  --output-dir DIR  where a script's relative snapshot files go (default: the\n"
           "                    working folder)\n"
           "  --recorder-start-error TEXT  every screen-recording start fails with TEXT\n"
           "  --help            this text\n"
           "  --version         the version\n"
           "\n"
           "For automation (tests of the window):\n"
           "  --exit-after-frames N      quit cleanly after N frames\n"
           "  --screenshot-at-exit FILE  save a PNG of the screen when quitting\n"
           "\n"
           "A headless script prints only what its dump lines ask for, one JSON object per line.\n"
           "Exit status: 0 done, 1 a line failed, 2 bad options or script, 3 could not start,\n"
           "4 no display for the window (use --headless). See docs/RUNNER.md.\n";
}

std::string versionText() { return std::string("vantiro ") + VANTIRO_VERSION + "\n"; }

// Runs in stages with their own exit statuses: bad options or an unreadable or malformed script
// give kExitUsage, a failed preparation of the system kExitStartFailed, and a failing script line
// kExitScriptFailed. Help, version and the runner's output go to out, errors and notices to err,
// so the output can be piped on without them.
int runCommandLine(const std::vector<std::string>& arguments, const AppFactory& makeApp, std::istream& in,
                   std::ostream& out, std::ostream& err, const FrontEnd& frontEnd) {
    auto parsed = parseCommandLine(arguments);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        err << "vantiro: " << *error << "\n" << "Try vantiro --help.\n";
        return kExitUsage;
    }
    const auto& options = std::get<CommandLineOptions>(parsed);
    if (options.help) {
        out << helpText();
        return kExitOk;
    }
    if (options.version) {
        out << versionText();
        return kExitOk;
    }

    // `vantiro --script FILE` without --headless runs the script headless, as it always did.
    if (!options.headless && !options.script && frontEnd.window) return frontEnd.window(options, makeApp, out, err);

    // Three cases get here: --headless, --script without it, and neither when the front end has no
    // window. The last one falls back to the demo script.
    std::string scriptPath;
    if (options.headless) {
        if (!options.script) {
            err << "vantiro: --headless needs --script FILE (or --script - for standard input)\n";
            return kExitUsage;
        }
        scriptPath = *options.script;
    } else {
        if (options.script) {
            err << "vantiro: running the script headless (a script needs no window).\n";
            scriptPath = *options.script;
        } else {
            err << "vantiro: this build has no desktop window; running the built-in demo script headless instead.\n";
            const auto demo = ContentLocator::fromEnvironment().resolve(kDemoScript);
            if (!demo) {
                err << "vantiro: the demo script " << kDemoScript << " is not in the content folders\n";
                return kExitStartFailed;
            }
            scriptPath = demo->string();
        }
    }

    auto source = readScript(scriptPath, in);
    if (auto* error = std::get_if<std::string>(&source)) {
        err << "vantiro: " << *error << "\n";
        return kExitUsage;
    }
    // These names refer into source, which therefore has to live until the last error report
    // below.
    const auto& [scriptName, scriptText] = std::get<ScriptSource>(source);
    // The variable has the same name as the namespace; script:: still means the namespace, because
    // a name before :: is never looked up as a variable.
    auto script = script::parseScript(scriptText, scriptName);
    if (auto* error = std::get_if<script::ParseError>(&script)) {
        reportFailure(err, scriptName, error->line, error->text, error->message);
        return kExitUsage;
    }
    const auto& program = std::get<script::Script>(script);

    // The script's own seed and room (a recorded session's), unless the command line says otherwise.
    SystemOptions system;
    system.dateConvention = pinHeadlessDateConventions();
    // Later lines win: a script with seed 7 runs with 9 under --seed 9, and keeps its own room if
    // --room is not given. With neither, the defaults of SystemOptions stay.
    if (program.room) system.roomName = *program.room;
    if (program.seed) system.seed = *program.seed;
    if (options.room) system.roomName = *options.room;
    if (options.seed) system.seed = *options.seed;

    // Declared before the system so that it is removed after the system let go of it.
    std::optional<TemporaryFolder> temporary;
    // A folder given by --data-dir is used as it is and never becomes a TemporaryFolder, so it is
    // not removed with one after the run.
    if (options.dataDirectory) {
        system.dataDirectory = *options.dataDirectory;
    } else {
        std::string error;
        if (auto made = TemporaryFolder::make("vantiro-run-", &error)) temporary.emplace(std::move(*made));
        if (!temporary) {
            err << "vantiro: " << error << "\n";
            return kExitStartFailed;
        }
        system.dataDirectory = temporary->path();
    }

    // Declared before the started system, so it is destroyed after it: the callbacks handed over
    // below keep a reference to it.
    DeviceDriver device;
    // The running system, once started: the picture services read its app's view settings.
    auto runningSlot = std::make_shared<HeadlessSystem*>(nullptr);
    // The slot is filled only after start returns, while the callback given to start already hands
    // out this lambda. It shares the slot and reads it on each call, so it sees the pointer stored
    // later; until then it returns default options.
    const auto viewOptions = [runningSlot] {
        const HostedApp* app = *runningSlot ? (*runningSlot)->runningApp() : nullptr;
        return app ? app->viewOptions() : SceneViewOptions{};
    };
    const auto recorderStartError = options.recorderStartError;
    auto started = HeadlessSystem::start(
        std::move(system), makeApp,
        [&device, &frontEnd, viewOptions, recorderStartError](Platform& platform, RecordingDevices& devices) {
            device.applyTo(platform, devices);
            if (devices.screenRecorder) devices.screenRecorder->setStartError(recorderStartError);
            if (frontEnd.installPictures) {
                frontEnd.installPictures(platform, viewOptions, [&device] { return device.orientation(); });
            }
        });
    if (auto* error = std::get_if<std::string>(&started)) {
        err << "vantiro: the system could not start: " << *error << "\n";
        return kExitStartFailed;
    }
    auto& running = *std::get<std::unique_ptr<HeadlessSystem>>(started);
    *runningSlot = &running;
    ScriptRunner runner(running, device, out);
    if (frontEnd.snapshots) runner.setSnapshotWriter(frontEnd.snapshots);
    if (options.outputDirectory) runner.setOutputDirectory(*options.outputDirectory);
    if (auto failure = runner.run(program)) {
        // Flushed before the report, so the lines dumped up to the failure come out ahead of the
        // message when both streams go to one terminal.
        out.flush();
        reportFailure(err, scriptName, failure->line, failure->text, failure->message);
        return kExitScriptFailed;
    }
    out.flush();
    return kExitOk;
}

}  // namespace vantiro
