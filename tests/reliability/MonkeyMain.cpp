// The reliability monkey: a seeded random driver over the headless system
// the runner uses. Every event is a few runner script lines (touches,
// presses, device motion, light, faults, restarts, time); after each one the
// invariants of MonkeyInvariants.h must hold. On the first failure it prints
// the seed, the event index and the script that replays the run so far.
//
//   vantiro_monkey [--seed N] [--events N] [--replay FILE] [--keep-replay]
//                  [--timer-bound N] [--require-modes] [--min-modes N]
#include "MonkeyEvents.h"
#include "MonkeyInvariants.h"
#include "MonkeyScript.h"

#include "app/ControllerApp.h"
#include "app/DateConventions.h"
#include "app/DeviceDriver.h"
#include "app/HeadlessSystem.h"
#include "app/ScriptRunner.h"
#include "app/TemporaryFolder.h"
#include "core/ViewController.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace vantiro {
namespace {

// The values a run uses when started without arguments.
struct Options {
    std::uint32_t seed = 1;
    long long events = 20'000;
    // Stays empty only until parse() has read the arguments, which then puts a path in the
    // temporary directory here.
    std::string replay;
    bool keepReplay = false;
    std::size_t timerBound = 32;  // 1 at rest, at most 9 seen in the runs
    bool requireModes = false;
    int minModes = 0;
};

// Returns false after printing the usage, both for an unknown argument and for an option whose
// value is absent: a final "--seed" has no value after it, matches no branch and ends in the usage
// text.
bool parse(int argc, char** argv, Options& options) {
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        const bool hasValue = k + 1 < argc;
        if (arg == "--seed" && hasValue) {
            // Each option with a value steps k past it, so in "--seed 7" the 7 is not read as an
            // option of its own.
            options.seed = static_cast<std::uint32_t>(std::stoul(argv[++k]));
        } else if (arg == "--events" && hasValue) {
            options.events = std::stoll(argv[++k]);
        } else if (arg == "--replay" && hasValue) {
            options.replay = argv[++k];
        } else if (arg == "--timer-bound" && hasValue) {
            options.timerBound = std::stoul(argv[++k]);
        } else if (arg == "--keep-replay") {
            options.keepReplay = true;
        } else if (arg == "--min-modes" && hasValue) {
            options.minModes = std::stoi(argv[++k]);
        } else if (arg == "--require-modes") {
            options.requireModes = true;
        } else {
            std::cerr << "usage: vantiro_monkey [--seed N] [--events N] [--replay FILE] [--keep-replay]\n"
                         "                      [--timer-bound N] [--require-modes] [--min-modes N]\n";
            return false;
        }
    }
    // Chosen after the loop because the name depends on the seed, which may come anywhere among
    // the arguments. Seed 7 gives vantiro-monkey-7.vsc, so runs with different seeds do not write
    // over each other.
    if (options.replay.empty()) {
        options.replay = (std::filesystem::temp_directory_path() /
                          ("vantiro-monkey-" + std::to_string(options.seed) + ".vsc")).string();
    }
    return true;
}

// The reason goes into the replay as a comment, and the flush comes before the path is printed, so
// the file is complete when someone opens it. Returns 1, which run() passes on as the exit code.
int fail(const Options& options, long long index, const std::string& why, MonkeyScript& replay) {
    replay.note("FAILED after event " + std::to_string(index) + ": " + why);
    replay.flush();
    std::cout << "monkey: FAILED with seed " << options.seed << " at event " << index << "\n  " << why << "\n"
              << "  replay: vantiro --headless --script " << replay.replayFile() << "\n  its last lines:\n";
    for (const auto& line : replay.recent()) std::cout << "    " << line << "\n";
    return 1;
}

// Returns 0 when the run passes, 1 when an event fails or too few modes were entered, and 2 when
// the run could not start.
int run(const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    // Declared before the system that keeps its data there, so it is destroyed after it.
    auto folder = TemporaryFolder::make("vantiro-monkey-", &error);
    if (!folder) {
        std::cerr << "monkey: " << error << "\n";
        return 2;
    }
    SystemOptions system;
    // Fixed date conventions, a fresh data folder and a given seed keep the machine's own state
    // from changing what a seed does.
    system.dateConvention = pinHeadlessDateConventions();
    system.dataDirectory = folder->path();
    system.seed = options.seed;
    // The callback below holds this by reference, so it has to outlive the system and is declared
    // first.
    DeviceDriver device;
    auto made = HeadlessSystem::start(std::move(system), startController,
                                      [&device](Platform& platform, RecordingDevices& devices) {
                                          device.applyTo(platform, devices);
                                      });
    if (auto* why = std::get_if<std::string>(&made)) {
        std::cerr << "monkey: the system could not start: " << *why << "\n";
        return 2;
    }
    // Only a reference: `made` keeps the ownership until run() returns.
    auto& headless = *std::get<std::unique_ptr<HeadlessSystem>>(made);
    std::ostringstream discarded;  // nothing the monkey runs dumps
    ScriptRunner runner(headless, device, discarded);
    // The replay needs just the system's seed. The generator's seed is not recorded, because the
    // lines it produced are.
    MonkeyScript replay(options.replay, options.seed);
    // Its own stream: the system's random source is seeded with the seed itself.
    MonkeyEvents events(options.seed ^ 0x9E3779B9u);

    // Indexed by a mode's raw value, which therefore has to stay below microappCount.
    std::array<long long, microappCount> entries{};
    std::map<std::string, long long> kinds;
    std::size_t maxTimers = 0, maxNodes = 0;
    ViewController* vc = controllerOf(headless.app());
    ChromeSnapshot chrome = captureChrome(*vc);
    // The loop counts changes of mode only, so the mode the app starts in is counted here.
    entries[static_cast<std::size_t>(rawValue(vc->currentApp))]++;

    for (long long index = 0; index < options.events; ++index) {
        // The mode and the burst state are read before the event, as the checks below compare them
        // with what it left.
        const microapps before = vc->currentApp;
        const bool burstRunning = scanBurstRunning(*vc);
        const MonkeyEvent event = events.next(headless, device, *vc);
        ++kinds[event.kind];
        replay.note("event " + std::to_string(index) + ": " + event.kind);
        for (const auto& line : event.lines) {
            // A line that cannot be run is a mistake of the monkey, but it ends the run like a
            // fault, since the events after it would rest on a state that was never reached.
            if (auto why = replay.run(runner, line)) return fail(options, index, "the monkey wrote a line that cannot run: " + *why, replay);
        }
        // Once per event and before the checks, so a check that brings the process down still
        // leaves this event in the file.
        replay.flush();
        // A restart can leave another controller in place, so the one held from before the event
        // is not used again.
        vc = controllerOf(headless.app());
        Platform& platform = headless.platform();
        // Built only when a check fails: the run makes a million events.
        const auto modes = [&] {
            return "\n  in " + std::string(microappName(vc->currentApp)) + ", " + std::string(microappName(before)) +
                   " before the event";
        };
        // All five checks have run by the time the loop looks at the first result; the earliest
        // failure in this order is the one reported.
        for (auto check : {checkMode(*vc), checkLogLength(*vc), checkListedNodesInScene(*vc),
                           checkTimerCount(platform, options.timerBound), checkPhysicsBodies(platform)}) {
            if (check) return fail(options, index, *check + modes(), replay);
        }
        const ChromeSnapshot now = captureChrome(*vc);
        if (event.keepsChrome) {
            // If a burst ran before the event and is over now, its four buttons are expected to be
            // shown. If it still runs, or none ran, the chrome must equal the snapshot taken after
            // the previous event.
            const ChromeSnapshot expected = burstRunning && !scanBurstRunning(*vc) ? afterScanBurst(chrome) : chrome;
            if (auto why = compareChrome(expected, now)) return fail(options, index, event.kind + ": " + *why + modes(), replay);
        }
        // One event adds at most one entry: leaving a mode and coming back within the same event
        // is not seen.
        if (now.mode != chrome.mode) entries[static_cast<std::size_t>(rawValue(now.mode))]++;
        std::vector<std::string> shown;
        // Elements are paired by position, so both snapshots must list them in the same order.
        // Only a change from hidden to shown is collected, not the reverse.
        for (std::size_t k = 0; k < now.hidden.size() && k < chrome.hidden.size(); ++k) {
            if (chrome.hidden[k].second && !now.hidden[k].second) shown.push_back(now.hidden[k].first);
        }
        // The generator hears of an event only once it has passed every check.
        events.observe(before, event, now.mode, shown);
        chrome = now;
        maxTimers = std::max(maxTimers, platform.runLoop().scheduledTimerCount());
        // Direct children of the root only; nodes nested deeper are not counted.
        maxNodes = std::max(maxNodes, static_cast<std::size_t>(platform.scene().rootNode()->childNodes().size()));
        if ((index + 1) % 10'000 == 0) {
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::cout << "monkey: seed " << options.seed << ": " << (index + 1) << " events, " << seconds << " s\n"
                      << std::flush;
        }
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "monkey: seed " << options.seed << ": " << options.events << " events without a fault in " << seconds
              << " s; most live timers " << maxTimers << ", most top-level nodes " << maxNodes << "\n  events:";
    for (const auto& [kind, count] : kinds) std::cout << " " << kind << " " << count << ";";
    std::cout << "\n  mode entries:";
    int missing = 0, entered = 0;
    for (microapps app : allMicroapps()) {
        const long long n = entries[static_cast<std::size_t>(rawValue(app))];
        std::cout << " " << microappName(app) << " " << n << ";";
        // Modes that nothing leads into are left out, so they cannot fail --require-modes.
        if (n == 0 && !isUnreachableMode(app)) ++missing;
        if (n > 0) ++entered;
    }
    std::cout << "\n  (Minigames, Coupon, ModelViewer and Advertisement have no entry: nothing leads into them)\n";
    // Reached only when no event failed; fail() returns earlier and leaves the file in place.
    if (!options.keepReplay) std::filesystem::remove(options.replay);
    if (options.requireModes && missing > 0) {
        std::cout << "monkey: FAILED: " << missing << " reachable modes were never entered\n";
        return 1;
    }
    // The default of 0 cannot fail, because the starting mode already counts as entered.
    if (entered < options.minModes) {
        std::cout << "monkey: FAILED: " << entered << " modes entered, fewer than " << options.minModes << "\n";
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace vantiro

int main(int argc, char** argv) {
    vantiro::Options options;
    if (!vantiro::parse(argc, argv, options)) return 2;
    return vantiro::run(options);
}
