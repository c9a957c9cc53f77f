/*
 * Keeps a torch's condition, lock, mode and level in memory and enforces the order lock, set,
 * unlock. A refused call goes through fail(), which logs the reason, copies it to the caller when
 * asked and returns false, leaving the state as it was.
 */
#include "platform/services/SimulatedTorch.h"

#include "platform/foundation/PlatformLog.h"

namespace vantiro {
namespace {

bool fail(const char* where, std::string* error, const std::string& text) {
    platformLog(where, text);
    if (error) *error = text;
    return false;
}

}  // namespace

void SimulatedTorch::setCondition(TorchCondition condition) {
    condition_ = condition;
    locked_ = false;
    // A broken torch starts switched off, like a missing one.
    mode_ = condition == TorchCondition::on ? TorchMode::on : TorchMode::off;
    level_ = 1.0f;
}

bool SimulatedTorch::lockForConfiguration(std::string* error) {
    const char* where = "SimulatedTorch::lockForConfiguration()";
    if (condition_ == TorchCondition::none) return fail(where, error, "the device has no torch");
    if (condition_ == TorchCondition::broken) return fail(where, error, "the torch is not responding");
    // The lock is a flag, not a count: locking twice succeeds, and one unlock releases it.
    locked_ = true;
    return true;
}

bool SimulatedTorch::checkLocked(const char* where, std::string* error) const {
    // Tested before the lock so that the error names the missing torch. A broken torch has no case
    // here: it can't be locked, so it fails the next test.
    if (condition_ == TorchCondition::none) return fail(where, error, "the device has no torch");
    if (!locked_) return fail(where, error, "the torch is not locked for configuration");
    return true;
}

bool SimulatedTorch::setTorchModeOnWithLevel(float level, std::string* error) {
    const char* where = "SimulatedTorch::setTorchModeOnWithLevel()";
    if (!checkLocked(where, error)) return false;
    // Written to reject NaN as well.
    if (!(level > 0.0f && level <= 1.0f)) {
        return fail(where, error, "torch level " + std::to_string(level) + " is outside (0, 1]");
    }
    mode_ = TorchMode::on;
    level_ = level;
    return true;
}

bool SimulatedTorch::setTorchMode(TorchMode mode, std::string* error) {
    if (!checkLocked("SimulatedTorch::setTorchMode()", error)) return false;
    mode_ = mode;
    // Switching on without a level discards an earlier one, such as 0.3, for full. Switching off
    // keeps the stored level, though torchLevel() then reports 0.
    if (mode != TorchMode::off) level_ = 1.0f;
    return true;
}

}  // namespace vantiro
