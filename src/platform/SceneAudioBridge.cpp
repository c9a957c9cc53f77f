/*
 * Starts a node's sound on the engine and returns its handle and length.
 */
#include "SceneAudioBridge.h"

namespace vantiro {

AudioPlayback SceneAudioBridge::play(const AudioSource& source, const Vector3& worldPosition) {
    PlayOptions options;
    options.loop = source.loops;
    options.volume = source.volume;
    options.stream = source.shouldStream;
    if (source.positional) options.position = worldPosition;
    AudioPlayback playback;
    playback.handle = engine_.play(source.fileName, options);
    // Only a sound that started gets a length; otherwise the default duration stays.
    if (playback.handle != kNoSound) playback.duration = engine_.duration(source.fileName);
    return playback;
}

}  // namespace vantiro
