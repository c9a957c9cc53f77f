// The interface sound player on the audio engine.
#pragma once

#include "platform/services/AudioEngine.h"
#include "platform/services/SoundPlayer.h"

namespace vantiro {

class DesktopSoundPlayer final : public SoundPlayer {
public:
    // The engine must outlive the player.
    explicit DesktopSoundPlayer(AudioEngine& engine) : engine_(engine) {}

    bool play(std::string_view baseName, std::string_view extension) override;

    // The sound that holds the player (it may have finished playing), like a
    // media player object that stays until replaced.
    const std::optional<std::string>& currentSound() const { return currentName_; }
    SoundHandle currentHandle() const { return currentHandle_; }

private:
    AudioEngine& engine_;
    SoundHandle currentHandle_ = kNoSound;
    std::optional<std::string> currentName_;
};

}  // namespace vantiro
