/*
 * Decodes whole audio files into interleaved 16-bit samples and folds clips to mono. The file
 * extension alone picks the decoder: the mp3 path appends chunks until the stream ends, while the
 * libsndfile path sizes its buffer from the header and reads once. Both refuse a file without
 * audio and report failures as nullopt plus a text for the caller. Decoder handles sit in smart
 * pointers, so every early return releases them.
 */
#include "platform/services/AudioClip.h"

#include <mpg123.h>
#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace vantiro {
namespace {

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string lowercaseExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// mpg123_init is a no-op on current versions but required by older ones, once.
bool initialiseMpg123() {
    // The static runs the call once, on first use, and remembers the result, so a failure makes
    // every later mp3 decode fail too.
    static const bool initialised = mpg123_init() == MPG123_OK;
    return initialised;
}

struct Mpg123Deleter {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

std::optional<AudioClip> decodeMp3(const std::filesystem::path& path, std::string* error) {
    if (!initialiseMpg123()) {
        setError(error, "the mp3 decoder could not be initialised");
        return std::nullopt;
    }
    int status = MPG123_OK;
    // With no handle there is nothing to ask for an error text, so the reason comes back through
    // status.
    std::unique_ptr<mpg123_handle, Mpg123Deleter> handle(mpg123_new(nullptr, &status));
    if (!handle) {
        setError(error, std::string("mp3 decoder: ") + mpg123_plain_strerror(status));
        return std::nullopt;
    }
    // Quiet: a damaged file is reported through our own error text, not on stderr.
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Ask for 16-bit output at whatever rate and channel count the file has.
    mpg123_format_none(handle.get());
    // Only the listed rates are accepted. The encoding must be signed 16-bit because the read loop
    // reinterprets the bytes as int16_t.
    for (const long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L}) {
        mpg123_format(handle.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_open(handle.get(), path.c_str()) != MPG123_OK) {
        setError(error, std::string("cannot open mp3: ") + mpg123_strerror(handle.get()));
        return std::nullopt;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK) {
        setError(error, std::string("not an mp3 stream: ") + mpg123_strerror(handle.get()));
        return std::nullopt;
    }
    // The format is fixed from here on, so a mid-stream change cannot occur.
    mpg123_format_none(handle.get());
    mpg123_format(handle.get(), rate, channels, encoding);

    AudioClip clip;
    clip.channels = channels;
    clip.sampleRate = static_cast<int>(rate);
    std::vector<unsigned char> chunk(std::max<std::size_t>(mpg123_outblock(handle.get()), 16384));
    for (;;) {
        std::size_t done = 0;
        status = mpg123_read(handle.get(), chunk.data(), chunk.size(), &done);
        const auto* values = reinterpret_cast<const std::int16_t*>(chunk.data());
        // Appended before the status is examined, because a read can deliver data together with an
        // end or format status. 4096 bytes become 2048 values.
        clip.samples.insert(clip.samples.end(), values, values + done / sizeof(std::int16_t));
        if (status == MPG123_DONE) break;
        // A format notice is not an error; decoding simply goes on.
        if (status == MPG123_NEW_FORMAT) continue;
        // An error partway discards everything decoded so far, so callers never receive a
        // truncated mp3 clip as a success.
        if (status != MPG123_OK) {
            setError(error, std::string("mp3 decoding failed: ") + mpg123_strerror(handle.get()));
            return std::nullopt;
        }
    }
    if (clip.frameCount() == 0) {
        setError(error, "the mp3 holds no audio");
        return std::nullopt;
    }
    return clip;
}

std::optional<AudioClip> decodeWithSndfile(const std::filesystem::path& path, std::string* error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        setError(error, std::string("cannot decode audio: ") + sf_strerror(nullptr));
        return std::nullopt;
    }
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> closer(file, sf_close);
    // Also keeps a negative frame count from turning into a huge size in the resize below.
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0) {
        setError(error, "the audio file holds no audio");
        return std::nullopt;
    }
    AudioClip clip;
    clip.channels = info.channels;
    clip.sampleRate = info.samplerate;
    clip.samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    // Counts in frames, not values: 1000 stereo frames fill 2000 samples.
    const sf_count_t read = sf_readf_short(file, clip.samples.data(), info.frames);
    if (read <= 0) {
        setError(error, std::string("audio decoding failed: ") + sf_strerror(file));
        return std::nullopt;
    }
    // The read may return fewer frames than the header announced; trimming removes the zero-filled
    // tail that would otherwise play as silence and lengthen the duration.
    clip.samples.resize(static_cast<std::size_t>(read) * static_cast<std::size_t>(info.channels));
    return clip;
}

}  // namespace

AudioClip AudioClip::toMono() const {
    // Also covers a default clip with 0 channels, which would divide by zero below.
    if (channels <= 1) return *this;
    AudioClip mono;
    mono.channels = 1;
    mono.sampleRate = sampleRate;
    const std::size_t frames = frameCount();
    mono.samples.reserve(frames);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // Wider than a sample so that loud channels do not overflow: 30000 + 30000 = 60000,
        // averaged back to 30000. The division rounds toward zero.
        long sum = 0;
        for (int channel = 0; channel < channels; ++channel) {
            sum += samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
        }
        mono.samples.push_back(static_cast<std::int16_t>(sum / channels));
    }
    return mono;
}

std::optional<AudioClip> decodeAudioFile(const std::filesystem::path& path, std::string* error) {
    if (lowercaseExtension(path) == ".mp3") return decodeMp3(path, error);
    return decodeWithSndfile(path, error);
}

}  // namespace vantiro
