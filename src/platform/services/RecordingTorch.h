// Test double of the torch: records every call in order ("lock",
// "setTorchModeOnWithLevel(1.00)", "setTorchMode(off)", "unlock"), keeps the
// mode the calls set, and lets a test choose presence and failures.
#pragma once

#include "platform/services/TorchDevice.h"

#include <optional>
#include <vector>

namespace vantiro {

class RecordingTorch final : public TorchDevice {
public:
    bool hasTorch() const override { return hasTorch_; }
    TorchMode torchMode() const override { return mode_; }
    float torchLevel() const override { return mode_ == TorchMode::off ? 0.0f : level_; }
    bool lockForConfiguration(std::string* error = nullptr) override;
    bool setTorchModeOnWithLevel(float level, std::string* error = nullptr) override;
    bool setTorchMode(TorchMode mode, std::string* error = nullptr) override;
    void unlockForConfiguration() override { calls_.emplace_back("unlock"); }

    void setHasTorch(bool present) { hasTorch_ = present; }
    void setMode(TorchMode mode) { mode_ = mode; }
    // A failure text makes the call fail with it; nullopt makes it succeed.
    void setLockFailure(std::optional<std::string> error) { lockFailure_ = std::move(error); }
    void setTurnOnFailure(std::optional<std::string> error) { turnOnFailure_ = std::move(error); }

    const std::vector<std::string>& calls() const { return calls_; }

private:
    bool hasTorch_ = true;
    TorchMode mode_ = TorchMode::off;
    float level_ = 1.0f;
    std::optional<std::string> lockFailure_;
    std::optional<std::string> turnOnFailure_;
    std::vector<std::string> calls_;
};

}  // namespace vantiro
