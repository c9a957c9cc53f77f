// Records what the scene asks of its audio output.
#pragma once

#include "platform/scene/Audio.h"

#include <optional>
#include <string>
#include <vector>

namespace vantiro::testing {

// The scene writes and the test reads: played and playedAt grow together, so one index describes
// one play call.
class FakeAudioOutput : public SceneAudioOutput {
public:
    // Left empty, it reports a sound of unknown length.
    std::optional<double> duration;  // what play() reports
    std::vector<std::string> played;
    std::vector<Vector3> playedAt;
    std::vector<AudioHandle> stopped;
    std::vector<Vector3> positions;
    int listenerUpdates = 0;

    AudioPlayback play(const AudioSource& source, const Vector3& position) override {
        played.push_back(source.fileName);
        playedAt.push_back(position);
        // The handle is the list size after the push, so the first sound gets 1, the second 2.
        return {static_cast<AudioHandle>(played.size()), duration};
    }
    void stop(AudioHandle handle) override { stopped.push_back(handle); }
    // The handle is dropped, so tests with several sounds can't tell whose position was recorded.
    void setPosition(AudioHandle, const Vector3& position) override { positions.push_back(position); }
    void setListener(const Matrix4&) override { ++listenerUpdates; }
};

}  // namespace vantiro::testing
