// Map: splitWords (quotes, escapes, comments) | argument readers (numbers,
// enumerations) | one parse function per command, found by its first word |
// parseScript (lines, numbering, the first error).
#include "ScriptParser.h"

#include "platform/foundation/Date.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace vantiro::script {

// Gives the words of one line, or a message when a quote stays open. A blank line or one with only
// a comment gives an empty list, which parseScript skips. Each word remembers whether it had
// quotes, because parseExpect treats 5 and "5" differently.
std::variant<std::vector<Word>, std::string> splitWords(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        // Outside quotes a # ends the line even in the middle of a word: for ab#c the inner loop
        // stops after ab, the word is stored, and the next turn of the outer loop breaks here.
        // Inside quotes a # is plain text.
        if (line[i] == '#') break;
        Word word;
        // A word may mix bare and quoted parts (ab"c d"): it ends at the first
        // space outside quotes, like a shell word.
        while (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
            if (line[i] != '"') {
                word.text += line[i++];
                continue;
            }
            // Set once for the whole word, even when only a part is quoted: ab"c d" becomes the
            // text abc d with the flag on. An empty pair of quotes still makes a word, with empty
            // text.
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word.text += line[i++];
                    continue;
                }
                word.text += c;
            }
            // The line ran out before the closing quote; a quoted part cannot go on to the next
            // line.
            if (!closed) return std::string("a double quote is not closed");
        }
        words.push_back(std::move(word));
    }
    return words;
}

namespace {

using Words = std::vector<Word>;

// Each parse function sets `error` and returns nullopt when the line is wrong.
struct Reader {
    // A reference, not a copy: the word list has to outlive the reader. parseCommand keeps to this
    // by using the reader only within its own call.
    const Words& words;
    std::string command;  // for messages: "device move"
    std::string usage;    // "device move DX DY DZ [SECONDS]"
    // Starts at 1, past the command, and moves on by one when a sub-command is read. In `device
    // move 1 2 3` it ends at 2, so argument(0) is "1" for parseDeviceMove.
    std::size_t first;    // index of the first argument
    std::string error;

    // The subtraction is unsigned, so `first` may never pass the end of the list. That is why
    // sub-commands are looked at before `first` moves over them.
    std::size_t argumentCount() const { return words.size() - first; }
    // The index is not checked here: callers test the count first, with expectCount or
    // argumentCount.
    const std::string& argument(std::size_t k) const { return words[first + k].text; }

    // The first message wins, so a parse function may read several arguments before it tests them
    // and the leftmost mistake read is still the one reported. It returns false so that a yes/no
    // check can return the call directly.
    bool fail(std::string message) {
        if (error.empty()) error = command + ": " + std::move(message);
        return false;
    }
    bool expectCount(std::size_t minimum, std::size_t maximum) {
        const auto n = argumentCount();
        if (n >= minimum && n <= maximum) return true;
        return fail((n < minimum ? "too few words" : "too many words") + std::string(" (usage: ") + usage + ")");
    }

    // Reads the whole word as a finite number, independent of the locale. from_chars takes no
    // leading plus, so one is stepped over; it stops at the first character it cannot use, so 12px
    // is caught by comparing `stop` with `end`. It does read inf and nan, which the last test
    // refuses.
    std::optional<double> number(std::size_t k, const char* what) {
        const std::string& text = argument(k);
        double value = 0.0;
        const char* begin = text.data();
        const char* end = text.data() + text.size();
        if (!text.empty() && *begin == '+') ++begin;
        const auto [stop, status] = std::from_chars(begin, end, value);
        if (text.empty() || status != std::errc() || stop != end || !std::isfinite(value)) {
            fail(std::string(what) + " must be a number, got \"" + text + "\"");
            return std::nullopt;
        }
        return value;
    }
    std::optional<double> nonNegative(std::size_t k, const char* what) {
        auto value = number(k, what);
        if (value && *value < 0.0) {
            fail(std::string(what) + " must not be negative, got " + argument(k));
            return std::nullopt;
        }
        return value;
    }
    // A count up to `maximum`; `meaning` completes "N must be a whole number
    // of ..." when it is not one.
    std::optional<int> wholeNumber(std::size_t k, double maximum, const std::string& meaning) {
        // The name in the message is fixed as N, so this reader suits commands whose usage calls
        // the argument N.
        auto value = nonNegative(k, "N");
        if (!value) return std::nullopt;
        // The test is on the value, not the spelling: 1e3 is accepted as 1000 and 2.5 is refused.
        // `maximum` has to fit an int, since the cast below relies on it; the callers pass 1e7 and
        // 1e6.
        if (*value != std::floor(*value) || *value > maximum) {
            fail("N must be a whole number of " + meaning + ", got " + argument(k));
            return std::nullopt;
        }
        return static_cast<int>(*value);
    }
    // A missing argument gives the fallback, while one that is there but wrong gives nullopt. The
    // caller can therefore treat an empty result as an error in both its short and its long form.
    std::optional<double> optionalSeconds(std::size_t k, double fallback) {
        if (argumentCount() <= k) return fallback;
        return nonNegative(k, "SECONDS");
    }

    // Matches the word exactly, case included, and collects the names as it goes, so a miss can
    // list them all in table order, such as left|right|up|down. With bool as the type, test the
    // optional before its value: a filled optional holding false is a good answer.
    template <typename Enum>
    std::optional<Enum> choice(std::size_t k, const char* what, const std::vector<std::pair<const char*, Enum>>& options) {
        std::string names;
        for (const auto& [name, value] : options) {
            if (argument(k) == name) return value;
            names += names.empty() ? "" : "|";
            names += name;
        }
        fail(std::string(what) + " must be " + names + ", got \"" + argument(k) + "\"");
        return std::nullopt;
    }

    std::optional<std::string> element(std::size_t k) {
        if (isElementName(argument(k))) return argument(k);
        std::string known;
        for (const auto& name : elementNames()) known += (known.empty() ? "" : ", ") + name;
        fail("unknown element \"" + argument(k) + "\" (elements: " + known + ")");
        return std::nullopt;
    }
};

// The default duration of a gesture whose line gives none.
constexpr double kDefaultGestureSeconds = 0.5;
// The default duration of a device move or turn: slow enough to stay calm.
constexpr double kDefaultDeviceMotionSeconds = 1.0;
// Turns the seconds of `wait` into frames, and has to agree with the rate at which the runner
// advances time.
constexpr double kFramesPerSecond = 60.0;

using ActionResult = std::optional<Action>;
using Parse = std::function<ActionResult(Reader&)>;

// Zero is accepted; the upper limit is ten million frames.
ActionResult parseFrames(Reader& r) {
    if (!r.expectCount(1, 1)) return {};
    auto n = r.wholeNumber(0, 1e7, "frames");
    if (!n) return {};
    return Frames{*n};
}

// Waiting becomes a whole number of frames, rounded to the nearest: 0.5 s gives 30, 0.01 s gives
// 0.6 and so 1, and 0.005 s gives 0.3 and so none. The limit of 100000 s comes to 6000000 frames,
// which fits an int and stays under the limit of `frames`.
ActionResult parseWait(Reader& r) {
    if (!r.expectCount(1, 1)) return {};
    auto seconds = r.nonNegative(0, "SECONDS");
    if (!seconds) return {};
    if (*seconds > 1e5) {
        r.fail("SECONDS is too long: " + r.argument(0));
        return {};
    }
    return Frames{static_cast<int>(std::lround(*seconds * kFramesPerSecond))};
}

// Serves every command whose result holds just an element name; T has to be buildable from that
// one string.
template <typename T>
ActionResult parseElementCommand(Reader& r) {
    if (!r.expectCount(1, 1)) return {};
    auto name = r.element(0);
    if (!name) return {};
    return T{*name};
}

// Coordinates need only be finite numbers. They are not compared with the screen here, because the
// parser knows nothing of its size.
template <typename T>
ActionResult parsePoint(Reader& r) {
    if (!r.expectCount(2, 2)) return {};
    auto x = r.number(0, "X");
    auto y = r.number(1, "Y");
    if (!x || !y) return {};
    return T{static_cast<float>(*x), static_cast<float>(*y)};
}

// The number of words picks the form. Exactly one means an element; anything else is taken as the
// point form, so `longpress 10 20` is answered with "too few words" and the usage of the point
// form.
ActionResult parseLongPress(Reader& r) {
    // `longpress ELEMENT` or `longpress X Y SECONDS`.
    if (r.argumentCount() == 1) {
        r.usage = "longpress ELEMENT";
        return parseElementCommand<LongPressElement>(r);
    }
    r.usage = "longpress X Y SECONDS (or longpress ELEMENT)";
    if (!r.expectCount(3, 3)) return {};
    auto x = r.number(0, "X");
    auto y = r.number(1, "Y");
    auto seconds = r.nonNegative(2, "SECONDS");
    if (!x || !y || !seconds) return {};
    return LongPressAt{static_cast<float>(*x), static_cast<float>(*y), *seconds};
}

// The duration may be left out: `pan 100 0` lasts half a second. Offsets may be negative, but the
// duration may not.
ActionResult parsePan(Reader& r) {
    if (!r.expectCount(2, 3)) return {};
    auto dx = r.number(0, "DX");
    auto dy = r.number(1, "DY");
    auto seconds = r.optionalSeconds(2, kDefaultGestureSeconds);
    if (!dx || !dy || !seconds) return {};
    return Pan{static_cast<float>(*dx), static_cast<float>(*dy), *seconds};
}

ActionResult parsePinch(Reader& r) {
    if (!r.expectCount(1, 2)) return {};
    auto scale = r.number(0, "SCALE");
    auto seconds = r.optionalSeconds(1, kDefaultGestureSeconds);
    if (!scale || !seconds) return {};
    // Zero is refused along with negative scales, since a scale is a ratio. The test runs on the
    // double, before it is narrowed to float.
    if (*scale <= 0.0) {
        r.fail("SCALE must be greater than 0, got " + r.argument(0));
        return {};
    }
    return Pinch{static_cast<float>(*scale), *seconds};
}

ActionResult parseSwipe(Reader& r) {
    if (!r.expectCount(1, 1)) return {};
    auto direction = r.choice<Direction>(0, "the direction", {{"left", Direction::left},
                                                              {"right", Direction::right},
                                                              {"up", Direction::up},
                                                              {"down", Direction::down}});
    if (!direction) return {};
    return Swipe{*direction};
}

// The name is taken as written, and a name with spaces needs quotes to stay one word. Whether such
// a node exists can only be known when the command runs, so nothing is looked up here.
ActionResult parseTapNode(Reader& r) {
    if (!r.expectCount(1, 1)) return {};
    return TapNode{r.argument(0)};
}

// A bare `alert` chooses the action named OK; a title of several words has to be quoted.
ActionResult parseAlert(Reader& r) {
    if (!r.expectCount(0, 1)) return {};
    return ChooseAlertAction{r.argumentCount() == 1 ? r.argument(0) : std::string("OK")};
}

// `k`: the argument holding VALUE.
bool validDefaultsValue(Reader& r, DefaultsType type, std::size_t k) {
    const std::string& value = r.argument(k);
    // Only checks the text. DefaultsSet keeps the word itself, so "now" is not turned into a
    // moment while parsing, and yes or 1 reach the runner as written.
    switch (type) {
        case DefaultsType::boolean:
            if (value == "true" || value == "false" || value == "yes" || value == "no" || value == "1" || value == "0") {
                return true;
            }
            return r.fail("a bool VALUE must be true or false, got \"" + value + "\"");
        case DefaultsType::number:
            // The reader has already stored its own message when this gives false.
            return r.number(k, "a double VALUE").has_value();
        case DefaultsType::date:
            if (value == "now" || Date::fromIso8601(value)) return true;
            return r.fail("a date VALUE must be \"now\" or ISO 8601 like 2026-12-13T18:08:05Z, got \"" + value + "\"");
    }
    return false;
}

// Each branch sets the command and usage before it moves `first`, so that a later error names the
// full command. After the move, `defaults set volume double 0.5` has the key at 0, the type at 1
// and the value at 2.
ActionResult parseDefaults(Reader& r) {
    if (r.argumentCount() >= 1 && r.argument(0) == "remove") {
        r.command = "defaults remove";
        r.usage = "defaults remove KEY";
        r.first += 1;
        if (!r.expectCount(1, 1)) return {};
        return DefaultsRemove{r.argument(0)};
    }
    if (r.argumentCount() >= 1 && r.argument(0) == "set") {
        r.command = "defaults set";
        r.usage = "defaults set KEY bool|double|date VALUE";
        r.first += 1;
        if (!r.expectCount(3, 3)) return {};
        auto type = r.choice<DefaultsType>(1, "the type", {{"bool", DefaultsType::boolean},
                                                           {"double", DefaultsType::number},
                                                           {"date", DefaultsType::date}});
        if (!type) return {};
        // This has to follow the type, which decides what counts as a good value: 0.5 is fine as a
        // double and refused as a bool.
        if (!validDefaultsValue(r, *type, 2)) return {};
        return DefaultsSet{r.argument(0), *type, r.argument(2)};
    }
    r.fail("expected \"set\" or \"remove\" (usage: defaults set KEY bool|double|date VALUE, defaults remove KEY)");
    return {};
}

// All six numbers are required, and reading stops at the first bad one. The order of the names is
// also the order in which the fields of DevicePose are filled, so the two have to change together.
ActionResult parseDevicePose(Reader& r) {
    if (!r.expectCount(6, 6)) return {};
    static const char* names[] = {"X", "Y", "Z", "YAW", "PITCH", "ROLL"};
    float v[6] = {};
    for (std::size_t k = 0; k < 6; ++k) {
        auto value = r.number(k, names[k]);
        if (!value) return {};
        v[k] = static_cast<float>(*value);
    }
    return DevicePose{v[0], v[1], v[2], v[3], v[4], v[5]};
}

// Three offsets and an optional duration: `device move 0 0 -1` takes one second.
ActionResult parseDeviceMove(Reader& r) {
    if (!r.expectCount(3, 4)) return {};
    auto dx = r.number(0, "DX");
    auto dy = r.number(1, "DY");
    auto dz = r.number(2, "DZ");
    auto seconds = r.optionalSeconds(3, kDefaultDeviceMotionSeconds);
    if (!dx || !dy || !dz || !seconds) return {};
    return DeviceMove{static_cast<float>(*dx), static_cast<float>(*dy), static_cast<float>(*dz), *seconds};
}

ActionResult parseDeviceTurn(Reader& r) {
    if (!r.expectCount(2, 3)) return {};
    auto yaw = r.number(0, "DYAW");
    auto pitch = r.number(1, "DPITCH");
    auto seconds = r.optionalSeconds(2, kDefaultDeviceMotionSeconds);
    if (!yaw || !pitch || !seconds) return {};
    return DeviceTurn{static_cast<float>(*yaw), static_cast<float>(*pitch), *seconds};
}

ActionResult parseDeviceBattery(Reader& r) {
    if (!r.expectCount(1, 1)) return {};
    auto level = r.number(0, "LEVEL");
    if (!level) return {};
    // Both ends are allowed. The level is a fraction, so 50 for half full is refused and 0.5 is
    // right.
    if (*level < 0.0 || *level > 1.0) {
        r.fail("LEVEL must lie between 0 and 1, got " + r.argument(0));
        return {};
    }
    return DeviceBattery{static_cast<float>(*level)};
}

ActionResult parseDeviceTorch(Reader& r) {
    if (!r.expectCount(1, 1)) return {};
    auto setting = r.choice<TorchSetting>(0, "the torch", {{"none", TorchSetting::none},
                                                           {"off", TorchSetting::off},
                                                           {"on", TorchSetting::on},
                                                           {"broken", TorchSetting::broken}});
    if (!setting) return {};
    return DeviceTorch{*setting};
}

ActionResult parseDeviceFrontCamera(Reader& r) {
    if (!r.expectCount(1, 1)) return {};
    // The test below asks whether there was an answer at all; "no" gives a filled optional that
    // holds false.
    auto present = r.choice<bool>(0, "the answer", {{"yes", true}, {"no", false}});
    if (!present) return {};
    return DeviceFrontCamera{*present};
}

ActionResult parseDeviceVolume(Reader& r) {
    if (!r.expectCount(1, 1)) return {};
    auto up = r.choice<bool>(0, "the button", {{"up", true}, {"down", false}});
    if (!up) return {};
    return DeviceVolume{*up};
}

ActionResult parseDeviceOrientation(Reader& r) {
    if (!r.expectCount(1, 1)) return {};
    auto orientation = r.choice<Orientation>(0, "the orientation", {{"portrait", Orientation::portrait},
                                                                    {"landscape-left", Orientation::landscapeLeft},
                                                                    {"landscape-right", Orientation::landscapeRight}});
    if (!orientation) return {};
    return DeviceOrientation{*orientation};
}

// Takes one of two words or a level. The number is read here and not through number(), so that a
// single message can name all three choices; as a result a leading plus, as in +0.5, is refused
// here although other numbers may have it.
ActionResult parseDeviceLight(Reader& r) {
    if (!r.expectCount(1, 1)) return {};
    const std::string& word = r.argument(0);
    if (word != "dark" && word != "normal") {
        // A level of its own: only a number from 0 to 1 is one.
        double level = 0.0;
        const auto [stop, status] = std::from_chars(word.data(), word.data() + word.size(), level);
        // Written as !(level >= 0.0) so that nan fails too, since every comparison with it is
        // false. The upper test catches inf.
        if (word.empty() || status != std::errc() || stop != word.data() + word.size() || !(level >= 0.0) ||
            level > 1.0) {
            r.fail("the light must be dark, normal or a level from 0 to 1, got \"" + word + "\"");
            return {};
        }
        // With a level set, the dark flag stays false, so even `device light 0` arrives as a level
        // and not as `dark`.
        return DeviceLight{false, static_cast<float>(level)};
    }
    // `normal` is the absence of both: not dark, and no level.
    return DeviceLight{word == "dark", std::nullopt};
}

// Takes no duration, unlike move and turn, because the motion belongs to one frame; a sixth number
// is refused.
ActionResult parseDeviceStep(Reader& r) {
    if (!r.expectCount(5, 5)) return {};
    static const char* names[] = {"DX", "DY", "DZ", "DYAW", "DPITCH"};
    float v[5] = {};
    for (std::size_t k = 0; k < 5; ++k) {
        auto value = r.number(k, names[k]);
        if (!value) return {};
        v[k] = static_cast<float>(*value);
    }
    return DeviceStep{v[0], v[1], v[2], v[3], v[4]};
}

ActionResult parseTouch(Reader& r) {
    if (!r.expectCount(4, 4)) return {};
    auto phase = r.choice<TouchEventPhase>(0, "the phase", {{"down", TouchEventPhase::down},
                                                            {"move", TouchEventPhase::move},
                                                            {"up", TouchEventPhase::up},
                                                            {"cancel", TouchEventPhase::cancel}});
    if (!phase) return {};
    auto id = r.number(1, "ID");
    auto x = r.number(2, "X");
    auto y = r.number(3, "Y");
    if (!id || !x || !y) return {};
    // The range is tested before the cast to an integer. Whole numbers up to 1000000000 are exact
    // in a double, so no two IDs fall together on the way.
    if (*id != std::floor(*id) || *id < 1 || *id > 1e9) {
        r.fail("ID must be a whole number from 1 to 1000000000, got " + r.argument(1));
        return {};
    }
    return TouchRaw{*phase, static_cast<std::int64_t>(*id), static_cast<float>(*x), static_cast<float>(*y)};
}

ActionResult parseDeviceFault(Reader& r) {
    if (!r.expectCount(1, 2)) return {};
    auto fault = r.choice<Fault>(0, "the fault", {{"excessive-motion", Fault::excessiveMotion},
                                                  {"insufficient-features", Fault::insufficientFeatures},
                                                  {"relocalizing", Fault::relocalizing},
                                                  {"none", Fault::none}});
    // Left out, the duration is 0, which DeviceFault reads as lasting until cleared.
    auto seconds = r.optionalSeconds(1, 0.0);
    if (!fault || !seconds) return {};
    return DeviceFault{*fault, *seconds};
}

// A second table below the main one, built on first use. It pairs the word after `device` with a
// usage line and a parse function, so a new setting needs an entry here and a struct in Action.
ActionResult parseDevice(Reader& r) {
    static const std::map<std::string, std::pair<const char*, Parse>> sub = {
        {"pose", {"device pose X Y Z YAW PITCH ROLL", parseDevicePose}},
        {"move", {"device move DX DY DZ [SECONDS]", parseDeviceMove}},
        {"turn", {"device turn DYAW DPITCH [SECONDS]", parseDeviceTurn}},
        {"step", {"device step DX DY DZ DYAW DPITCH", parseDeviceStep}},
        {"battery", {"device battery LEVEL", parseDeviceBattery}},
        {"torch", {"device torch none|off|on|broken", parseDeviceTorch}},
        {"front-camera", {"device front-camera yes|no", parseDeviceFrontCamera}},
        {"volume", {"device volume up|down", parseDeviceVolume}},
        {"orientation", {"device orientation portrait|landscape-left|landscape-right", parseDeviceOrientation}},
        {"light", {"device light dark|normal|LEVEL", parseDeviceLight}},
        {"fault", {"device fault excessive-motion|insufficient-features|relocalizing|none [SECONDS]",
                   parseDeviceFault}},
    };
    // Has to come before the lookup, which reads argument(0) without a check of its own.
    if (r.argumentCount() == 0) {
        r.fail("expected what to change: pose, move, turn, step, battery, torch, front-camera, orientation, light or fault");
        return {};
    }
    const auto found = sub.find(r.argument(0));
    if (found == sub.end()) {
        r.fail("unknown device setting \"" + r.argument(0) +
               "\" (one of pose, move, turn, step, battery, torch, front-camera, orientation, light, fault)");
        return {};
    }
    // The reader is narrowed to the sub-command before it is handed on: messages then begin with,
    // say, "device move", and the called function counts its own arguments from 0.
    r.command = "device " + r.argument(0);
    r.usage = found->second.first;
    r.first += 1;
    return found->second.second(r);
}

// For commands that take no words; a stray word after `dump` is an error and is not ignored.
template <typename T>
ActionResult parseBare(Reader& r) {
    if (!r.expectCount(0, 0)) return {};
    return T{};
}

ActionResult parseAgents(Reader& r) {
    r.usage = "agents spawn N";
    // The count is tested first, so argument(0) is read only when there is one.
    if (r.argumentCount() < 1 || r.argument(0) != "spawn") {
        r.fail("expected \"spawn\" (usage: agents spawn N)");
        return {};
    }
    r.command = "agents spawn";
    r.first += 1;
    if (!r.expectCount(1, 1)) return {};
    auto n = r.wholeNumber(0, 1e6, "agents up to 1000000");
    if (!n) return {};
    return SpawnAgents{*n};
}

ActionResult parseWeapon(Reader& r) {
    static const std::map<std::string, const char*> usages = {
        {"give", "weapon give left|right NAME MAX CURRENT TOTAL RELOAD RATE gun|grenade"},
        {"fire", "weapon fire left|right"},
        {"trigger", "weapon trigger left|right down|up"},
        {"reload", "weapon reload"},
        {"trajectory", "weapon trajectory on|off"},
    };
    // With no word after `weapon` the lookup is skipped, and both cases share one message, which
    // still shows the general usage from the main table.
    const auto found = r.argumentCount() == 0 ? usages.end() : usages.find(r.argument(0));
    if (found == usages.end()) {
        r.fail("expected give, fire, trigger, reload or trajectory (usage: " + r.usage + ")");
        return {};
    }
    const std::string what = found->first;
    r.command = "weapon " + what;
    r.usage = found->second;
    r.first += 1;
    // Reads argument 0 at the time of the call, so it works only after `first` has moved past the
    // sub-command. `reload` and `trajectory` never call it, as they name no hand.
    const auto hand = [&] { return r.choice<Hand>(0, "the hand", {{"left", Hand::left}, {"right", Hand::right}}); };
    if (what == "reload") {
        if (!r.expectCount(0, 0)) return {};
        return WeaponCommand{WeaponReload{}};
    }
    if (what == "trajectory") {
        if (!r.expectCount(1, 1)) return {};
        auto on = r.choice<bool>(0, "the switch", {{"on", true}, {"off", false}});
        if (!on) return {};
        return WeaponCommand{WeaponTrajectory{*on}};
    }
    if (what == "fire") {
        if (!r.expectCount(1, 1)) return {};
        auto which = hand();
        if (!which) return {};
        return WeaponCommand{WeaponFire{*which}};
    }
    if (what == "trigger") {
        if (!r.expectCount(2, 2)) return {};
        auto which = hand();
        // The second word is read only when the hand was good; otherwise the empty result carries
        // through. Testing `down` alone therefore covers both, and `which` holds a value by the
        // time it is used.
        auto down = which ? r.choice<bool>(1, "the trigger", {{"down", true}, {"up", false}}) : std::nullopt;
        if (!down) return {};
        return WeaponCommand{WeaponTrigger{*which, *down}};
    }
    // Only `give` is left at this point. Its arguments by index: hand 0, name 1, the three counts
    // 2 to 4, reload 5, rate 6, kind 7.
    if (!r.expectCount(8, 8)) return {};
    WeaponGive give;
    auto which = hand();
    if (!which) return {};
    give.hand = *which;
    give.name = r.argument(1);
    // A pair of empty quotes counts as a word, so expectCount lets it through and it has to be
    // caught here.
    if (give.name.empty()) {
        r.fail("NAME must not be empty");
        return {};
    }
    const char* counts[] = {"MAX", "CURRENT", "TOTAL"};
    // Runs parallel to `counts`: entry k of both belongs to argument 2 + k. A change of order in
    // one alone would store a count in the wrong field.
    int* fields[] = {&give.maxAmmo, &give.currentAmmo, &give.totalAmmo};
    for (std::size_t k = 0; k < 3; ++k) {
        auto value = r.nonNegative(2 + k, counts[k]);
        if (!value) return {};
        // Checked before the cast, so 2.5 is not cut down to 2 and a huge value never reaches the
        // int.
        if (*value != std::floor(*value) || *value > 1e6) {
            r.fail(std::string(counts[k]) + " must be a whole number of rounds up to 1000000, got " + r.argument(2 + k));
            return {};
        }
        *fields[k] = static_cast<int>(*value);
    }
    // A full magazine is fine: 30 30 passes, 30 31 does not. TOTAL is not compared with MAX, so a
    // weapon may have no spare rounds.
    if (give.maxAmmo == 0 || give.currentAmmo > give.maxAmmo) {
        r.fail("MAX must be at least 1 and CURRENT at most MAX");
        return {};
    }
    auto reload = r.nonNegative(5, "RELOAD");
    // Follows the same pattern as the trigger: a bad RELOAD leaves `rate` empty, so one test is
    // enough before both are used.
    auto rate = reload ? r.nonNegative(6, "RATE") : std::nullopt;
    if (!rate) return {};
    // RATE is the time between shots and has to be above zero, while a RELOAD of 0 is accepted.
    if (*rate <= 0.0) {
        r.fail("RATE must be more than 0 seconds between shots, got " + r.argument(6));
        return {};
    }
    give.reloadTime = *reload;
    give.attackRate = *rate;
    auto kind = r.choice<WeaponKind>(7, "the kind", {{"gun", WeaponKind::gun}, {"grenade", WeaponKind::grenade}});
    if (!kind) return {};
    give.kind = *kind;
    return WeaponCommand{give};
}

// Only the count is checked. Nothing is opened or created while parsing, so a bad path shows up
// when the command runs.
ActionResult parseSnapshot(Reader& r) {
    if (!r.expectCount(1, 1)) return {};
    return Snapshot{r.argument(0)};
}

ActionResult parseExpect(Reader& r) {
    // Handled apart from expectCount because the usual cause is a value with spaces: `expect /a ==
    // two words` has four arguments, and the message tells the writer to use quotes.
    if (r.argumentCount() > 3) {
        r.fail("too many words; put double quotes around a VALUE with spaces (usage: " + r.usage + ")");
        return {};
    }
    if (!r.expectCount(3, 3)) return {};
    const std::string& pointer = r.argument(0);
    // Built only for its checks and then dropped, since Expect keeps the pointer as text. The
    // constructor throws when the text does not start with / or has a bad ~ escape. Empty text is
    // a valid pointer and means the whole document.
    try {
        nlohmann::json::json_pointer check(pointer);
    } catch (const nlohmann::json::exception&) {
        r.fail("\"" + pointer + "\" is not a JSON pointer (it starts with /, like /labels/statusLabel/text)");
        return {};
    }
    auto op = r.choice<CompareOp>(1, "the comparison", {{"==", CompareOp::equal},
                                                        {"!=", CompareOp::notEqual},
                                                        {"<", CompareOp::less},
                                                        {">", CompareOp::greater},
                                                        {"contains", CompareOp::contains}});
    if (!op) return {};
    // Taken from the word list directly, because argument() gives only the text and the quoted
    // flag is needed below.
    const Word& word = r.words[r.first + 2];
    nlohmann::json value;
    // Quotes force a string, so `== "5"` compares with text and `== 5` with a number. A bare word
    // is tried as JSON first, which gives true, null or [1,2] their own types; if that fails, as
    // with a bare hello, it becomes a string.
    if (word.quoted) {
        value = word.text;
    } else {
        value = nlohmann::json::parse(word.text, nullptr, /*allow_exceptions=*/false);
        if (value.is_discarded()) value = word.text;
    }
    // Comes after the value is built, since only then is its type known. `< "5"` is refused
    // because the quotes made it a string.
    if ((*op == CompareOp::less || *op == CompareOp::greater) && !value.is_number()) {
        r.fail(std::string("the comparison ") + compareOpName(*op) + " needs a number, got " + word.text);
        return {};
    }
    return Expect{pointer, *op, std::move(value)};
}

// The commands by first word, each with the usage shown in its errors. The map is sorted, so the
// list in the message for an unknown command is alphabetical. `seed` and `room` are absent because
// parseScript handles them before it looks here.
const std::map<std::string, std::pair<const char*, Parse>>& commandTable() {
    static const std::map<std::string, std::pair<const char*, Parse>> table = {
        {"frames", {"frames N", parseFrames}},
        {"wait", {"wait SECONDS", parseWait}},
        {"press", {"press ELEMENT", parseElementCommand<Press>}},
        {"hold", {"hold ELEMENT", parseElementCommand<Hold>}},
        {"release", {"release ELEMENT", parseElementCommand<Release>}},
        {"longpress", {"longpress ELEMENT | longpress X Y SECONDS", parseLongPress}},
        {"tap", {"tap X Y", parsePoint<Tap>}},
        {"doubletap", {"doubletap X Y", parsePoint<DoubleTap>}},
        {"pan", {"pan DX DY [SECONDS]", parsePan}},
        {"pinch", {"pinch SCALE [SECONDS]", parsePinch}},
        {"swipe", {"swipe left|right|up|down", parseSwipe}},
        {"tapnode", {"tapnode NAME", parseTapNode}},
        {"touch", {"touch down|move|up|cancel ID X Y", parseTouch}},
        {"alert", {"alert [ACTION]", parseAlert}},
        {"defaults", {"defaults set KEY bool|double|date VALUE | defaults remove KEY", parseDefaults}},
        {"device", {"device WHAT ...", parseDevice}},
        {"agents", {"agents spawn N", parseAgents}},
        {"weapon", {"weapon give|fire|trigger|reload|trajectory ...", parseWeapon}},
        {"restart", {"restart", parseBare<Restart>}},
        {"dump", {"dump", parseBare<Dump>}},
        {"snapshot", {"snapshot FILE", parseSnapshot}},
        {"expect", {"expect POINTER ==|!=|<|>|contains VALUE", parseExpect}},
    };
    return table;
}

// `seed N` / `room NAME`: how the system starts, so they come before any command.
std::optional<std::string> readStartLine(const Words& words, Script& script) {
    // The caller passes only lines with at least one word, so words[0] exists.
    const std::string& what = words[0].text;
    // The two lines may come in either order and may repeat, the last one winning, but once a
    // command has been stored they are refused.
    if (!script.commands.empty()) return what + ": must come before every command (it says how the system starts)";
    if (words.size() != 2) return what + ": expected one word (usage: " + what + (what == "seed" ? " N)" : " NAME)");
    const std::string& value = words[1].text;
    if (what == "room") {
        if (value.empty()) return std::string("room: the name is empty");
        script.room = value;
        return std::nullopt;
    }
    std::uint32_t seed = 0;
    // Reading straight into 32 bits does the range check: 4294967296 comes back as out of range,
    // and a minus sign is refused for an unsigned type. The comparison with the end catches 12x.
    const auto [stop, status] = std::from_chars(value.data(), value.data() + value.size(), seed);
    if (value.empty() || status != std::errc() || stop != value.data() + value.size()) {
        return "seed: N must be a whole number from 0 to 4294967295, got \"" + value + "\"";
    }
    script.seed = seed;
    return std::nullopt;
}

}  // namespace

// Turns the words of one line into an action, or a message for that line. It keeps no state
// between calls, so a single command can be parsed without a script around it; `seed` and `room`
// are unknown to it.
std::variant<Action, std::string> parseCommand(const std::vector<Word>& words) {
    if (words.empty()) return std::string("empty command");
    const auto& table = commandTable();
    const auto found = table.find(words[0].text);
    // A quoted first word is not a command, even when its text matches one: `"tap" 1 2` is
    // reported as unknown.
    if (found == table.end() || words[0].quoted) {
        std::string known;
        for (const auto& entry : table) known += (known.empty() ? "" : ", ") + entry.first;
        return "unknown command \"" + words[0].text + "\" (commands: " + known + ")";
    }
    // The arguments start at index 1, after the command word, and the error starts empty.
    Reader reader{words, words[0].text, found->second.first, 1, {}};
    auto action = found->second.second(reader);
    // The general sentence covers a parse function that gives up without storing a message, so a
    // failed line never comes back with an empty error.
    if (!action) return reader.error.empty() ? words[0].text + ": cannot read this line" : reader.error;
    return std::move(*action);
}

// Goes through the source line by line and stops at the first error, so the result is a complete
// script or one ParseError with its line number and text, never a part of a script.
std::variant<Script, ParseError> parseScript(std::string_view source, std::string name) {
    Script script;
    script.name = std::move(name);
    // A byte-order mark from an editor is not part of the first command.
    if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
    int lineNumber = 0;
    std::size_t start = 0;
    // The comparison includes the end so that a last line without a newline is read: for "a\nb"
    // the starts are 0 and 2, and then 4, which is past the size of 3. Text that ends in a newline
    // gives one more, empty line, which has no words and is skipped.
    while (start <= source.size()) {
        // find gives npos when no newline is left, and the minimum turns that into the end of the
        // text.
        const std::size_t end = std::min(source.find('\n', start), source.size());
        std::string_view line = source.substr(start, end - start);
        // splitWords would treat the \r of a Windows line ending as a space anyway; cutting it
        // here keeps it out of the stored line and the error text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Counted before any line is skipped, so that blank lines and comments keep the numbers
        // equal to those in an editor.
        ++lineNumber;
        start = end + 1;

        auto split = splitWords(line);
        if (auto* error = std::get_if<std::string>(&split)) return ParseError{lineNumber, std::string(line), *error};
        const auto& words = std::get<std::vector<Word>>(split);
        if (words.empty()) continue;
        // Start lines fill the script's own fields and are not stored as commands, which is how
        // readStartLine can tell that no command has come yet.
        if (!words[0].quoted && (words[0].text == "seed" || words[0].text == "room")) {
            if (auto error = readStartLine(words, script)) return ParseError{lineNumber, std::string(line), *error};
            continue;
        }
        auto parsed = parseCommand(words);
        if (auto* error = std::get_if<std::string>(&parsed)) return ParseError{lineNumber, std::string(line), *error};
        // The text is copied because `line` is only a view into the source, which may be gone by
        // the time the command runs.
        script.commands.push_back({lineNumber, std::string(line), std::move(std::get<Action>(parsed))});
    }
    return script;
}

}  // namespace vantiro::script
