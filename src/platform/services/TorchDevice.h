// The rear camera's torch (the flashlight). Changing it takes a
// configuration lock, which can fail; the mode only changes while locked.
#pragma once

#include <string>

namespace vantiro {

enum class TorchMode { off, on, automatic };

class TorchDevice {
public:
    virtual ~TorchDevice() = default;

    virtual bool hasTorch() const = 0;
    virtual TorchMode torchMode() const = 0;
    // How bright the torch shines now: 0 while off, else the level last set
    // (full, 1, when switched on without one).
    virtual float torchLevel() const = 0;
    // False when the device cannot be configured now; `error` says why.
    virtual bool lockForConfiguration(std::string* error = nullptr) = 0;
    // Level in (0, 1]. Needs the lock; false with `error` otherwise.
    virtual bool setTorchModeOnWithLevel(float level, std::string* error = nullptr) = 0;
    // Needs the lock; false with `error` otherwise.
    virtual bool setTorchMode(TorchMode mode, std::string* error = nullptr) = 0;
    virtual void unlockForConfiguration() = 0;
};

}  // namespace vantiro
