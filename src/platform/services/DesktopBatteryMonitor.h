// The battery of the machine we run on: the first battery under the sysfs
// power-supply folder (a laptop's "BAT0"), read fresh on each query; a
// machine without one reports a settable level (full by default), so the
// battery-saver images can be tried on a desktop.
#pragma once

#include "platform/services/BatteryMonitor.h"

#include <filesystem>
#include <optional>

namespace vantiro {

class DesktopBatteryMonitor final : public BatteryMonitor {
public:
    explicit DesktopBatteryMonitor(std::filesystem::path powerSupplyRoot = "/sys/class/power_supply")
        : root_(std::move(powerSupplyRoot)) {}

    void setBatteryMonitoringEnabled(bool enabled) override { enabled_ = enabled; }
    bool isBatteryMonitoringEnabled() const override { return enabled_; }
    float batteryLevel() const override;

    // Used when the machine has no battery; clamped to 0..1.
    void setSimulatedLevel(float level);
    // The machine's battery level, or nullopt without a readable battery.
    std::optional<float> readSystemLevel() const;

private:
    std::filesystem::path root_;
    bool enabled_ = false;
    float simulatedLevel_ = 1.0f;
};

}  // namespace vantiro
