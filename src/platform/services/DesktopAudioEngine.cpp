/*
 * Turns logical sound names into voices on one output and keeps the map of live handles. play()
 * resolves the name, takes a cached clip or opens a stream, and enters a voice only once the
 * output has accepted it; the calls that take a handle look it up in that map and ignore one they
 * do not find. update() has to be called regularly, because it passes elapsed time to the output,
 * retires finished voices and runs their callbacks.
 */
#include "platform/services/DesktopAudioEngine.h"

#include "platform/foundation/PlatformLog.h"

namespace vantiro {

DesktopAudioEngine::DesktopAudioEngine(ContentLocator locator, AudioOutputChoice choice)
    : locator_(std::move(locator)) {
    // The silent choice and a device that failed to open both reach the next line with output_
    // still null. The other methods use output_ without checking it.
    if (choice == AudioOutputChoice::automatic) output_ = openOpenAlAudioOutput();
    if (!output_) output_ = makeSilentAudioOutput();
}

DesktopAudioEngine::~DesktopAudioEngine() = default;

// `key` must not be null and is filled once the name resolves. The cache goes by path, so two
// names that lead to one file share a clip.
std::shared_ptr<const AudioClip> DesktopAudioEngine::clipFor(std::string_view logicalName, std::string* key) {
    const auto path = locator_.resolve(logicalName);
    if (!path) {
        if (reportedNames_.emplace(logicalName).second) {
            platformLog("DesktopAudioEngine::play()", "no sound file named \"" + std::string(logicalName) + "\"");
        }
        return nullptr;
    }
    *key = path->string();
    if (const auto cached = clips_.find(*key); cached != clips_.end()) return cached->second;
    std::string error;
    auto decoded = decodeAudioFile(*path, &error);
    // A failed decode is not cached: the next play tries the file again, but the log stays quiet
    // for that name.
    if (!decoded) {
        if (reportedNames_.emplace(logicalName).second) {
            platformLog("DesktopAudioEngine::play()", *key + ": " + error);
        }
        return nullptr;
    }
    auto clip = std::make_shared<const AudioClip>(std::move(*decoded));
    clips_.emplace(*key, clip);
    return clip;
}

// play(), clipFor() and duration() share one set of names, so a name logged by one of them is not
// logged again by another, even for a different reason.
void DesktopAudioEngine::reportOnce(std::string_view logicalName, const std::string& message) {
    if (reportedNames_.emplace(logicalName).second) platformLog("DesktopAudioEngine::play()", message);
}

SoundHandle DesktopAudioEngine::play(std::string_view logicalName, const PlayOptions& options) {
    // A stream is opened anew for each play and bypasses clips_, since reading moves its position
    // and two voices could not share it.
    if (options.stream) {
        const auto path = locator_.resolve(logicalName);
        if (!path) {
            reportOnce(logicalName, "no sound file named \"" + std::string(logicalName) + "\"");
            return kNoSound;
        }
        std::string error;
        auto stream = openAudioStream(*path, &error);
        if (!stream) {
            reportOnce(logicalName, path->string() + ": " + error);
            return kNoSound;
        }
        const SoundHandle handle = nextHandle_++;
        const VoiceSettings settings{options.loop, options.volume, options.position};
        // A refused start leaves no voice behind, so onFinished never runs for it. Its handle
        // number is used up all the same and leaves a gap.
        if (!output_->startStream(handle, std::move(stream), settings)) return kNoSound;
        voices_.emplace(handle, Voice{std::string(logicalName), false, options.onFinished, options.loop, options.volume});
        started_.emplace_back(logicalName);
        return handle;
    }
    std::string key;
    const auto clip = clipFor(logicalName, &key);
    if (!clip) return kNoSound;
    const SoundHandle handle = nextHandle_++;
    const VoiceSettings settings{options.loop, options.volume, options.position};
    if (!output_->start(handle, key, *clip, settings)) return kNoSound;
    voices_.emplace(handle, Voice{std::string(logicalName), false, options.onFinished, options.loop, options.volume});
    started_.emplace_back(logicalName);
    return handle;
}

std::vector<SoundPlaying> DesktopAudioEngine::playingNow() const {
    std::vector<SoundPlaying> playing;
    // The map is ordered by handle and handles count upwards, so the list comes out in starting
    // order.
    for (const auto& [handle, voice] : voices_) {
        playing.push_back({handle, voice.logicalName, voice.loop, voice.volume, voice.paused});
    }
    return playing;
}

// Erasing the voice drops its onFinished uncalled: a stopped sound does not report that it
// finished. An unknown or already finished handle does nothing, which DesktopSoundPlayer relies on
// when it stops its previous sound.
void DesktopAudioEngine::stop(SoundHandle sound) {
    if (voices_.erase(sound) > 0) output_->stop(sound);
}

void DesktopAudioEngine::pause(SoundHandle sound) {
    const auto found = voices_.find(sound);
    // The flag lets through real changes only, so pausing twice reaches the output once; resume()
    // mirrors this.
    if (found == voices_.end() || found->second.paused) return;
    found->second.paused = true;
    output_->pause(sound);
}

void DesktopAudioEngine::resume(SoundHandle sound) {
    const auto found = voices_.find(sound);
    if (found == voices_.end() || !found->second.paused) return;
    found->second.paused = false;
    output_->resume(sound);
}

bool DesktopAudioEngine::isActive(SoundHandle sound) const { return voices_.count(sound) > 0; }

bool DesktopAudioEngine::isPaused(SoundHandle sound) const {
    const auto found = voices_.find(sound);
    return found != voices_.end() && found->second.paused;
}

void DesktopAudioEngine::setPosition(SoundHandle sound, const Vector3& position) {
    if (isActive(sound)) output_->setPosition(sound, position);
}

void DesktopAudioEngine::setListenerPose(const Matrix4& worldTransform) { output_->setListenerPose(worldTransform); }

std::optional<double> DesktopAudioEngine::duration(std::string_view logicalName) {
    const auto path = locator_.resolve(logicalName);
    if (!path) {
        reportOnce(logicalName, "no sound file named \"" + std::string(logicalName) + "\"");
        return std::nullopt;
    }
    const std::string key = path->string();
    // A decoded clip is preferred to a remembered header length, which may be an estimate for an
    // mp3. The answer can therefore change after the sound has been played unstreamed.
    if (const auto clip = clips_.find(key); clip != clips_.end()) return clip->second->durationSeconds();
    if (const auto known = durations_.find(key); known != durations_.end()) return known->second;
    // The header alone: asking a song's length never decodes the song.
    std::string error;
    const auto stream = openAudioStream(*path, &error);
    // A failure is not remembered in durations_, so each later query opens the file again.
    if (!stream || !stream->durationSeconds()) {
        reportOnce(logicalName, key + ": " + (stream ? std::string("the file does not tell its length") : error));
        return std::nullopt;
    }
    durations_.emplace(key, *stream->durationSeconds());
    return *stream->durationSeconds();
}

void DesktopAudioEngine::update(double now) {
    // Time that runs backwards (a reset clock) moves nothing.
    if (lastNow_ && now > *lastNow_) output_->advance(now - *lastNow_);
    // Stored even when time went backwards, so counting resumes from the new clock. Updates at 10,
    // 10.5, 3 and 3.2 advance by nothing, 0.5, nothing and 0.2.
    lastNow_ = now;

    // Collected first: a callback may start or stop sounds.
    std::vector<std::function<void()>> callbacks;
    for (auto voice = voices_.begin(); voice != voices_.end();) {
        // A paused voice is kept without asking the output, so it stays resumable.
        if (!voice->second.paused && output_->hasFinished(voice->first)) {
            output_->stop(voice->first);
            if (voice->second.onFinished) callbacks.push_back(std::move(voice->second.onFinished));
            voice = voices_.erase(voice);
        } else {
            ++voice;
        }
    }
    // The finished voices are already erased here, so isActive() is false for them inside their
    // own callbacks. A sound started by a callback is first checked at the next update.
    for (auto& callback : callbacks) callback();
}

}  // namespace vantiro
