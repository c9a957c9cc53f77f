// Test double of the audio engine: records every call in order, plays
// nothing, and ends a sound when the test says so (finish) or when its
// duration, as set by the test, has passed in update(now).
#pragma once

#include "platform/services/AudioEngine.h"

#include <map>
#include <set>
#include <vector>

namespace vantiro {

class RecordingAudioEngine final : public AudioEngine {
public:
    struct Played {
        SoundHandle handle = kNoSound;
        std::string logicalName;
        bool loop = false;
        float volume = 1.0f;
        std::optional<Vector3> position;
        bool stream = false;
    };

    SoundHandle play(std::string_view logicalName, const PlayOptions& options = {}) override;
    void stop(SoundHandle sound) override;
    void pause(SoundHandle sound) override;
    void resume(SoundHandle sound) override;
    bool isActive(SoundHandle sound) const override { return active_.count(sound) > 0; }
    bool isPaused(SoundHandle sound) const override;
    void setPosition(SoundHandle sound, const Vector3& position) override;
    void setListenerPose(const Matrix4& worldTransform) override { listenerPose_ = worldTransform; }
    std::optional<double> duration(std::string_view logicalName) override;
    std::vector<SoundPlaying> playingNow() const override;
    void update(double now) override;

    // A name without a duration counts as a missing file.
    void setDuration(std::string logicalName, double seconds) { durations_[std::move(logicalName)] = seconds; }
    // Ends a sound as if it played to its end: its onFinished runs.
    void finish(SoundHandle sound);

    const std::vector<Played>& played() const { return played_; }
    // Every call in order: "play(name)", "stop(3)", "pause(3)", "resume(3)".
    const std::vector<std::string>& calls() const { return calls_; }
    const std::optional<Matrix4>& listenerPose() const { return listenerPose_; }

private:
    struct Active {
        std::string logicalName;
        bool loop = false;
        bool paused = false;
        double remaining = 0.0;
        float volume = 1.0f;
        std::function<void()> onFinished;
    };

    std::map<std::string, double, std::less<>> durations_;
    std::map<SoundHandle, Active> active_;
    std::vector<Played> played_;
    std::vector<std::string> calls_;
    std::optional<Matrix4> listenerPose_;
    std::optional<double> lastNow_;
    SoundHandle next_ = 1;
};

}  // namespace vantiro
