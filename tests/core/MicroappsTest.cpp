/*
 * Pins the numbering and the spelling of the microapps enum. Fixed samples tie modes to raw
 * numbers in both directions, and a walk over allMicroapps sends each name out through
 * microappName and back through microappNamed. The tests share no state, so their order does not
 * matter.
 */
#include "core/Microapps.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vantiro {
namespace {

TEST(Microapps, RawValuesFollowTheDeclaredOrder) {
    const std::pair<microapps, int> samples[] = {
        {microapps::Intro, 0},        {microapps::Home, 1},         {microapps::Web, 4},
        {microapps::Minigames, 6},    {microapps::Rotating, 16},    {microapps::Coupon, 17},
        {microapps::AdvancedSettings, 20}, {microapps::ModelViewer, 29}, {microapps::VR, 30},
        {microapps::MLTrainer, 34},   {microapps::Advertisement, 35},
    };
    for (const auto& [app, raw] : samples) {
        EXPECT_EQ(rawValue(app), raw) << microappName(app);
        EXPECT_EQ(microappFromRaw(raw), app);
    }
    // The last mode has raw value 35, so -1 and 36 are the nearest numbers outside the range; both
    // must give an empty optional.
    EXPECT_EQ(microappFromRaw(-1), std::nullopt);
    EXPECT_EQ(microappFromRaw(36), std::nullopt);
}

TEST(Microapps, EveryCaseNameIsDistinctAndParsesBack) {
    std::set<std::string> names;
    for (microapps app : allMicroapps()) {
        const auto name = std::string(microappName(app));
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(microappNamed(name), app);
    }
    EXPECT_EQ(names.size(), 36u);
    EXPECT_EQ(microappName(microapps::AdvancedSettings), "AdvancedSettings");
    EXPECT_EQ(microappName(microapps::MLTrainer), "MLTrainer");
    EXPECT_EQ(microappName(microapps::VR), "VR");
}

TEST(Microapps, NamesParseOnlyWhenSpelledExactly) {
    // "Advanced Settings" differs from an accepted name only by its space.
    for (const char* bad : {"home", "HOME", " Home", "Home ", "", "Advanced Settings", "Unknown"}) {
        EXPECT_EQ(microappNamed(bad), std::nullopt) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace vantiro
