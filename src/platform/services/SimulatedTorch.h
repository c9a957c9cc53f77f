// The desktop's torch: a simulated one whose presence and health a script or
// the front end sets. The renderer reads the mode and level to light the view.
#pragma once

#include "platform/services/TorchDevice.h"

namespace vantiro {

enum class TorchCondition {
    none,    // the device has no torch
    off,     // a working torch, switched off
    on,      // a working torch, switched on at full level
    broken,  // a torch that cannot be locked for configuration
};

class SimulatedTorch final : public TorchDevice {
public:
    explicit SimulatedTorch(TorchCondition condition = TorchCondition::off) { setCondition(condition); }

    // Replaces the torch as if another device were plugged in: drops the lock.
    void setCondition(TorchCondition condition);
    TorchCondition condition() const { return condition_; }

    bool hasTorch() const override { return condition_ != TorchCondition::none; }
    TorchMode torchMode() const override { return mode_; }
    bool lockForConfiguration(std::string* error = nullptr) override;
    bool setTorchModeOnWithLevel(float level, std::string* error = nullptr) override;
    bool setTorchMode(TorchMode mode, std::string* error = nullptr) override;
    void unlockForConfiguration() override { locked_ = false; }

    float torchLevel() const override { return mode_ == TorchMode::off ? 0.0f : level_; }

    bool isLocked() const { return locked_; }

private:
    bool checkLocked(const char* where, std::string* error) const;

    TorchCondition condition_ = TorchCondition::off;
    TorchMode mode_ = TorchMode::off;
    float level_ = 1.0f;
    bool locked_ = false;
};

}  // namespace vantiro
