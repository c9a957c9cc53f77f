// Map: making and equipping a weapon -> one weapon's operations (shots, the
// held trigger, reloads, haptics, pickup, sounds) -> the hands' commands and
// their bullets -> retiring bullets -> the trajectory -> contacts.
#include "weapons/Weapons.h"

#include "weapons/Projectiles.h"

#include "platform/Platform.h"
#include "platform/foundation/ShortestFloat.h"
#include "platform/ar/ARAnchor.h"
#include "platform/scene/Action.h"
#include "platform/scene/Audio.h"
#include "platform/scene/PhysicsBody.h"
#include "platform/scene/PhysicsWorld.h"

#include <algorithm>
#include <limits>

namespace vantiro {

namespace {

constexpr const char* kModel = "art.scnassets/#Weapons/Blaster.scn";
constexpr const char* kSoundFolder = "art.scnassets/#Weapons/#SFX/";
constexpr const char* kSoundKey = "SFX";
constexpr std::size_t kTrajectoryDots = 35;
constexpr double kTrajectoryStep = 0.08;
constexpr float kTrajectoryGravity = -0.3f;
constexpr double kRetireInterval = 0.25;

std::string handName(const Weapon& weapon) {
    return weapon.weaponPosition ? std::string(weaponPositionName(*weapon.weaponPosition)) : std::string("no");
}

std::string nameOf(const Weapon& weapon) { return weapon.name.value_or(""); }

// The node as the console names it, in quotes: its name, or its first
// named child's (a placed decoration is an unnamed group around a named model).
std::string describe(const Node& node) {
    std::string name = node.name();
    for (const auto& child : node.childNodes()) {
        if (!name.empty()) break;
        if (child) name = child->name();
    }
    return "\"" + (name.empty() ? std::string("unnamed node") : name) + "\"";
}

// The lowest horizontal plane found so far: below it a bullet has left the room.
std::optional<float> floorLevel(ARSession& session) {
    std::optional<float> lowest;
    for (const auto& anchor : session.anchors()) {
        if (!anchor || anchor->kind() != ARAnchorKind::plane) continue;
        const auto& plane = static_cast<const ARPlaneAnchor&>(*anchor);
        if (plane.alignment() != ARPlaneAlignment::horizontal) continue;
        const float y = (plane.transform() * Vector4(plane.center(), 1.0f)).y;
        lowest = lowest ? std::min(*lowest, y) : y;
    }
    return lowest;
}

}  // namespace

std::string_view weaponPositionName(weaponPosition position) {
    switch (position) {
        case weaponPosition::Right: return "Right";
        case weaponPosition::Left: return "Left";
        case weaponPosition::Center: return "Center";
    }
    return "Center";
}

// ---------------------------------------------------------------- making and equipping

std::shared_ptr<Weapon> Weapons::makeWeapon(ViewController& controller, std::string name, int maxAmmo,
                                            int currentAmmo, int totalAmmo, double reloadTime, double attackRate,
                                            weaponType type) {
    auto weapon = std::make_shared<Weapon>();
    weapon->name = std::move(name);
    weapon->node = controller.platform().scenes().clone(kModel);
    if (weapon->node) weapon->node->setHitTestable(false);
    weapon->maxAmmo = maxAmmo;
    weapon->currentAmmo = currentAmmo;
    weapon->totalAmmo = totalAmmo;
    weapon->reloadTime = reloadTime;
    weapon->attackRate = attackRate;
    weapon->type = type;
    // Low at the side of the view, the muzzle pointing where the device looks.
    weapon->rightHandPosition = Vector3(0.1f, -0.12f, -0.5f);
    weapon->leftHandPosition = Vector3(-0.1f, -0.12f, -0.5f);
    weapon->canHoldTwo = true;
    weapon->attackSound = "Blaster - Attack.mp3";
    weapon->pickupSound = "Blaster - Pickup.mp3";
    weapon->reloadSound = "Blaster - Reload.mp3";
    weapon->emptySound = "Blaster - Empty.mp3";
    return weapon;
}

std::shared_ptr<Weapon>& Weapons::hand(weaponPosition position) {
    return position == weaponPosition::Left ? vc.weapons.weaponInLeftHand : vc.weapons.weaponInRightHand;
}

void Weapons::equip(const std::shared_ptr<Weapon>& weapon, weaponPosition position) {
    if (!weapon) return;
    auto& bag = vc.weapons.weaponsBag;
    if (std::find(bag.begin(), bag.end(), weapon) == bag.end()) bag.push_back(weapon);
    std::shared_ptr<Weapon>& held = hand(position);
    if (held && held != weapon) {
        held->longPressingTrigger = false;
        unequip(*held);
    }
    // The same weapon cannot be in both hands.
    std::shared_ptr<Weapon>& other = hand(position == weaponPosition::Left ? weaponPosition::Right : weaponPosition::Left);
    if (other == weapon) other.reset();
    held = weapon;
    weapon->weaponPosition = position;
    const bool twoHeld = vc.weapons.weaponInLeftHand && vc.weapons.weaponInRightHand;
    if (vc.weapons.weaponInLeftHand) vc.weapons.weaponInLeftHand->dualWielded = twoHeld;
    if (vc.weapons.weaponInRightHand) vc.weapons.weaponInRightHand->dualWielded = twoHeld;
    if (weapon->node) {
        const auto place = position == weaponPosition::Left ? weapon->leftHandPosition : weapon->rightHandPosition;
        weapon->node->setPosition(place.value_or(Vector3(0.0f, -0.12f, -0.5f)));
        if (const NodePtr& camera = vc.platform().cameraNode()) camera->addChildNode(weapon->node);
    }
    pickup(*weapon);
}

// ---------------------------------------------------------------- one weapon

void Weapons::attack(Weapon& weapon) {
    if (weapon.currentAmmo > 0) {
        weapon.currentAmmo -= 1;
        playWeaponSound(weapon, weapon.attackSound);
        vc.consoleLine("Used " + nameOf(weapon) + " in " + handName(weapon) + " hand: " +
                       std::to_string(weapon.currentAmmo) + "/" + std::to_string(weapon.currentAmmo + weapon.totalAmmo));
        if (weapon.currentAmmo == 0) {
            std::weak_ptr<ViewController::SelectorTarget> target = vc.selectorTarget();
            std::weak_ptr<Weapon> emptied = weapon.weak_from_this();
            vc.platform().runLoop().scheduledTimer(
                0.5, false,
                [target, emptied](Timer&) {
                    auto strong = target.lock();
                    if (auto held = emptied.lock(); strong && held) Weapons(*strong->controller).startReloading(held);
                },
                "startReloading");
        }
        return;
    }
    if (weapon.isReloading) return;
    playWeaponSound(weapon, weapon.emptySound);
    if (weapon.totalAmmo > 0) startReloading(weapon.weak_from_this().lock());
}

void Weapons::loopAttack(const std::shared_ptr<Weapon>& weapon) {
    if (!weapon || !weapon->longPressingTrigger) return;
    // A held trigger fires as a press does, bullet and all, from the hand holding it.
    if (weapon->weaponPosition && hand(*weapon->weaponPosition) == weapon) {
        useWeaponInHand(*weapon->weaponPosition);
    } else {
        attack(*weapon);
    }
    std::weak_ptr<ViewController::SelectorTarget> target = vc.selectorTarget();
    std::weak_ptr<Weapon> held = weapon;
    vc.platform().runLoop().scheduledTimer(
        weapon->attackRate, false,
        [target, held](Timer&) {
            auto strong = target.lock();
            if (auto still = held.lock(); strong && still) Weapons(*strong->controller).loopAttack(still);
        },
        "loopAttack");
}

void Weapons::startReloading(const std::shared_ptr<Weapon>& weapon) {
    if (!weapon || weapon->isReloading) return;
    if (weapon->totalAmmo > 0) {
        weapon->isReloading = true;
        playWeaponSound(*weapon, weapon->reloadSound);
        std::weak_ptr<ViewController::SelectorTarget> target = vc.selectorTarget();
        std::weak_ptr<Weapon> reloading = weapon;
        vc.platform().runLoop().scheduledTimer(
            weapon->reloadTime, false,
            [target, reloading](Timer&) {
                auto strong = target.lock();
                if (auto held = reloading.lock(); strong && held) Weapons(*strong->controller).finishReloading(*held);
            },
            "finishReloading");
        return;
    }
    playWeaponSound(*weapon, weapon->emptySound);
    vc.consoleLine(nameOf(*weapon) + " in " + handName(*weapon) + " hand is out of ammo!");
}

void Weapons::finishReloading(Weapon& weapon) {
    const int capacity = weapon.maxAmmo.value_or(0);
    // Only the rounds the magazine lacks come out of the reserve: the rounds
    // still in it stay there rather than being thrown away.
    const int taken = std::clamp(capacity - weapon.currentAmmo, 0, weapon.totalAmmo);
    // This also tops up a part-full magazine when the reserve cannot fill it
    // whole but the two together overfill it: a reload that says "Reloaded"
    // always reloads.
    weapon.currentAmmo += taken;
    weapon.totalAmmo -= taken;
    weapon.isReloading = false;
    if (weapon.type == weaponType::Gun) reloadHaptic();
    vc.consoleLine("Reloaded " + handName(weapon) + " hand " + nameOf(weapon) + " ammo in " + shortestWithPoint(weapon.reloadTime) +
                   " seconds!");
}

void Weapons::attackHaptic() {
    vc.onMainQueue([](ViewController& controller) { controller.selectionHaptic(); });
}

void Weapons::reloadHaptic() {
    vc.onMainQueue([](ViewController& controller) {
        if (controller.batterySaverMode) return;
        if (auto& haptics = controller.platform().services().haptics) haptics->impactOccurred(ImpactStyle::medium);
    });
}

void Weapons::pickup(Weapon& weapon) {
    vc.consoleLine("Picked up " + nameOf(weapon) + " with " + std::to_string(weapon.currentAmmo + weapon.totalAmmo) +
                   " ammo!");
    playWeaponSound(weapon, weapon.pickupSound);
}

void Weapons::unequip(Weapon& weapon) {
    if (weapon.node) weapon.node->removeFromParentNode();
    vc.consoleLine("Unequipped " + nameOf(weapon) + " from " + handName(weapon) + " hand!");
}

void Weapons::playWeaponSound(Weapon& weapon, const std::string& fileName) {
    // One weapon's sounds never overlap.
    if (!weapon.node || weapon.node->actionForKey(kSoundKey)) return;
    const std::string path = kSoundFolder + fileName;
    if (!vc.platform().content().resolve(path)) return;
    auto source = AudioSource::make(path);
    source->volume = 0.03f;
    weapon.node->runAction(Action::playAudio(source, false), kSoundKey);
}

// ---------------------------------------------------------------- the hands

void Weapons::useWeaponInLeftHand() { useWeaponInHand(weaponPosition::Left); }
void Weapons::useWeaponInRightHand() { useWeaponInHand(weaponPosition::Right); }

void Weapons::useWeaponInHand(weaponPosition position) {
    const std::shared_ptr<Weapon> weapon = hand(position);
    if (!weapon) return;
    if (weapon->currentAmmo == 0) {
        attack(*weapon);
        return;
    }
    if (weapon->currentAmmo < 0 || weapon->isReloading) return;
    attack(*weapon);
    launchBullet(*weapon);
}

void Weapons::reloadWeapons() {
    if (vc.weapons.weaponInLeftHand) startReloading(vc.weapons.weaponInLeftHand);
    if (vc.weapons.weaponInRightHand) startReloading(vc.weapons.weaponInRightHand);
}

void Weapons::setTrigger(weaponPosition position, bool down) {
    const std::shared_ptr<Weapon> weapon = hand(position);
    if (!weapon) return;
    if (!down) {
        weapon->longPressingTrigger = false;
        return;
    }
    // A second press while held would start a second loop and double the rate.
    if (weapon->longPressingTrigger) return;
    weapon->longPressingTrigger = true;
    loopAttack(weapon);
}

void Weapons::launchBullet(const Weapon& weapon) {
    if (!weapon.node) return;
    const NodePtr muzzle = weapon.node->childNodeWithName("MUZZLE", true);
    if (!muzzle) return;
    armTargets();
    const NodePtr bullet = makeBullet();
    bullet->setWorldPosition(muzzle->worldPosition());
    // The launch vector is the point ahead of the camera, taken from the origin.
    bullet->physicsBody()->applyForce(vc.pointInFrontOfCamera(), true);
    vc.platform().scene().rootNode()->addChildNode(bullet);
    attackHaptic();

    WeaponState& state = vc.weapons;
    state.bullets.push_back({bullet, vc.platform().runLoop().now()});
    if (!state.bulletTimer || !state.bulletTimer->isValid()) {
        std::weak_ptr<ViewController::SelectorTarget> target = vc.selectorTarget();
        state.bulletTimer = vc.platform().runLoop().scheduledTimer(
            kRetireInterval, true,
            [target](Timer& timer) {
                if (auto strong = target.lock()) Weapons(*strong->controller).retireBullets();
                else timer.invalidate();
            },
            "retireBullets");
    }
}

// ---------------------------------------------------------------- retiring bullets

void Weapons::retireBullets() {
    // A bullet that flew on forever would keep a body in every physics step.
    WeaponState& state = vc.weapons;
    const double now = vc.platform().runLoop().now();
    const std::optional<float> floor = floorLevel(vc.platform().session());
    std::erase_if(state.bullets, [&](const LiveBullet& bullet) {
        const bool spent = !bullet.node || !bullet.node->parent() || now - bullet.firedAt >= bulletLifetime ||
                           (floor && bullet.node->worldPosition().y < *floor);
        if (spent && bullet.node) bullet.node->removeFromParentNode();
        return spent;
    });
    if (state.bullets.empty() && state.bulletTimer) {
        state.bulletTimer->invalidate();
        state.bulletTimer.reset();
    }
}

// ---------------------------------------------------------------- the trajectory

void Weapons::setTrajectoryEnabled(bool enabled) {
    WeaponState& state = vc.weapons;
    state.trajectoryEnabled = enabled;
    if (enabled) return;
    for (const NodePtr& dot : state.trajectoryNodes) dot->removeFromParentNode();
    state.trajectoryNodes.clear();
}

void Weapons::updateTrajectory() {
    if (!vc.weapons.trajectoryEnabled) return;
    const auto hit = vc.sceneHitAtCentre();
    const Vector3 aim = hit ? hit->worldCoordinates : vc.featurePointAtCentre();
    const NodePtr& camera = vc.platform().cameraNode();
    if (!camera) return;
    drawTrajectory(aim + vc.pointInFrontOfCamera(), camera->worldPosition());
}

void Weapons::armTargets() {
    // Decorations get their bodies the first time a bullet or the trajectory could touch them.
    for (const NodePtr& decoration : vc.art.decosInScene) {
        if (decoration && decoration->parent()) makeTarget(*decoration);
    }
}

void Weapons::drawTrajectory(Vector3 velocity, Vector3 start) {
    armTargets();
    auto& dots = vc.weapons.trajectoryNodes;
    const NodePtr& root = vc.platform().scene().rootNode();
    Vector3 p = start;
    for (std::size_t step = 0; step < kTrajectoryDots; ++step) {
        velocity.y += kTrajectoryGravity * static_cast<float>(kTrajectoryStep);
        p += velocity * static_cast<float>(kTrajectoryStep);
        // The list keeps exactly the 35 newest dots. Once full, the oldest dot
        // becomes the newest instead of a new node and body being made: a
        // preview redrawn every frame then costs no allocations and keeps its
        // bodies (and the contacts they are in) from frame to frame.
        NodePtr dot;
        if (dots.size() < kTrajectoryDots) {
            dot = makeTrajectoryDot();
        } else {
            dot = dots.front();
            dots.erase(dots.begin());
        }
        dot->setPosition(p);
        if (dot->parent() != root) root->addChildNode(dot);
        dots.push_back(dot);
    }
}

// ---------------------------------------------------------------- contacts

void Weapons::physicsWorldDidBeginContact(const PhysicsContact& contact) {
    if (!contact.nodeA || !contact.nodeB) return;
    const auto& dots = vc.weapons.trajectoryNodes;
    const auto isDot = [&](const NodePtr& node) { return std::find(dots.begin(), dots.end(), node) != dots.end(); };
    const auto isBullet = [&](const NodePtr& node) {
        return std::any_of(vc.weapons.bullets.begin(), vc.weapons.bullets.end(),
                           [&](const LiveBullet& bullet) { return bullet.node == node; });
    };
    // The physics world names the pair in no particular order: the dot or
    // bullet comes first, and what it touched is the node kept.
    const bool dotFirst = isDot(contact.nodeA) || (!isDot(contact.nodeB) && isBullet(contact.nodeA));
    const NodePtr& ours = dotFirst ? contact.nodeA : contact.nodeB;
    const NodePtr& touched = dotFirst ? contact.nodeB : contact.nodeA;
    const bool touchesTrajectory = isDot(ours);
    if (!touchesTrajectory && !isBullet(ours)) return;
    vc.consoleLine("Intersection detected between " + describe(*ours) + " and " + describe(*touched));
    if (touchesTrajectory) vc.weapons.trajectoryIntersection = touched;
}

}  // namespace vantiro
