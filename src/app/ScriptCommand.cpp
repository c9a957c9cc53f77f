/*
 * Turns parsed values back into the words a script writes, and holds the list of chrome fields a
 * script may name. The parser checks elements against that list, prints it when a name is unknown,
 * and borrows compareOpName for one of its messages. The spellings repeat the word lists in
 * ScriptParser.cpp, which are separate tables: a word changed on one side alone gives text that
 * the parser refuses.
 */
#include "ScriptCommand.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

namespace vantiro::script {

const std::vector<std::string>& elementNames() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The order here is the order shown in the parser's message.
    static const std::vector<std::string> names = {
        "mainButton",       "leftButton",         "rightButton",        "exitButton",
        "optionButton",     "tutorialButton",     "screenCenterLeftButton",
        "screenCenterRightButton",
        "leftMenuItemOne",  "leftMenuItemTwo",    "leftMenuItemThree",  "leftMenuItemFour",
        "rightMenuItemOne", "rightMenuItemTwo",   "rightMenuItemThree", "rightMenuItemFour",
        "infoLeftButton",   "infoLabelButton",    "infoRightButton",
    };
    return names;
}

bool isElementName(const std::string& name) {
    const auto& names = elementNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

const char* directionName(Direction direction) {
    switch (direction) {
        case Direction::left: return "left";
        case Direction::right: return "right";
        case Direction::up: return "up";
        case Direction::down: return "down";
    }
    // Reached only by a value outside the enumeration. With no default label above, a compiler can
    // still warn when a new enumerator has no case; the other name functions follow the same
    // pattern.
    return "left";
}

const char* orientationName(Orientation orientation) {
    switch (orientation) {
        case Orientation::portrait: return "portrait";
        case Orientation::landscapeLeft: return "landscape-left";
        case Orientation::landscapeRight: return "landscape-right";
    }
    return "portrait";
}

const char* torchSettingName(TorchSetting setting) {
    switch (setting) {
        case TorchSetting::none: return "none";
        case TorchSetting::off: return "off";
        case TorchSetting::on: return "on";
        case TorchSetting::broken: return "broken";
    }
    return "off";
}

const char* compareOpName(CompareOp op) {
    switch (op) {
        case CompareOp::equal: return "==";
        case CompareOp::notEqual: return "!=";
        case CompareOp::less: return "<";
        case CompareOp::greater: return ">";
        case CompareOp::contains: return "contains";
    }
    return "==";
}

const char* touchEventPhaseName(TouchEventPhase phase) {
    switch (phase) {
        case TouchEventPhase::down: return "down";
        case TouchEventPhase::move: return "move";
        case TouchEventPhase::up: return "up";
        case TouchEventPhase::cancel: return "cancel";
    }
    return "down";
}

const char* faultName(Fault fault) {
    switch (fault) {
        case Fault::none: return "none";
        case Fault::excessiveMotion: return "excessive-motion";
        case Fault::insufficientFeatures: return "insufficient-features";
        case Fault::relocalizing: return "relocalizing";
    }
    return "none";
}

const char* handName(Hand hand) { return hand == Hand::left ? "left" : "right"; }

std::string weaponLine(const WeaponOrder& order) {
    // The words come out in the order parseWeapon reads them. The last branch takes whatever is
    // left, so a new kind of order needs its own branch above it.
    return std::visit(
        [](const auto& o) -> std::string {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, WeaponGive>) {
                char times[64];
                // Seventeen significant digits bring a double back exactly when read again. Each
                // number takes at most 24 characters, so two with a space and the terminator need
                // 50 of the 64.
                std::snprintf(times, sizeof times, "%.17g %.17g", o.reloadTime, o.attackRate);
                return std::string("weapon give ") + handName(o.hand) + " \"" + o.name + "\" " +
                       std::to_string(o.maxAmmo) + " " + std::to_string(o.currentAmmo) + " " +
                       std::to_string(o.totalAmmo) + " " + times + (o.kind == WeaponKind::gun ? " gun" : " grenade");
            } else if constexpr (std::is_same_v<T, WeaponFire>) {
                return std::string("weapon fire ") + handName(o.hand);
            } else if constexpr (std::is_same_v<T, WeaponTrigger>) {
                return std::string("weapon trigger ") + handName(o.hand) + (o.down ? " down" : " up");
            } else if constexpr (std::is_same_v<T, WeaponReload>) {
                return "weapon reload";
            } else {
                return std::string("weapon trajectory ") + (o.on ? "on" : "off");
            }
        },
        order);
}

}  // namespace vantiro::script
