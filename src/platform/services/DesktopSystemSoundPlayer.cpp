/*
 * Maps a system sound number to a content name and plays it through the shared engine, keeping no
 * handle, so a started sound cannot be stopped from here.
 */
#include "platform/services/DesktopSystemSoundPlayer.h"

#include "platform/foundation/PlatformLog.h"

#include <string>

namespace vantiro {

std::optional<std::string_view> systemSoundContentName(int soundId) {
    switch (soundId) {
        case kCameraShutterSystemSound: return "sounds/SystemSound - Camera Shutter.mp3";
        default: return std::nullopt;
    }
}

bool DesktopSystemSoundPlayer::playSystemSound(int soundId) {
    const auto name = systemSoundContentName(soundId);
    if (!name) {
        // insert() reports true for a new id only, so repeated requests log once.
        if (reportedUnknownIds_.insert(soundId).second) {
            platformLog("DesktopSystemSoundPlayer::playSystemSound()",
                        "no sound for system sound " + std::to_string(soundId));
        }
        return false;
    }
    // False also when the engine could not start the sound.
    return engine_.play(*name) != kNoSound;
}

}  // namespace vantiro
