// Test double of the system sounds: records every id in order.
#pragma once

#include "platform/services/SystemSounds.h"

#include <vector>

namespace vantiro {

class RecordingSystemSoundPlayer final : public SystemSoundPlayer {
public:
    bool playSystemSound(int soundId) override {
        played_.push_back(soundId);
        return result_;
    }
    void setResult(bool started) { result_ = started; }
    const std::vector<int>& played() const { return played_; }

private:
    std::vector<int> played_;
    bool result_ = true;
};

}  // namespace vantiro
