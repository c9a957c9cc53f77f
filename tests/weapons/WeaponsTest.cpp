// One weapon and the hands: shots and their console lines, the reload pair
// with its timers and every way a magazine is refilled, the empty click, the
// held trigger, and hands that hold nothing.
#include "WeaponFixture.h"

namespace vantiro::testing {
namespace {

// Puts a pistol in a hand through give(), acts on it through the Weapons helper and steps
// simulated time with runFor() before reading the outcome. The helper is built anew at each
// weapons() call, so a reload or a held trigger has to live on in the controller and the weapon,
// not in the helper. The results are read from the shared Weapon, from vc->weapons and from the
// console. Time passes just in the runFor() and runFrames() calls, so each check sits at a known
// moment after the action.
class WeaponsTest : public WeaponFixture {};

TEST_F(WeaponsTest, ALastShotReloadsHalfASecondLaterAndTheReloadTakesItsTime) {
    auto pistol = give(6, 1, 30);
    EXPECT_TRUE(consoleHas("Picked up Pistol with 31 ammo!"));
    weapons().useWeaponInRightHand();
    // The second figure is magazine plus reserve, not the reserve alone: 0 + 30 gives 30 here, and
    // the held-trigger test's 26 + 0 gives "26/26".
    EXPECT_EQ(vc->consoleLines().back(), "Used Pistol in Right hand: 0/30");
    EXPECT_EQ(soundPlaying(*pistol), "Blaster - Attack.mp3");
    EXPECT_EQ(pistol->currentAmmo, 0);
    EXPECT_EQ(pistol->totalAmmo, 30);

    // The checks bracket both timers from the shot at 0 s: not reloading at 0.45, reloading at
    // 0.55, still reloading at 1.95 and done by 2.05, since 0.5 + 1.5 = 2.0.
    runFor(0.45);
    EXPECT_FALSE(pistol->isReloading);
    runFor(0.1);
    EXPECT_TRUE(pistol->isReloading) << "the reload starts 0.5 s after the last round";
    runFor(1.4);
    EXPECT_TRUE(pistol->isReloading);
    runFor(0.1);
    EXPECT_FALSE(pistol->isReloading);
    EXPECT_EQ(pistol->currentAmmo, 6);
    EXPECT_EQ(pistol->totalAmmo, 24);
    EXPECT_EQ(vc->consoleLines().back(), "Reloaded Right hand Pistol ammo in 1.5 seconds!");
    EXPECT_EQ(haptics().impactCount(), 1u) << "a gun gives an impact when reloaded";
}

// Every way a reload can find the magazine and the reserve.
TEST_F(WeaponsTest, AReloadTakesFromTheReserveOnlyWhatTheMagazineLacks) {
    // The expected values follow from moving min(6 - current, total) rounds: 4 in the magazine and
    // 3 in reserve move min(2, 3) = 2, which leaves 6 and 1.
    struct Row {
        const char* name;
        int current, total;
        int currentAfter, totalAfter;
    };
    const Row rows[] = {
        {"part full, a deep reserve: the rounds left stay", 3, 30, 6, 27},
        {"empty, a deep reserve", 0, 30, 6, 24},
        {"empty, a short reserve", 0, 4, 4, 0},
        {"part full, together at most full", 2, 3, 5, 0},
        {"part full, together more than full: topped up", 4, 3, 6, 1},
        {"full already", 6, 10, 6, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto pistol = give(6, row.current, row.total);
        // Called directly, this starts the timer even for a full magazine, so the last row also
        // reloads for 1.5 s and reports it, but moves no rounds.
        weapons().startReloading(pistol);
        EXPECT_TRUE(pistol->isReloading);
        runFor(1.55);
        EXPECT_FALSE(pistol->isReloading);
        EXPECT_EQ(pistol->currentAmmo, row.currentAfter);
        EXPECT_EQ(pistol->totalAmmo, row.totalAfter);
        EXPECT_EQ(vc->consoleLines().back(), "Reloaded Right hand Pistol ammo in 1.5 seconds!");
    }
}

TEST_F(WeaponsTest, ASecondReloadDuringAReloadChangesNothing) {
    auto pistol = give(6, 0, 30);
    weapons().reloadWeapons();
    runFor(1.0);
    weapons().reloadWeapons();
    // The second request at 1.0 s must not add a timer; one that did would end at 2.5 s, which the
    // waits below pass by running to 3.1 s in total.
    EXPECT_EQ(platform->runLoop().scheduledTimersByTarget()["finishReloading"], 1u);
    runFor(0.55);
    EXPECT_EQ(pistol->currentAmmo, 6);
    runFor(1.55);
    EXPECT_EQ(pistol->totalAmmo, 24) << "only one reload took rounds";
}

TEST_F(WeaponsTest, AnEmptyMagazineClicksAndReloadsWithoutABullet) {
    auto pistol = give(6, 0, 10);
    weapons().useWeaponInRightHand();
    EXPECT_EQ(soundPlaying(*pistol), "Blaster - Empty.mp3");
    // Pulling the trigger on an empty magazine starts the reload at once, without the half second
    // that follows a last shot.
    EXPECT_TRUE(pistol->isReloading);
    EXPECT_TRUE(vc->weapons.bullets.empty());
    // Firing during the reload does nothing more.
    runFrames(1);
    weapons().useWeaponInRightHand();
    // The frame run before this shot lets the first click's action end, so an empty name means
    // that the second pull started no sound of its own.
    EXPECT_EQ(soundPlaying(*pistol), "") << "no click while reloading";
    EXPECT_EQ(pistol->currentAmmo, 0);
}

TEST_F(WeaponsTest, NothingLeftAnywhereClicksAndSaysSo) {
    auto pistol = give(6, 0, 0);
    weapons().useWeaponInRightHand();
    EXPECT_EQ(soundPlaying(*pistol), "Blaster - Empty.mp3");
    // With no reserve, neither the trigger nor the explicit reload request below may start a
    // reload.
    EXPECT_FALSE(pistol->isReloading);
    runFrames(1);
    weapons().reloadWeapons();
    EXPECT_EQ(vc->consoleLines().back(), "Pistol in Right hand is out of ammo!");
    EXPECT_FALSE(pistol->isReloading);
}

TEST_F(WeaponsTest, TheHeldTriggerFiresAtTheWeaponsRateUntilLetGo) {
    auto pistol = give(30, 30, 0, weaponPosition::Left, 1.5, 0.25);
    weapons().setTrigger(weaponPosition::Left, true);
    weapons().setTrigger(weaponPosition::Left, true);  // a second press does not double the rate
    // Shots fall at 0, 0.25, 0.5 and 0.75 s; the fifth would come at 1.0 s, so stopping at 0.9 s
    // stays clear of both neighbours.
    runFor(0.9);
    weapons().setTrigger(weaponPosition::Left, false);
    EXPECT_EQ(pistol->currentAmmo, 30 - 4) << "at once, then every 0.25 s";
    EXPECT_EQ(vc->weapons.bullets.size(), 4u);
    EXPECT_TRUE(consoleHas("Used Pistol in Left hand: 26/26"));
    // A trigger timer that outlived the release would fire about four more rounds in this second.
    runFor(1.0);
    EXPECT_EQ(pistol->currentAmmo, 26);
}

TEST_F(WeaponsTest, EmptyHandsDoNothing) {
    // A copy, so the comparison at the end is against the console as it was before the calls.
    const auto console = vc->consoleLines();
    weapons().useWeaponInLeftHand();
    weapons().useWeaponInRightHand();
    weapons().reloadWeapons();
    weapons().setTrigger(weaponPosition::Right, true);
    runFor(1.0);
    EXPECT_EQ(vc->consoleLines(), console);
    EXPECT_TRUE(vc->weapons.bullets.empty());
}

TEST_F(WeaponsTest, ANewWeaponInAHandUnequipsTheOldOneAndBothStayInTheBag) {
    auto first = give(6, 6, 0);
    auto second = give(6, 6, 0);
    EXPECT_TRUE(consoleHas("Unequipped Pistol from Right hand!"));
    EXPECT_EQ(first->node->parent(), nullptr);
    EXPECT_EQ(second->node->parent(), platform->cameraNode());
    // Both weapons are named Pistol, so only the pointer tells which one the hand holds.
    EXPECT_EQ(vc->weapons.weaponInRightHand, second);
    EXPECT_EQ(vc->weapons.weaponsBag.size(), 2u);

    const nlohmann::json fields = vc->fieldsState();
    EXPECT_EQ(fields["weaponInRightHand"]["name"], "Pistol");
    EXPECT_EQ(fields["weaponInRightHand"]["currentAmmo"], 6);
    EXPECT_EQ(fields["weaponInRightHand"]["isReloading"], false);
    // An empty hand is written as null rather than left out: fields is const, and the const
    // operator[] of nlohmann::json needs the key to exist.
    EXPECT_EQ(fields["weaponInLeftHand"], nullptr);
    EXPECT_EQ(fields["weaponsBag"].size(), 2u);
}

}  // namespace
}  // namespace vantiro::testing
