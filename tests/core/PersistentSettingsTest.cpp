// Settings that survive a restart, the tutorial erase and the left-handed
// layout read at every appearance.
#include "ControllerFixture.h"

#include "core/SettingsKeys.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace vantiro::testing {
namespace {

using PersistentSettingsTest = ControllerFixture;

// Reads the file on disk rather than asking the store, so a check sees what was really written.
// With exceptions switched off, a missing or malformed file gives a discarded JSON value instead
// of throwing here.
nlohmann::json storedFile(const Platform& platform) {
    std::ifstream in(platform.paths().config / "defaults.json");
    return nlohmann::json::parse(in, nullptr, false);
}

TEST_F(PersistentSettingsTest, AFreshStoreReadsEveryKeyAsItsAbsentValue) {
    startUpInIntro();  // before the intro's last step stores its flag
    for (const auto& setting : kSettingKeys) {
        SCOPED_TRACE(std::string(setting.key));
        const std::string key(setting.key);
        // Only objectForKey can tell an absent key from a stored one: boolForKey and doubleForKey
        // would also give false and 0.0 for a stored false or zero.
        EXPECT_FALSE(platform->defaults().objectForKey(key).has_value());
        EXPECT_FALSE(platform->defaults().boolForKey(key));
        EXPECT_EQ(platform->defaults().doubleForKey(key), 0.0);
    }
    EXPECT_FALSE(vc->leftyMode);
    EXPECT_FALSE(vc->ruler.centimeterMode);
    EXPECT_EQ(vc->rightButtonConstraint->priority(), 750.0f);
}

TEST_F(PersistentSettingsTest, LeftHandedSettingSurvivesARestartAndAlertsAtEveryAppearance) {
    startUp();
    vc->leftyMode = true;
    vc->switchToLeftHandLayout();
    vc->storeLeftyMode();
    EXPECT_EQ(storedFile(*platform)["values"]["leftyMode"]["value"], true);

    // Written straight into the store, past the controller, so centimeterMode can be true below
    // only if the start-up reads the key.
    platform->defaults().setBool("centiMode", true);  // changed outside the system
    platform->defaults().synchronize();

    startUp();  // a new process on the same data folder
    EXPECT_TRUE(vc->leftyMode);
    EXPECT_TRUE(vc->ruler.centimeterMode);
    auto& alerts = platform->chrome().alerts();
    ASSERT_TRUE(alerts.presented());
    EXPECT_EQ(alerts.presented()->title(), "Switched to Left Hand Mode");
    // The first alert has to be dismissed, or presented() after the second appearance could still
    // be returning it.
    ASSERT_TRUE(alerts.choose("OK"));

    vc->viewWillAppear();  // the view appears again
    ASSERT_TRUE(alerts.presented());
    EXPECT_EQ(alerts.presented()->title(), "Switched to Left Hand Mode");
    runFor(0.3);
    // The two constraints trade places: this one held 750 on a fresh store and drops to 250, so
    // the alternative at 750 now wins the layout.
    EXPECT_EQ(vc->rightButtonConstraint->priority(), 250.0f);
    EXPECT_EQ(vc->rightButtonAltConstraint->priority(), 750.0f);
}

TEST_F(PersistentSettingsTest, TutorialEraseClearsStoreAndFieldsButNotThisSessionsVrFlag) {
    // This construction only provides a store to write to; startUp afterwards builds the
    // controller that reads the flags.
    construct();
    for (const auto& key : ViewController::tutorialFlagKeys()) platform->defaults().setBool(key, true);
    platform->defaults().setBool("vrTutComplete", true);
    platform->defaults().setBool("leftyMode", true);
    platform->defaults().synchronize();
    startUp();
    EXPECT_TRUE(vc->tutorials.introTutComplete);
    vc->tutorials.vrTutCompletedThisSession = true;
    // Emptied so that the count of one below covers the erase message alone.
    vc->vantiroCrashLog.clear();

    vc->resetTutorials();
    for (const auto& key : ViewController::tutorialFlagKeys()) EXPECT_FALSE(*vc->tutorialFlag(key)) << key;
    EXPECT_TRUE(vc->tutorials.vrTutCompletedThisSession);
    ASSERT_EQ(vc->vantiroCrashLog.size(), 1u);
    EXPECT_EQ(vc->vantiroCrashLog[0], "---> Vantiro: All tutorial progress was erased successfully!\n");

    // Written through to disk at once: a restart sees the erase.
    const auto values = storedFile(*platform)["values"];
    // An erased flag stays in the file as a stored false; its key is not removed.
    for (std::string_view key : kTutorialEraseOrder) {
        EXPECT_EQ(values[std::string(key)]["value"], false) << key;
    }
    EXPECT_EQ(values["leftyMode"]["value"], true);
    construct();
    EXPECT_FALSE(vc->tutorials.artTutComplete);
    EXPECT_FALSE(platform->defaults().boolForKey("vrTutComplete"));
}

}  // namespace
}  // namespace vantiro::testing
