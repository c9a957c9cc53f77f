// Test double of the battery: records monitoring switches in order and
// reports the level a test sets (-1 while monitoring is off, as the device does).
#pragma once

#include "platform/services/BatteryMonitor.h"

#include <vector>

namespace vantiro {

class RecordingBatteryMonitor final : public BatteryMonitor {
public:
    void setBatteryMonitoringEnabled(bool enabled) override {
        enabled_ = enabled;
        switches_.push_back(enabled);
    }
    bool isBatteryMonitoringEnabled() const override { return enabled_; }
    float batteryLevel() const override { return enabled_ ? level_ : kUnknownBatteryLevel; }

    void setLevel(float level) { level_ = level; }
    const std::vector<bool>& monitoringSwitches() const { return switches_; }

private:
    bool enabled_ = false;
    float level_ = 1.0f;
    std::vector<bool> switches_;
};

}  // namespace vantiro
