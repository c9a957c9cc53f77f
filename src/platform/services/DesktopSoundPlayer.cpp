#include "platform/services/DesktopSoundPlayer.h"

namespace vantiro {

bool DesktopSoundPlayer::play(std::string_view baseName, std::string_view extension) {
    // The new sound starts before the old one stops, so a missing file leaves
    // the playing sound alone.
    const SoundHandle started = engine_.play(interfaceSoundName(baseName, extension));
    if (started == kNoSound) return false;
    engine_.stop(currentHandle_);
    currentHandle_ = started;
    currentName_ = std::string(baseName);
    return true;
}

}  // namespace vantiro
