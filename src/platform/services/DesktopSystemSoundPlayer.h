// System sounds on the audio engine. They play beside the interface sound
// (a shutter does not cut off a tap sound) and overlap each other.
#pragma once

#include "platform/services/AudioEngine.h"
#include "platform/services/SystemSounds.h"

#include <set>

namespace vantiro {

class DesktopSystemSoundPlayer final : public SystemSoundPlayer {
public:
    // The engine must outlive the player.
    explicit DesktopSystemSoundPlayer(AudioEngine& engine) : engine_(engine) {}

    bool playSystemSound(int soundId) override;

private:
    AudioEngine& engine_;
    std::set<int> reportedUnknownIds_;
};

}  // namespace vantiro
