/*
 * Opens audio files for reading piece by piece as 16-bit frames, with one stream class for mp3 and
 * one for everything libsndfile reads. Opening a stream fills in the channel count, sample rate
 * and duration without decoding the whole file; after that, reads advance through it and a rewind
 * returns to the start. The factory hands out only streams that opened successfully. Each stream
 * owns its decoder handle and releases it on destruction.
 */
#include "platform/services/AudioStream.h"

#include <mpg123.h>
#include <sndfile.h>

#include <algorithm>
#include <cctype>

namespace vantiro {
namespace {

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

bool isMp3(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".mp3";
}

class Mp3Stream final : public AudioStream {
public:
    ~Mp3Stream() override {
        if (handle_) {
            mpg123_close(handle_);
            mpg123_delete(handle_);
        }
    }

    // Must succeed before read or rewind is used. When a later step fails the handle stays set,
    // and the destructor releases it.
    bool open(const std::filesystem::path& path, std::string* error) {
        static const bool initialised = mpg123_init() == MPG123_OK;  // needed once by older versions
        if (!initialised) {
            setError(error, "the mp3 decoder could not be initialised");
            return false;
        }
        int status = MPG123_OK;
        handle_ = mpg123_new(nullptr, &status);
        if (!handle_) {
            setError(error, std::string("mp3 decoder: ") + mpg123_plain_strerror(status));
            return false;
        }
        mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        mpg123_format_none(handle_);
        // Signed 16-bit is the only encoding allowed because read lets the decoder write straight
        // into the caller's int16_t buffer.
        for (const long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L}) {
            mpg123_format(handle_, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        }
        if (mpg123_open(handle_, path.c_str()) != MPG123_OK) {
            setError(error, std::string("cannot open mp3: ") + mpg123_strerror(handle_));
            return false;
        }
        long rate = 0;
        int encoding = 0;
        if (mpg123_getformat(handle_, &rate, &channels_, &encoding) != MPG123_OK) {
            setError(error, std::string("not an mp3 stream: ") + mpg123_strerror(handle_));
            return false;
        }
        // The format is fixed from here on, so a mid-stream change cannot occur.
        mpg123_format_none(handle_);
        mpg123_format(handle_, rate, channels_, encoding);
        sampleRate_ = static_cast<int>(rate);
        // The Xing/LAME header's frame count when there is one, else the
        // decoder's estimate from the file size and bit rate; no scan.
        const off_t samples = mpg123_length(handle_);
        // The length counts samples per channel, so 441000 at 44100 Hz is 10 seconds whether mono
        // or stereo. An unknown length is not positive and leaves the duration untouched.
        if (samples > 0) duration_ = static_cast<double>(samples) / sampleRate_;
        return true;
    }

    std::size_t read(std::int16_t* out, std::size_t frames) override {
        // A frame holds one sample per channel, so a stereo frame takes 4 bytes.
        const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels_);
        auto* bytes = reinterpret_cast<unsigned char*>(out);
        std::size_t filled = 0;
        // One decoder call may deliver less than asked, so the loop continues until the buffer is
        // full or the stream ends. A request for 512 stereo frames means 2048 bytes.
        while (filled < frames * frameBytes && !ended_) {
            std::size_t done = 0;
            const int status = mpg123_read(handle_, bytes + filled, frames * frameBytes - filled, &done);
            filled += done;
            // A decoding error ends the stream just as its normal end does, and the caller sees
            // only a short read. The flag makes later reads return 0 until rewind clears it.
            if (status == MPG123_DONE || (status != MPG123_OK && status != MPG123_NEW_FORMAT)) ended_ = true;
        }
        // Rounds down, so only complete frames are reported.
        return filled / frameBytes;
    }

    bool rewind() override {
        // A successful seek returns the new offset and clears the end flag, letting read deliver
        // again. A failed one marks the stream as ended.
        ended_ = mpg123_seek(handle_, 0, SEEK_SET) < 0;
        return !ended_;
    }

private:
    mpg123_handle* handle_ = nullptr;
    bool ended_ = false;
};

class SndfileStream final : public AudioStream {
public:
    ~SndfileStream() override {
        if (file_) sf_close(file_);
    }

    bool open(const std::filesystem::path& path, std::string* error) {
        SF_INFO info{};
        file_ = sf_open(path.c_str(), SFM_READ, &info);
        if (!file_) {
            setError(error, std::string("cannot decode audio: ") + sf_strerror(nullptr));
            return false;
        }
        // Returning here leaves the file open in file_; the destructor closes it when the factory
        // drops the stream.
        if (info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0) {
            setError(error, "the audio file holds no audio");
            return false;
        }
        channels_ = info.channels;
        sampleRate_ = info.samplerate;
        duration_ = static_cast<double>(info.frames) / info.samplerate;
        return true;
    }

    std::size_t read(std::int16_t* out, std::size_t frames) override {
        const sf_count_t got = sf_readf_short(file_, out, static_cast<sf_count_t>(frames));
        // Anything not positive becomes 0, which would otherwise turn into a huge unsigned count
        // if negative.
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }

    // sf_seek returns the new position, or -1 on failure, so 0 is the success value here.
    bool rewind() override { return sf_seek(file_, 0, SEEK_SET) == 0; }

private:
    SNDFILE* file_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioStream> openAudioStream(const std::filesystem::path& path, std::string* error) {
    if (isMp3(path)) {
        auto stream = std::make_unique<Mp3Stream>();
        // Returning nullptr destroys the half-opened stream, which frees whatever open had
        // acquired.
        if (!stream->open(path, error)) return nullptr;
        return stream;
    }
    auto stream = std::make_unique<SndfileStream>();
    if (!stream->open(path, error)) return nullptr;
    return stream;
}

}  // namespace vantiro
