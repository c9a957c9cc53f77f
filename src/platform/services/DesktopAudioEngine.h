// The audio engine of the desktop build: files found through the
// ContentLocator, decoded once per file (libmpg123, libsndfile), played
// through OpenAL, or through the silent output when no device opens, so a
// machine without a sound card runs and tests exactly like one with.
#pragma once

#include "platform/foundation/ContentLocator.h"
#include "platform/services/AudioClip.h"
#include "platform/services/AudioEngine.h"
#include "platform/services/AudioOutput.h"

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace vantiro {

enum class AudioOutputChoice {
    automatic,  // a device if one opens, else silent
    silent,     // never touch a device (tests, servers)
};

class DesktopAudioEngine final : public AudioEngine {
public:
    DesktopAudioEngine(ContentLocator locator, AudioOutputChoice choice = AudioOutputChoice::automatic);
    ~DesktopAudioEngine() override;
    DesktopAudioEngine(const DesktopAudioEngine&) = delete;
    DesktopAudioEngine& operator=(const DesktopAudioEngine&) = delete;

    SoundHandle play(std::string_view logicalName, const PlayOptions& options = {}) override;
    void stop(SoundHandle sound) override;
    void pause(SoundHandle sound) override;
    void resume(SoundHandle sound) override;
    bool isActive(SoundHandle sound) const override;
    bool isPaused(SoundHandle sound) const override;
    void setPosition(SoundHandle sound, const Vector3& position) override;
    void setListenerPose(const Matrix4& worldTransform) override;
    std::optional<double> duration(std::string_view logicalName) override;
    std::vector<SoundPlaying> playingNow() const override;
    void update(double now) override;

    bool isSilent() const { return output_->isSilent(); }
    std::string outputName() const { return output_->name(); }
    // Logical names of every sound started, in order: what a silent run "heard".
    const std::vector<std::string>& startedSounds() const { return started_; }
    std::size_t activeCount() const { return voices_.size(); }
    std::size_t cachedClipCount() const { return clips_.size(); }

private:
    struct Voice {
        std::string logicalName;
        bool paused = false;
        std::function<void()> onFinished;
        bool loop = false;
        float volume = 1.0f;
    };

    // The decoded clip for a logical name, decoding on first use; logs a
    // missing or broken file once per name.
    std::shared_ptr<const AudioClip> clipFor(std::string_view logicalName, std::string* key);

    ContentLocator locator_;
    std::unique_ptr<AudioOutput> output_;
    // Reports a missing or broken file once per name.
    void reportOnce(std::string_view logicalName, const std::string& message);

    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;  // by resolved path
    std::unordered_map<std::string, double> durations_;                      // by resolved path
    std::set<std::string, std::less<>> reportedNames_;
    std::map<SoundHandle, Voice> voices_;
    std::vector<std::string> started_;
    SoundHandle nextHandle_ = 1;
    std::optional<double> lastNow_;
};

}  // namespace vantiro
