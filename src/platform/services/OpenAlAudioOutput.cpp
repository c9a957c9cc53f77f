// Sound through OpenAL Soft. One buffer per decoded file (and one more, folded
// to mono, for files that are placed in the room), one source per voice.
#include "platform/foundation/PlatformLog.h"
#include "platform/services/AudioOutput.h"

#include <al.h>
#include <alc.h>

#include <unordered_map>

namespace vantiro {
namespace {

class OpenAlAudioOutput final : public AudioOutput {
public:
    OpenAlAudioOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    }
    ~OpenAlAudioOutput() override {
        for (auto& [id, source] : sources_) {
            alSourceStop(source);
            alDeleteSources(1, &source);
        }
        for (auto& [key, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }
    OpenAlAudioOutput(const OpenAlAudioOutput&) = delete;
    OpenAlAudioOutput& operator=(const OpenAlAudioOutput&) = delete;

    std::string name() const override {
        const ALCchar* specifier = alcGetString(device_, ALC_DEVICE_SPECIFIER);
        return std::string("OpenAL: ") + (specifier ? specifier : "default device");
    }
    bool isSilent() const override { return false; }

    bool start(std::uint64_t voice, const std::string& clipKey, const AudioClip& clip,
               const VoiceSettings& settings) override {
        const bool placed = settings.position.has_value();
        const ALuint buffer = bufferFor(clipKey, clip, placed);
        if (buffer == 0) return false;
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            platformLog("OpenAlAudioOutput::start()", "no free OpenAL source; the sound is not played");
            return false;
        }
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
        alSourcef(source, AL_GAIN, settings.volume);
        if (placed) {
            alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
            // Full volume up to half a metre: sources are agent-sized and close.
            alSourcef(source, AL_REFERENCE_DISTANCE, 0.5f);
            alSource3f(source, AL_POSITION, settings.position->x, settings.position->y, settings.position->z);
        } else {
            // Heard as is: pinned to the listener.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        }
        alSourcePlay(source);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteSources(1, &source);
            platformLog("OpenAlAudioOutput::start()", "OpenAL refused to play the sound " + clipKey);
            return false;
        }
        sources_[voice] = source;
        return true;
    }

    void stop(std::uint64_t voice) override {
        const auto found = sources_.find(voice);
        if (found == sources_.end()) return;
        alSourceStop(found->second);
        alDeleteSources(1, &found->second);
        sources_.erase(found);
    }
    void pause(std::uint64_t voice) override {
        if (const auto found = sources_.find(voice); found != sources_.end()) alSourcePause(found->second);
    }
    void resume(std::uint64_t voice) override {
        if (const auto found = sources_.find(voice); found != sources_.end()) alSourcePlay(found->second);
    }
    void setPosition(std::uint64_t voice, const Vector3& position) override {
        if (const auto found = sources_.find(voice); found != sources_.end()) {
            alSource3f(found->second, AL_POSITION, position.x, position.y, position.z);
        }
    }
    void setListenerPose(const Matrix4& worldTransform) override {
        const Vector3 position = translationOf(worldTransform);
        const Vector3 forward = forwardOf(worldTransform);
        const Vector3 up = glm::normalize(Vector3(worldTransform[1]));
        const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
        alListener3f(AL_POSITION, position.x, position.y, position.z);
        alListenerfv(AL_ORIENTATION, orientation);
    }

    // The device keeps its own time; nothing to move on.
    void advance(double) override {}

    bool hasFinished(std::uint64_t voice) const override {
        const auto found = sources_.find(voice);
        if (found == sources_.end()) return false;
        ALint state = AL_STOPPED;
        alGetSourcei(found->second, AL_SOURCE_STATE, &state);
        return state == AL_STOPPED;
    }

private:
    ALuint bufferFor(const std::string& clipKey, const AudioClip& clip, bool placed) {
        const bool needsMono = placed && clip.channels > 1;
        const std::string key = needsMono ? clipKey + "#mono" : clipKey;
        if (const auto found = buffers_.find(key); found != buffers_.end()) return found->second;
        if (clip.channels < 1 || clip.channels > 2) {
            platformLog("OpenAlAudioOutput::start()", "cannot play " + std::to_string(clip.channels) +
                                                          " channels: " + clipKey);
            return 0;
        }
        const AudioClip data = needsMono ? clip.toMono() : clip;
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, data.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data.samples.data(),
                     static_cast<ALsizei>(data.samples.size() * sizeof(std::int16_t)), data.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            platformLog("OpenAlAudioOutput::start()", "OpenAL refused the sound data of " + clipKey);
            return 0;
        }
        buffers_[key] = buffer;
        return buffer;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<std::string, ALuint> buffers_;
    std::unordered_map<std::uint64_t, ALuint> sources_;
};

}  // namespace

std::unique_ptr<AudioOutput> openOpenAlAudioOutput() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        platformLog("openOpenAlAudioOutput()", "no audio device could be opened; sounds play silently");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        platformLog("openOpenAlAudioOutput()", "the audio device gave no context; sounds play silently");
        return nullptr;
    }
    return std::make_unique<OpenAlAudioOutput>(device, context);
}

}  // namespace vantiro
