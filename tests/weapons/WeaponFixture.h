// A controller tracking the living room, with a weapon helper: weapons made as the runner
// makes them, the hand's console lines and the sound a weapon last started.
#pragma once

#include "PointerFixture.h"

#include "weapons/Weapons.h"

#include "platform/scene/Action.h"
#include "platform/scene/Audio.h"

#include <algorithm>

namespace vantiro::testing {

class WeaponFixture : public PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        startTracking();
        markTutorialsComplete();
    }

    Weapons weapons() { return Weapons(*vc); }

    std::shared_ptr<Weapon> give(int maxAmmo, int current, int total, weaponPosition hand = weaponPosition::Right,
                                 double reloadTime = 1.5, double attackRate = 0.25) {
        auto weapon = Weapons::makeWeapon(*vc, "Pistol", maxAmmo, current, total, reloadTime, attackRate, weaponType::Gun);
        weapons().equip(weapon, hand);
        runFrames(1);  // the pickup sound finishes starting
        return weapon;
    }

    // The file a weapon's sound action plays now, "" when none.
    static std::string soundPlaying(const Weapon& weapon) {
        const auto action = weapon.node ? weapon.node->actionForKey("SFX") : nullptr;
        if (!action || !action->audioSource()) return "";
        const std::string& path = action->audioSource()->fileName;
        return path.substr(path.rfind('/') + 1);
    }

    bool consoleHas(const std::string& line) const {
        const auto& lines = vc->consoleLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    std::size_t countNamed(const std::string& name) const {
        std::size_t count = 0;
        for (const auto& child : platform->scene().rootNode()->childNodes()) count += child->name() == name ? 1 : 0;
        return count;
    }
};

}  // namespace vantiro::testing
