// What must hold after every event of the monkey, whatever the event was.
// Each check returns a sentence naming what broke, or nothing.
#pragma once

#include "core/Microapps.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vantiro {

class Platform;
class ViewController;

// The mode and which chrome elements are hidden, taken after an event that
// may change them; an event that must not change them is compared with it.
struct ChromeSnapshot {
    microapps mode = microapps::Home;
    std::vector<std::pair<std::string, bool>> hidden;  // element field, hidden
};
ChromeSnapshot captureChrome(const ViewController& vc);
// Names every element whose visibility changed, and a changed mode.
std::optional<std::string> compareChrome(const ChromeSnapshot& before, const ChromeSnapshot& after);

// A scan burst (MLTrainer) hides the main, left, right and exit buttons and
// its last scan, taken by a timer, shows them again: an event that leaves
// the chrome alone may still see a burst end. True while a burst runs.
bool scanBurstRunning(const ViewController& vc);
// `chrome` as a burst running in it leaves it when it ends: those four buttons shown.
ChromeSnapshot afterScanBurst(ChromeSnapshot chrome);

// The modes no control leads into: no entry operation exists for them, so
// nothing the monkey (or a person) does can make them current.
bool isUnreachableMode(microapps app);

// One current mode, and a reachable one.
std::optional<std::string> checkMode(const ViewController& vc);
// The in-memory log is emptied before its 52nd line.
std::optional<std::string> checkLogLength(const ViewController& vc);
// Every node the controller lists is in the scene, but for the lists that
// keep detached nodes on purpose (see the comments in the definition).
std::optional<std::string> checkListedNodesInScene(const ViewController& vc);
// The run loop's live timers stay under `bound`.
std::optional<std::string> checkTimerCount(const Platform& platform, std::size_t bound);
// Every body in the physics world hangs on a node in the scene.
std::optional<std::string> checkPhysicsBodies(Platform& platform);

}  // namespace vantiro
