// What the desktop audio engine plays through: a real device (OpenAL) or the
// silent output used when no device can be opened. The engine owns handles,
// decoding and callbacks; an output only makes (or pretends to make) sound.
#pragma once

#include "platform/foundation/Math.h"
#include "platform/services/AudioClip.h"
#include "platform/services/AudioStream.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vantiro {

struct VoiceSettings {
    bool loop = false;
    float volume = 1.0f;
    std::optional<Vector3> position;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    virtual std::string name() const = 0;
    virtual bool isSilent() const = 0;

    // `clipKey` identifies the clip's file, so an output may keep one device
    // buffer per file. Returns false when the voice cannot start.
    virtual bool start(std::uint64_t voice, const std::string& clipKey, const AudioClip& clip,
                       const VoiceSettings& settings) = 0;
    // A voice that reads its file as it plays (music): the output owns the
    // stream from here, and a stereo stream heard as is stays stereo.
    virtual bool startStream(std::uint64_t voice, std::unique_ptr<AudioStream> stream,
                             const VoiceSettings& settings) = 0;
    virtual void stop(std::uint64_t voice) = 0;
    virtual void pause(std::uint64_t voice) = 0;
    virtual void resume(std::uint64_t voice) = 0;
    virtual void setPosition(std::uint64_t voice, const Vector3& position) = 0;
    virtual void setListenerPose(const Matrix4& worldTransform) = 0;

    // Moves the output's notion of time on by `seconds` of the run loop's time.
    virtual void advance(double seconds) = 0;
    // True once a non-looping voice has played to its end.
    virtual bool hasFinished(std::uint64_t voice) const = 0;
};

// Plays nothing but keeps each voice's position in time, so durations,
// pausing and end-of-sound reports behave as with a device.
std::unique_ptr<AudioOutput> makeSilentAudioOutput();

// The default OpenAL device, or nullptr when none can be opened (no sound
// card, a server, CI); says why through platformLog.
std::unique_ptr<AudioOutput> openOpenAlAudioOutput();

}  // namespace vantiro
