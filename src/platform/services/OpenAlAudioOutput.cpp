// Sound through OpenAL Soft. One buffer per decoded file (and one more, folded
// to mono, for files that are placed in the room), one source per voice.
// A streamed voice (music) owns a few small buffers that are queued on its
// source and refilled from its file as they play out, once per frame.
#include "platform/foundation/PlatformLog.h"
#include "platform/services/AudioOutput.h"

#include <al.h>
#include <alc.h>

#include <array>
#include <unordered_map>
#include <vector>

namespace vantiro {
namespace {

// Four buffers of 8192 frames: about 0.7 s queued at 44.1 kHz, far more
// than a frame's gap, and each refill decodes 0.19 s of sound.
constexpr std::size_t kStreamBuffers = 4;
constexpr std::size_t kStreamFrames = 8192;
// Queued when a stream starts: enough to begin, cheap to decode.
constexpr std::size_t kStartBuffers = 1;

// A fresh OpenAL source, or 0 (logged under `where`) when none is free.
ALuint newSource(const char* where) {
    // OpenAL keeps an error until it is read. Reading it here discards an older one, so the check
    // below speaks only for alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        platformLog(where, "no free OpenAL source; the sound is not played");
        return 0;
    }
    return source;
}

// A buffer is either in `idle` or queued on the voice's source. `buffers` keeps all the names
// regardless, so they can be deleted together.
struct StreamVoice {
    std::unique_ptr<AudioStream> stream;
    std::array<ALuint, kStreamBuffers> buffers{};
    std::vector<ALuint> idle;  // not queued: waiting for data
    bool loop = false;
    bool mono = false;  // placed in the room: folded to one channel
    bool ended = false;  // the file has given its last frame
};

// A voice id leads to its source in sources_, and a streamed voice has a second entry in streams_.
// Clips play from buffers that voices share and that stay cached until destruction. Streams depend
// on advance() being called regularly; calls for an unknown voice do nothing.
class OpenAlAudioOutput final : public AudioOutput {
public:
    // Takes ownership of the device and the context. The distance model is a setting of the
    // current context, so the context must be made current before construction.
    OpenAlAudioOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    }
    ~OpenAlAudioOutput() override {
        // Sources go first, because OpenAL refuses to delete a buffer that a source still uses.
        // The context is released before it is destroyed, and the device closes last because it
        // cannot close while it has a context.
        for (auto& [id, source] : sources_) {
            alSourceStop(source);
            alDeleteSources(1, &source);
        }
        for (auto& [id, stream] : streams_) alDeleteBuffers(kStreamBuffers, stream.buffers.data());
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
        // OpenAL places only mono sounds in space, so a positioned voice needs the folded buffer.
        const ALuint buffer = bufferFor(clipKey, clip, placed);
        if (buffer == 0) return false;
        const ALuint source = newSource("OpenAlAudioOutput::start()");
        if (source == 0) return false;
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
        // One check covers the setup calls since newSource(), which left the error state cleared.
        // On failure only the source is deleted; the clip's buffer stays cached for the next
        // attempt.
        if (alGetError() != AL_NO_ERROR) {
            alDeleteSources(1, &source);
            platformLog("OpenAlAudioOutput::start()", "OpenAL refused to play the sound " + clipKey);
            return false;
        }
        sources_[voice] = source;
        return true;
    }

    bool startStream(std::uint64_t voice, std::unique_ptr<AudioStream> stream, const VoiceSettings& settings) override {
        // Refill knows just two sample formats, 16-bit mono and stereo.
        if (!stream || stream->channels() < 1 || stream->channels() > 2) {
            platformLog("OpenAlAudioOutput::startStream()", "only mono and stereo files can stream");
            return false;
        }
        const ALuint source = newSource("OpenAlAudioOutput::startStream()");
        if (source == 0) return false;
        StreamVoice streaming;
        streaming.stream = std::move(stream);
        streaming.loop = settings.loop;
        streaming.mono = settings.position.has_value() && streaming.stream->channels() > 1;
        alGenBuffers(kStreamBuffers, streaming.buffers.data());
        streaming.idle.assign(streaming.buffers.begin(), streaming.buffers.end());
        // Looping is the stream's business (it rewinds), never the source's.
        alSourcei(source, AL_LOOPING, AL_FALSE);
        alSourcef(source, AL_GAIN, settings.volume);
        placeSource(source, settings);
        // Of the four idle buffers one is filled now, about 0.19 s at 44.1 kHz; the others are
        // filled at the next advance(). Something must be queued before the play call, or the
        // source would stop at once.
        refill(source, streaming, kStartBuffers);
        alSourcePlay(source);
        if (alGetError() != AL_NO_ERROR) {
            // Deleting the source releases its queue, and only then can the buffers be deleted.
            // The decoder goes with the local StreamVoice.
            alDeleteSources(1, &source);
            alDeleteBuffers(kStreamBuffers, streaming.buffers.data());
            platformLog("OpenAlAudioOutput::startStream()", "OpenAL refused to play the stream");
            return false;
        }
        sources_[voice] = source;
        streams_.emplace(voice, std::move(streaming));
        return true;
    }

    void stop(std::uint64_t voice) override {
        const auto found = sources_.find(voice);
        if (found == sources_.end()) return;
        // Same order as in the destructor: the source first, then the stream's own buffers. A
        // clip's buffer is left alone because other voices may be using it.
        alSourceStop(found->second);
        alDeleteSources(1, &found->second);
        sources_.erase(found);
        if (const auto stream = streams_.find(voice); stream != streams_.end()) {
            alDeleteBuffers(kStreamBuffers, stream->second.buffers.data());
            streams_.erase(stream);
        }
    }
    void pause(std::uint64_t voice) override {
        if (const auto found = sources_.find(voice); found != sources_.end()) alSourcePause(found->second);
    }
    void resume(std::uint64_t voice) override {
        // Playing a paused source continues where it was paused; one that is playing or stopped
        // starts from the beginning.
        if (const auto found = sources_.find(voice); found != sources_.end()) alSourcePlay(found->second);
    }
    void setPosition(std::uint64_t voice, const Vector3& position) override {
        if (const auto found = sources_.find(voice); found != sources_.end()) {
            // A voice started without a position is relative to the listener, so for it these
            // coordinates would be an offset from the listener, not a place in the room.
            alSource3f(found->second, AL_POSITION, position.x, position.y, position.z);
        }
    }
    void setListenerPose(const Matrix4& worldTransform) override {
        const Vector3 position = translationOf(worldTransform);
        const Vector3 forward = forwardOf(worldTransform);
        // Column 1 of the transform is its up axis; normalising removes any scale. OpenAL expects
        // the forward vector first, then up, in one array of six.
        const Vector3 up = glm::normalize(Vector3(worldTransform[1]));
        const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
        alListener3f(AL_POSITION, position.x, position.y, position.z);
        alListenerfv(AL_ORIENTATION, orientation);
    }

    // The device keeps its own time; streams take back the buffers it has
    // played and queue them again with the next part of their file.
    void advance(double) override {
        for (auto& [voice, streaming] : streams_) {
            // The lookup holds because startStream() adds a voice to both maps and stop() removes
            // it from both.
            const ALuint source = sources_.at(voice);
            ALint processed = 0;
            // Only buffers that have been played through can be unqueued, and they come back
            // oldest first.
            alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
            for (ALint i = 0; i < processed; ++i) {
                ALuint buffer = 0;
                alSourceUnqueueBuffers(source, 1, &buffer);
                streaming.idle.push_back(buffer);
            }
            refill(source, streaming, streaming.idle.size());
            ALint state = AL_STOPPED;
            ALint queued = 0;
            // A paused source reports AL_PAUSED, not AL_STOPPED, so the restart below does not
            // undo pause().
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
            // Ran dry between two frames (a long stall): go on where it stopped.
            if (state == AL_STOPPED && queued > 0) alSourcePlay(source);
        }
    }

    bool hasFinished(std::uint64_t voice) const override {
        const auto found = sources_.find(voice);
        if (found == sources_.end()) return false;
        ALint state = AL_STOPPED;
        alGetSourcei(found->second, AL_SOURCE_STATE, &state);
        // A stopped stream may merely have run dry. It has finished only when its file is used up
        // as well and no queued buffer is left unplayed, for instance with 2 queued and 2
        // processed.
        if (const auto stream = streams_.find(voice); stream != streams_.end()) {
            ALint queued = 0;
            alGetSourcei(found->second, AL_BUFFERS_QUEUED, &queued);
            ALint processed = 0;
            alGetSourcei(found->second, AL_BUFFERS_PROCESSED, &processed);
            return stream->second.ended && state == AL_STOPPED && queued == processed;
        }
        return state == AL_STOPPED;
    }

private:
    static void placeSource(ALuint source, const VoiceSettings& settings) {
        if (settings.position) {
            alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
            // Beyond half a metre the gain falls with distance: 0.5 at 1 m, 0.25 at 2 m.
            alSourcef(source, AL_REFERENCE_DISTANCE, 0.5f);
            alSource3f(source, AL_POSITION, settings.position->x, settings.position->y, settings.position->z);
        } else {
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        }
    }

    // Fills up to `count` idle buffers from the stream and queues them.
    void refill(ALuint source, StreamVoice& streaming, std::size_t count) {
        AudioStream& stream = *streaming.stream;
        const auto channels = static_cast<std::size_t>(stream.channels());
        // Sized for the file's own channels, since folding to mono happens after reading: 16384
        // values for stereo.
        scratch_.resize(kStreamFrames * channels);
        for (std::size_t n = 0; n < count && !streaming.idle.empty() && !streaming.ended; ++n) {
            std::size_t frames = stream.read(scratch_.data(), kStreamFrames);
            // A loop is joined inside one buffer: with 3000 frames left, the next 5192 come from
            // the start of the file, so no gap is heard.
            if (frames < kStreamFrames && streaming.loop && stream.rewind()) {
                frames += stream.read(scratch_.data() + frames * channels, kStreamFrames - frames);
            }
            // Nothing came, even after a rewind where looping allows one. Marking the end here
            // also stops a looping stream whose file gives no more data.
            if (frames == 0) {
                streaming.ended = true;
                break;
            }
            // A short buffer is the last one of a stream that plays once. A looping stream carries
            // on, as its next read can rewind again.
            if (frames < kStreamFrames && !streaming.loop) streaming.ended = true;
            std::size_t values = frames * channels;
            if (streaming.mono) {
                // Folding in place works because the write position never passes the read
                // position. The sum is a long because two 16-bit samples can exceed their type:
                // 30000 and 30000 add up to 60000 and average to 30000.
                for (std::size_t frame = 0; frame < frames; ++frame) {
                    long sum = 0;
                    for (std::size_t c = 0; c < channels; ++c) sum += scratch_[frame * channels + c];
                    scratch_[frame] = static_cast<std::int16_t>(sum / static_cast<long>(channels));
                }
                values = frames;
            }
            const bool stereo = channels == 2 && !streaming.mono;
            // Which idle buffer is taken does not matter, since playback follows the order of
            // queueing.
            const ALuint buffer = streaming.idle.back();
            streaming.idle.pop_back();
            // OpenAL copies the samples, so scratch_ is free for the next round. The size is in
            // bytes: a full stereo buffer is 32768, a full mono one 16384.
            alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch_.data(),
                         static_cast<ALsizei>(values * sizeof(std::int16_t)), stream.sampleRate());
            alSourceQueueBuffers(source, 1, &buffer);
        }
    }

    ALuint bufferFor(const std::string& clipKey, const AudioClip& clip, bool placed) {
        const bool needsMono = placed && clip.channels > 1;
        // The folded copy has its own key, so one file can be played both placed and unplaced. A
        // file that is already mono uses its plain key for both.
        const std::string key = needsMono ? clipKey + "#mono" : clipKey;
        // A hit ignores `clip`, so a key must stand for the same sound throughout. Failures are
        // not stored, and the next start tries again.
        if (const auto found = buffers_.find(key); found != buffers_.end()) return found->second;
        if (clip.channels < 1 || clip.channels > 2) {
            platformLog("OpenAlAudioOutput::start()", "cannot play " + std::to_string(clip.channels) +
                                                          " channels: " + clipKey);
            return 0;
        }
        const AudioClip data = needsMono ? clip.toMono() : clip;
        // Clears any older error, so that the check below concerns this buffer alone.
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
    std::unordered_map<std::uint64_t, StreamVoice> streams_;
    // Decoding space shared by the streams; its content matters only within one round of refill().
    std::vector<std::int16_t> scratch_;
};

}  // namespace

std::unique_ptr<AudioOutput> openOpenAlAudioOutput() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        platformLog("openOpenAlAudioOutput()", "no audio device could be opened; sounds play silently");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // The AL calls act on the current context, so this must succeed before the output is built. On
    // failure the context goes before the device, and the caller gets null.
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        platformLog("openOpenAlAudioOutput()", "the audio device gave no context; sounds play silently");
        return nullptr;
    }
    return std::make_unique<OpenAlAudioOutput>(device, context);
}

}  // namespace vantiro
