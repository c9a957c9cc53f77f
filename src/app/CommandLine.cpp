// Map: option parsing | help and version | reading the script (file, standard
// input or the built-in demo) | runCommandLine: data folder, start, run, report.
#include "CommandLine.h"

#include "DeviceDriver.h"
#include "HeadlessSystem.h"
#include "ScriptParser.h"
#include "ScriptRunner.h"
#include "TemporaryFolder.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>

#ifndef VANTIRO_VERSION
#define VANTIRO_VERSION "0.0.0"
#endif

namespace vantiro {
namespace {

constexpr const char* kDemoScript = "scripts/demo.vsc";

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

std::variant<ScriptSource, std::string> readScript(const std::string& path, std::istream& in) {
    std::ostringstream text;
    if (path == "-") {
        text << in.rdbuf();
        return ScriptSource{"<stdin>", text.str()};
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) return "cannot read the script " + path;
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

std::variant<CommandLineOptions, std::string> parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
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
        } else if (argument == "--script" || argument == "--data-dir" || argument == "--seed" || argument == "--room") {
            auto given = value();
            if (!given) return argument + " needs a value";
            if (argument == "--script") {
                options.script = *given;
            } else if (argument == "--data-dir") {
                if (given->empty()) return std::string("--data-dir needs a folder");
                options.dataDirectory = *given;
            } else if (argument == "--seed") {
                options.seed = parseSeed(*given);
                if (!options.seed) return "--seed needs a whole number from 0 to 4294967295, got \"" + *given + "\"";
            } else {
                options.room = *given;
            }
        } else {
            return "unknown option \"" + argument + "\"";
        }
    }
    return options;
}

std::string helpText() {
    return "usage: vantiro [--headless --script FILE|-] [--data-dir DIR] [--seed N] [--room NAME]\n"
           "\n"
           "Vantiro, an augmented-reality sandbox.\n"
           "\n"
           "  --headless        run without a window, in virtual time, driven by a script\n"
           "  --script FILE     the script to run; - reads it from standard input\n"
           "  --data-dir DIR    keep settings, photos and the world map in DIR (default: a\n"
           "                    fresh temporary folder, removed at exit)\n"
           "  --seed N          seed of the random source (default 5489)\n"
           "  --room NAME       the simulated room the device films (default living-room)\n"
           "  --help            this text\n"
           "  --version         the version\n"
           "\n"
           "The script prints only what its dump lines ask for, one JSON object per line.\n"
           "Exit status: 0 done, 1 a line failed, 2 bad options or script, 3 could not start.\n"
           "Without --headless the desktop window is not there yet: the built-in demo\n"
           "script (or the one given) runs headless instead. See docs/RUNNER.md.\n";
}

std::string versionText() { return std::string("vantiro ") + VANTIRO_VERSION + "\n"; }

int runCommandLine(const std::vector<std::string>& arguments, const AppFactory& makeApp, std::istream& in,
                   std::ostream& out, std::ostream& err) {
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

    SystemOptions system;
    if (options.room) system.roomName = *options.room;
    if (options.seed) system.seed = *options.seed;

    std::string scriptPath;
    if (options.headless) {
        if (!options.script) {
            err << "vantiro: --headless needs --script FILE (or --script - for standard input)\n";
            return kExitUsage;
        }
        scriptPath = *options.script;
    } else {
        err << "vantiro: the desktop window is not built yet; running "
            << (options.script ? "the script" : "the built-in demo script") << " headless instead.\n";
        if (options.script) {
            scriptPath = *options.script;
        } else {
            const auto demo = system.content.resolve(kDemoScript);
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
    const auto& [scriptName, scriptText] = std::get<ScriptSource>(source);
    auto script = script::parseScript(scriptText, scriptName);
    if (auto* error = std::get_if<script::ParseError>(&script)) {
        reportFailure(err, scriptName, error->line, error->text, error->message);
        return kExitUsage;
    }

    // Declared before the system so that it is removed after the system let go of it.
    std::optional<TemporaryFolder> temporary;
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

    DeviceDriver device;
    auto started = HeadlessSystem::start(std::move(system), makeApp, [&device](Platform& platform, RecordingDevices& devices) {
        device.applyTo(platform, devices);
    });
    if (auto* error = std::get_if<std::string>(&started)) {
        err << "vantiro: the system could not start: " << *error << "\n";
        return kExitStartFailed;
    }
    auto& running = *std::get<std::unique_ptr<HeadlessSystem>>(started);
    ScriptRunner runner(running, device, out);
    if (auto failure = runner.run(std::get<script::Script>(script))) {
        out.flush();
        reportFailure(err, scriptName, failure->line, failure->text, failure->message);
        return kExitScriptFailed;
    }
    out.flush();
    return kExitOk;
}

}  // namespace vantiro
