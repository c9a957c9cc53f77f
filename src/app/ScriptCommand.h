// One parsed line of a runner script: which command, with its arguments
// already checked and converted (numbers, enumerations, JSON values). The
// parser makes these; the runner executes them. Angles stay in degrees here,
// as the script writes them; the device driver converts.
#pragma once

#include "platform/foundation/DeviceOrientation.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vantiro::script {

// --- time
struct Frames { int count = 0; };  // `wait SECONDS` parses into frames too

// --- chrome elements, named by their field
struct Press { std::string element; };
struct Hold { std::string element; };
struct Release { std::string element; };
struct LongPressElement { std::string element; };

// --- touches on the AR view (screen points, origin top left)
struct Tap { float x = 0, y = 0; };
struct DoubleTap { float x = 0, y = 0; };
struct LongPressAt { float x = 0, y = 0; double seconds = 0; };
struct Pan { float dx = 0, dy = 0; double seconds = 0; };
struct Pinch { float scale = 1; double seconds = 0; };
enum class Direction { left, right, up, down };
struct Swipe { Direction direction = Direction::left; };
struct TapNode { std::string name; };
// One raw touch event at the current time, no frame run: what a recorded
// session is made of, so a finger's exact path replays frame for frame.
enum class TouchEventPhase { down, move, up, cancel };
struct TouchRaw { TouchEventPhase phase = TouchEventPhase::down; std::int64_t id = 1; float x = 0, y = 0; };

// --- alerts and settings
struct ChooseAlertAction { std::string action; };
enum class DefaultsType { boolean, number, date };
struct DefaultsSet { std::string key; DefaultsType type = DefaultsType::boolean; std::string value; };
struct DefaultsRemove { std::string key; };

// --- the device
struct DevicePose { float x = 0, y = 0, z = 0, yaw = 0, pitch = 0, roll = 0; };
struct DeviceMove { float dx = 0, dy = 0, dz = 0; double seconds = 0; };
struct DeviceTurn { float yaw = 0, pitch = 0; double seconds = 0; };
// A motion spread over the next frame alone, no frame run: a recorded
// session's walking and looking, one frame at a time.
struct DeviceStep { float dx = 0, dy = 0, dz = 0, yaw = 0, pitch = 0; };
struct DeviceBattery { float level = 1; };
enum class TorchSetting { none, off, on, broken };
struct DeviceTorch { TorchSetting setting = TorchSetting::off; };
struct DeviceFrontCamera { bool present = true; };
// One press of a volume button.
struct DeviceVolume { bool up = true; };
using Orientation = ::vantiro::DeviceOrientation;  // the platform's value, set by the command
struct DeviceOrientation { Orientation orientation = Orientation::portrait; };
// `level`: a light level 0..1 of its own (the darken/brighten keys); else dark or the room's.
struct DeviceLight { bool dark = false; std::optional<float> level; };
enum class Fault { none, excessiveMotion, insufficientFeatures, relocalizing };
struct DeviceFault { Fault fault = Fault::none; double seconds = 0; };  // 0: until cleared

// --- the app's own automation (no control of the interface does these)
struct SpawnAgents { int count = 0; };

// --- weapons (no control of the interface hands one out)
enum class Hand { left, right };
enum class WeaponKind { gun, grenade };
struct WeaponGive {
    Hand hand = Hand::right;
    std::string name;
    int maxAmmo = 0, currentAmmo = 0, totalAmmo = 0;
    double reloadTime = 0, attackRate = 0;
    WeaponKind kind = WeaponKind::gun;
};
struct WeaponFire { Hand hand = Hand::right; };
struct WeaponTrigger { Hand hand = Hand::right; bool down = true; };
struct WeaponReload {};
struct WeaponTrajectory { bool on = true; };
using WeaponOrder = std::variant<WeaponGive, WeaponFire, WeaponTrigger, WeaponReload, WeaponTrajectory>;
struct WeaponCommand { WeaponOrder order; };

// --- the process and the output
struct Restart {};
struct Dump {};
struct Snapshot { std::string file; };
enum class CompareOp { equal, notEqual, less, greater, contains };
struct Expect { std::string pointer; CompareOp op = CompareOp::equal; nlohmann::json value; };

using Action = std::variant<Frames, Press, Hold, Release, LongPressElement, Tap, DoubleTap, LongPressAt, Pan, Pinch,
                            Swipe, TapNode, TouchRaw, ChooseAlertAction, DefaultsSet, DefaultsRemove, DevicePose,
                            DeviceMove, DeviceTurn, DeviceStep, DeviceBattery, DeviceTorch, DeviceFrontCamera,
                            DeviceVolume, DeviceOrientation, DeviceLight, DeviceFault, SpawnAgents, WeaponCommand,
                            Restart, Dump, Snapshot, Expect>;

struct Command {
    int line = 0;          // 1-based line in the script
    std::string text;      // the line as written, for error messages
    Action action;
};

struct Script {
    std::string name;      // the file name, or "<stdin>"
    // `seed N` and `room NAME` lines at the top: how the system starts
    // (a recorded session carries them; the command line's options win).
    std::optional<std::uint32_t> seed;
    std::optional<std::string> room;
    std::vector<Command> commands;
};

// The chrome fields `press`, `hold`, `release` and `longpress` may name.
const std::vector<std::string>& elementNames();
bool isElementName(const std::string& name);

const char* directionName(Direction direction);
const char* orientationName(Orientation orientation);
const char* torchSettingName(TorchSetting setting);
const char* compareOpName(CompareOp op);
const char* touchEventPhaseName(TouchEventPhase phase);
const char* faultName(Fault fault);
const char* handName(Hand hand);
// The line that gives this order (`weapon fire right`), as a script writes it.
std::string weaponLine(const WeaponOrder& order);

}  // namespace vantiro::script
