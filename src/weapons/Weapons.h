// The weapons: what a weapon does (shots, the held trigger, the reload pair,
// haptics, pickup and unequip, its sounds), the two hands' fire and reload
// commands with their bullets, the dotted trajectory the wand shows, and the
// physics contacts that touch the trajectory or a bullet.
//
// Nothing in the modes hands the user a weapon; `equip` is how the desktop
// keys and the runner's `weapon give` do it.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"
#include "weapons/Weapon.h"

#include <memory>
#include <string>

namespace vantiro {

struct PhysicsContact;

class Weapons : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    // A weapon of the generated model and sounds, ready to be equipped.
    static std::shared_ptr<Weapon> makeWeapon(ViewController& controller, std::string name, int maxAmmo,
                                              int currentAmmo, int totalAmmo, double reloadTime, double attackRate,
                                              weaponType type);
    // Puts the weapon in the bag (once) and in that hand, its model held in
    // front of the camera; a weapon already there is unequipped first.
    void equip(const std::shared_ptr<Weapon>& weapon, weaponPosition hand);

    // --- one weapon
    void attack(Weapon& weapon);
    void loopAttack(const std::shared_ptr<Weapon>& weapon);
    void startReloading(const std::shared_ptr<Weapon>& weapon);
    void finishReloading(Weapon& weapon);
    void attackHaptic();
    void reloadHaptic();
    void pickup(Weapon& weapon);
    void unequip(Weapon& weapon);
    void playWeaponSound(Weapon& weapon, const std::string& fileName);

    // --- the hands
    void useWeaponInLeftHand();
    void useWeaponInRightHand();
    void reloadWeapons();
    // Holding the trigger fires at the weapon's rate until it is let go.
    void setTrigger(weaponPosition hand, bool down);

    // --- the trajectory
    void setTrajectoryEnabled(bool enabled);
    // The wand's frame step: aimed from the camera through the centre of the view.
    void updateTrajectory();
    void drawTrajectory(Vector3 velocity, Vector3 start);

    // --- contacts
    void physicsWorldDidBeginContact(const PhysicsContact& contact);

    // Bullets leave after this long in flight, or once below the floor.
    static constexpr double bulletLifetime = 10.0;

private:
    std::shared_ptr<Weapon>& hand(weaponPosition position);
    void useWeaponInHand(weaponPosition position);
    void launchBullet(const Weapon& weapon);
    void armTargets();
    void retireBullets();
};

}  // namespace vantiro
