// The output for machines without a sound device: time passes for every voice
// exactly as the run loop says, nothing is heard.
#include "platform/services/AudioOutput.h"

#include <unordered_map>

namespace vantiro {
namespace {

// Holds one clock per voice id. Starting sets the entry, advance() moves it, hasFinished()
// compares it with the duration, and stop() removes it, so a finished voice stays in the map until
// it is stopped or started again.
class SilentAudioOutput final : public AudioOutput {
public:
    std::string name() const override { return "silent"; }
    bool isSilent() const override { return true; }

    bool start(std::uint64_t voice, const std::string&, const AudioClip& clip, const VoiceSettings& settings) override {
        // Assigning replaces the whole entry, so starting an id already in use resets its elapsed
        // time and its pause.
        voices_[voice] = Voice{clip.durationSeconds(), settings.loop};
        return true;
    }
    // Only the header's length matters here: nothing is decoded.
    bool startStream(std::uint64_t voice, std::unique_ptr<AudioStream> stream, const VoiceSettings& settings) override {
        // A stream of unknown length counts as 0 seconds: unless it loops, it reads as finished
        // before the first advance().
        voices_[voice] = Voice{stream->durationSeconds().value_or(0.0), settings.loop};
        return true;
    }
    void stop(std::uint64_t voice) override { voices_.erase(voice); }
    void pause(std::uint64_t voice) override {
        // Looked up with find() because operator[] would add an entry of zero length for an
        // unknown id.
        if (auto found = voices_.find(voice); found != voices_.end()) found->second.paused = true;
    }
    void resume(std::uint64_t voice) override {
        if (auto found = voices_.find(voice); found != voices_.end()) found->second.paused = false;
    }
    void setPosition(std::uint64_t, const Vector3&) override {}
    void setListenerPose(const Matrix4&) override {}

    void advance(double seconds) override {
        // A zero or negative step is ignored, so a voice's clock does not run backwards.
        if (seconds <= 0.0) return;
        for (auto& [id, voice] : voices_) {
            if (!voice.paused) voice.elapsed += seconds;
        }
    }
    bool hasFinished(std::uint64_t voice) const override {
        const auto found = voices_.find(voice);
        if (found == voices_.end()) return false;
        // A loop never finishes. A 2.0 second voice advanced by 0.75 is unfinished after two steps
        // (1.5) and finished after three (2.25).
        return !found->second.loop && found->second.elapsed >= found->second.duration;
    }

private:
    struct Voice {
        double duration = 0.0;
        bool loop = false;
        double elapsed = 0.0;
        bool paused = false;
    };
    std::unordered_map<std::uint64_t, Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioOutput> makeSilentAudioOutput() { return std::make_unique<SilentAudioOutput>(); }

}  // namespace vantiro
