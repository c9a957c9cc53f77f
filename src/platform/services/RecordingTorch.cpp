/*
 * Keeps a log of torch calls and the mode and level they lead to. Calls are logged before any
 * failure set by the test is applied, so failed attempts show up too.
 */
#include "platform/services/RecordingTorch.h"

#include <cstdio>

namespace vantiro {
namespace {

const char* modeName(TorchMode mode) {
    switch (mode) {
        case TorchMode::off: return "off";
        case TorchMode::on: return "on";
        case TorchMode::automatic: return "automatic";
    }
    return "?";
}

// True when no failure is set; otherwise copies its text out, if the caller wants it.
bool failWith(const std::optional<std::string>& failure, std::string* error) {
    if (!failure) return true;
    if (error) *error = *failure;
    return false;
}

}  // namespace

bool RecordingTorch::lockForConfiguration(std::string* error) {
    calls_.emplace_back("lock");
    return failWith(lockFailure_, error);
}

bool RecordingTorch::setTorchModeOnWithLevel(float level, std::string* error) {
    char text[64];
    std::snprintf(text, sizeof text, "setTorchModeOnWithLevel(%.2f)", static_cast<double>(level));
    calls_.emplace_back(text);
    // A failure leaves mode and level as they were.
    if (!failWith(turnOnFailure_, error)) return false;
    mode_ = TorchMode::on;
    level_ = level;
    return true;
}

bool RecordingTorch::setTorchMode(TorchMode mode, std::string*) {
    calls_.push_back(std::string("setTorchMode(") + modeName(mode) + ")");
    mode_ = mode;
    // Switching off keeps the last level; the other modes set it to full.
    if (mode != TorchMode::off) level_ = 1.0f;
    return true;
}

}  // namespace vantiro
