// The device battery. The level is known only while monitoring is on;
// otherwise, and when the device cannot tell, it reads -1.
#pragma once

namespace vantiro {

inline constexpr float kUnknownBatteryLevel = -1.0f;

class BatteryMonitor {
public:
    virtual ~BatteryMonitor() = default;
    virtual void setBatteryMonitoringEnabled(bool enabled) = 0;
    virtual bool isBatteryMonitoringEnabled() const = 0;
    // 0..1, or kUnknownBatteryLevel.
    virtual float batteryLevel() const = 0;
};

}  // namespace vantiro
