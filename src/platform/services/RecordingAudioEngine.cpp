/*
 * Simulates playback with bookkeeping alone. A sound whose name has a duration gets a handle and
 * an entry among the active ones, which stays until it is stopped, finished by hand or run down by
 * update(). The list of played sounds is a separate history that outlives those entries.
 */
#include "platform/services/RecordingAudioEngine.h"

namespace vantiro {

SoundHandle RecordingAudioEngine::play(std::string_view logicalName, const PlayOptions& options) {
    calls_.push_back("play(" + std::string(logicalName) + ")");
    const auto length = durations_.find(logicalName);
    // A missing sound is still recorded as a call, but uses up no handle.
    if (length == durations_.end()) return kNoSound;
    const SoundHandle handle = next_++;
    played_.push_back({handle, std::string(logicalName), options.loop, options.volume, options.position, options.stream});
    active_[handle] = Active{std::string(logicalName), options.loop, false, length->second, options.volume, options.onFinished};
    return handle;
}

std::vector<SoundPlaying> RecordingAudioEngine::playingNow() const {
    std::vector<SoundPlaying> playing;
    for (const auto& [handle, sound] : active_) playing.push_back({handle, sound.logicalName, sound.loop, sound.volume, sound.paused});
    return playing;
}

void RecordingAudioEngine::stop(SoundHandle sound) {
    calls_.push_back("stop(" + std::to_string(sound) + ")");
    // Unlike finish(), this drops onFinished without running it.
    active_.erase(sound);
}

void RecordingAudioEngine::pause(SoundHandle sound) {
    calls_.push_back("pause(" + std::to_string(sound) + ")");
    if (auto found = active_.find(sound); found != active_.end()) found->second.paused = true;
}

void RecordingAudioEngine::resume(SoundHandle sound) {
    calls_.push_back("resume(" + std::to_string(sound) + ")");
    if (auto found = active_.find(sound); found != active_.end()) found->second.paused = false;
}

bool RecordingAudioEngine::isPaused(SoundHandle sound) const {
    const auto found = active_.find(sound);
    return found != active_.end() && found->second.paused;
}

void RecordingAudioEngine::setPosition(SoundHandle sound, const Vector3& position) {
    for (auto& entry : played_) {
        if (entry.handle == sound) entry.position = position;
    }
}

std::optional<double> RecordingAudioEngine::duration(std::string_view logicalName) {
    const auto found = durations_.find(logicalName);
    if (found == durations_.end()) return std::nullopt;
    return found->second;
}

void RecordingAudioEngine::finish(SoundHandle sound) {
    const auto found = active_.find(sound);
    if (found == active_.end()) return;
    // Taken out and erased first, so the callback sees the sound as inactive and may play or stop
    // sounds itself.
    auto callback = std::move(found->second.onFinished);
    active_.erase(found);
    if (callback) callback();
}

void RecordingAudioEngine::update(double now) {
    // The first update, or a clock that went back, counts as no time passed. A sound of 2 s
    // started after update(10) has 1 s left at update(11) and ends at update(12).
    const double elapsed = lastNow_ && now > *lastNow_ ? now - *lastNow_ : 0.0;
    lastNow_ = now;
    // Collected first, since finish() erases from the map being walked. If a callback stops
    // another sound in this list, finish() no longer finds it and returns.
    std::vector<SoundHandle> ended;
    for (auto& [handle, sound] : active_) {
        if (sound.paused || sound.loop) continue;
        sound.remaining -= elapsed;
        if (sound.remaining <= 0.0) ended.push_back(handle);
    }
    for (const SoundHandle handle : ended) finish(handle);
}

}  // namespace vantiro
