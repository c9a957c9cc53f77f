/*
 * Checks the battery monitor against small imitation sysfs trees in temporary folders. Each supply
 * is a folder with a `type` file and perhaps a `capacity` file in percent, and the monitor returns
 * a fraction from 0 to 1. It answers only while monitoring is on, and turns to a simulated level
 * when no battery can be read.
 */
#include "ServicesTestSupport.h"
#include "platform/services/DesktopBatteryMonitor.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vantiro {
namespace {

using testing::TempFolder;

// An empty `capacity` writes no file at all. Calling again for the same name overwrites the
// values, which is how a test changes the charge.
void writeSupply(const TempFolder& root, const std::string& name, const std::string& type, const std::string& capacity) {
    std::filesystem::create_directories(root / name);
    std::ofstream(root / name / "type") << type << "\n";
    if (!capacity.empty()) std::ofstream(root / name / "capacity") << capacity << "\n";
}

TEST(DesktopBatteryMonitorTest, ReadsTheFirstBatteryOfTheSysfsTree) {
    TempFolder root;
    writeSupply(root, "AC", "Mains", "");
    writeSupply(root, "hidpp_battery_0", "Battery", "");  // a mouse: no capacity file
    writeSupply(root, "BAT1", "Battery", "90");
    // Created after BAT1, yet expected to win: the choice must not depend on creation order.
    writeSupply(root, "BAT0", "Battery", "42");
    DesktopBatteryMonitor battery(root.path());

    EXPECT_FLOAT_EQ(battery.batteryLevel(), kUnknownBatteryLevel);  // monitoring off
    battery.setBatteryMonitoringEnabled(true);
    EXPECT_FLOAT_EQ(battery.batteryLevel(), 0.42f);
    // Read fresh: the level follows the battery.
    writeSupply(root, "BAT0", "Battery", "33");
    EXPECT_FLOAT_EQ(battery.batteryLevel(), 0.33f);
    battery.setBatteryMonitoringEnabled(false);
    EXPECT_FLOAT_EQ(battery.batteryLevel(), kUnknownBatteryLevel);
}

TEST(DesktopBatteryMonitorTest, WithoutABatteryReportsTheSimulatedLevel) {
    TempFolder root;
    writeSupply(root, "AC", "Mains", "");
    writeSupply(root, "BAT0", "Battery", "garbage");
    for (const auto& tree : {root.path(), root / "does-not-exist"}) {
        DesktopBatteryMonitor battery(tree);
        battery.setBatteryMonitoringEnabled(true);
        EXPECT_FALSE(battery.readSystemLevel()) << tree;
        EXPECT_FLOAT_EQ(battery.batteryLevel(), 1.0f) << tree;
        battery.setSimulatedLevel(0.2f);
        EXPECT_FLOAT_EQ(battery.batteryLevel(), 0.2f) << tree;
        // Out of range levels are clamped, so 7.0 reads back as a full battery.
        battery.setSimulatedLevel(7.0f);
        EXPECT_FLOAT_EQ(battery.batteryLevel(), 1.0f) << tree;
    }
}

}  // namespace
}  // namespace vantiro
