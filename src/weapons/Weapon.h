// A weapon the user can hold in either hand: a magazine and a reserve, the
// reload and fire-rate times, the hand it sits in and the four sound files.
// A plain record shared by the bag and the hands; its operations are the
// Weapons tool's (they need the controller's clock, console and sounds).
#pragma once

#include "core/ControllerTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vantiro {

enum class weaponType { Grenade, Gun };
enum class weaponPosition { Right, Left, Center };

// "Right", "Left", "Center": how console lines name the hand.
std::string_view weaponPositionName(weaponPosition position);

// Shared by the bag and the hands; timers hold it weakly.
struct Weapon : std::enable_shared_from_this<Weapon> {
    std::optional<std::string> name;
    NodePtr node;  // the model; its descendant "MUZZLE" is where bullets start
    std::optional<int> maxAmmo;
    int currentAmmo = 0;
    int totalAmmo = 0;
    double reloadTime = 0.0;  // seconds from starting to finishing a reload
    double attackRate = 0.0;  // seconds between shots while the trigger is held
    std::optional<weaponType> type;
    std::optional<::vantiro::weaponPosition> weaponPosition;  // the hand that holds it
    std::optional<Vector3> rightHandPosition;
    std::optional<Vector3> leftHandPosition;
    std::optional<bool> canHoldTwo;
    bool dualWielded = false;
    bool isReloading = false;
    bool longPressingTrigger = false;
    // File names under "art.scnassets/#Weapons/#SFX/".
    std::string attackSound;
    std::string pickupSound;
    std::string reloadSound;
    std::string emptySound;
};

}  // namespace vantiro
