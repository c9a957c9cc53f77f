// Plays sounds by logical content name: interface sounds, the shutter, music,
// and sounds placed in the room. Time-driven: the run loop calls
// update(now) each frame, and that is where finished sounds are noticed and
// their `onFinished` callbacks run (never from inside play or stop).
//
// Main thread only.
#pragma once

#include "platform/foundation/Math.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

// Names one playing (or paused) sound; 0 never names a sound.
using SoundHandle = std::uint64_t;
inline constexpr SoundHandle kNoSound = 0;

struct PlayOptions {
    bool loop = false;
    float volume = 1.0f;                // linear gain, 0 = silent
    std::optional<Vector3> position;    // world position; absent = not placed (heard as is)
    // Read from the file as it plays instead of decoded whole first: for
    // music, which is long and played once.
    bool stream = false;
    // Runs from update() once a non-looping sound has played to its end.
    // A sound ended by stop() does not report.
    std::function<void()> onFinished;
};

// A sound the engine has started and not yet ended or stopped.
struct SoundPlaying {
    SoundHandle handle = kNoSound;
    std::string logicalName;
    bool loop = false;
    float volume = 1.0f;
    bool paused = false;
};

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // Starts the content file `logicalName` ("sounds/UISound - Undo.mp3").
    // A missing or undecodable file plays nothing and returns kNoSound.
    virtual SoundHandle play(std::string_view logicalName, const PlayOptions& options = {}) = 0;
    virtual void stop(SoundHandle sound) = 0;
    virtual void pause(SoundHandle sound) = 0;
    virtual void resume(SoundHandle sound) = 0;
    // True from play until the sound ends or is stopped (paused sounds count).
    virtual bool isActive(SoundHandle sound) const = 0;
    virtual bool isPaused(SoundHandle sound) const = 0;
    // A placed sound follows its source (an agent flying about).
    virtual void setPosition(SoundHandle sound, const Vector3& position) = 0;
    // The listener's world transform (the camera's): placed sounds are heard
    // relative to it, with the camera's forward as the listener's forward.
    virtual void setListenerPose(const Matrix4& worldTransform) = 0;

    // Length of the file in seconds, as its header gives it (no decoding);
    // nullopt if it is missing or is not audio.
    virtual std::optional<double> duration(std::string_view logicalName) = 0;

    // What plays now (paused sounds included), oldest first.
    virtual std::vector<SoundPlaying> playingNow() const = 0;

    virtual void update(double now) = 0;
};

}  // namespace vantiro
