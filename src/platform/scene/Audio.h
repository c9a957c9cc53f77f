// Sound attached to nodes. The scene only decides what plays when and where;
// a device service implements SceneAudioOutput and makes the sound. With no
// output attached nothing plays and every call is a no-op.
#pragma once

#include "platform/foundation/Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vantiro {

struct AudioSource {
    std::string fileName;  // logical content name of the sound file
    bool loops = false;
    float volume = 1.0f;
    bool positional = true;  // heard from the node's position
    bool shouldStream = false;

    static std::shared_ptr<AudioSource> make(std::string fileName) {
        auto source = std::make_shared<AudioSource>();
        source->fileName = std::move(fileName);
        return source;
    }
};

using AudioHandle = std::uint64_t;

struct AudioPlayback {
    AudioHandle handle = 0;
    std::optional<double> duration;  // seconds, when the output knows it
};

class SceneAudioOutput {
public:
    virtual ~SceneAudioOutput() = default;
    virtual AudioPlayback play(const AudioSource& source, const Vector3& worldPosition) = 0;
    virtual void stop(AudioHandle handle) = 0;
    virtual void setPosition(AudioHandle handle, const Vector3& worldPosition) = 0;
    // The camera's world transform: where the listener is and which way it faces.
    virtual void setListener(const Matrix4& cameraTransform) = 0;
};

// A source playing on a node. It starts at the first scene update after it
// is added to a node in a scene (if an output is attached) and stops when
// removed, when its node leaves the scene, or when a non-looping sound of
// known length has run its course.
class AudioPlayer {
public:
    explicit AudioPlayer(std::shared_ptr<AudioSource> source) : source_(std::move(source)) {}
    static std::shared_ptr<AudioPlayer> make(std::shared_ptr<AudioSource> source) {
        return std::make_shared<AudioPlayer>(std::move(source));
    }

    const std::shared_ptr<AudioSource>& source() const { return source_; }
    bool playing() const { return playing_; }
    bool finished() const { return finished_; }

private:
    friend class Scene;
    friend class Node;
    std::shared_ptr<AudioSource> source_;
    bool playing_ = false;
    bool finished_ = false;
    AudioHandle handle_ = 0;
    std::optional<double> endTime_;
};

}  // namespace vantiro
