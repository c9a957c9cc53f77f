// The platform's numbered system sounds. The only one in use is the camera
// shutter (1108), played when a photo, a selfie or a ruler snapshot is taken.
#pragma once

#include <optional>
#include <string_view>

namespace vantiro {

inline constexpr int kCameraShutterSystemSound = 1108;

// The content file that stands for a system sound id, or nullopt for ids this
// build has no sound for. 1108 -> "sounds/SystemSound - Camera Shutter.mp3".
std::optional<std::string_view> systemSoundContentName(int soundId);

class SystemSoundPlayer {
public:
    virtual ~SystemSoundPlayer() = default;
    // True when a sound started; an unknown id or a missing file plays nothing.
    virtual bool playSystemSound(int soundId) = 0;
};

}  // namespace vantiro
