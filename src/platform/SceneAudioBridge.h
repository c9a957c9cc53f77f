// Lets the scene's node audio play through the device's audio engine.
#pragma once

#include "platform/scene/Audio.h"
#include "platform/services/AudioEngine.h"

namespace vantiro {

// Keeps no record of sounds: play hands out the engine's own handles, so stop and setPosition can
// pass them straight back.
class SceneAudioBridge final : public SceneAudioOutput {
public:
    explicit SceneAudioBridge(AudioEngine& engine) : engine_(engine) {}

    AudioPlayback play(const AudioSource& source, const Vector3& worldPosition) override;
    void stop(AudioHandle handle) override { engine_.stop(handle); }
    void setPosition(AudioHandle handle, const Vector3& worldPosition) override {
        engine_.setPosition(handle, worldPosition);
    }
    void setListener(const Matrix4& cameraTransform) override { engine_.setListenerPose(cameraTransform); }

private:
    // Borrowed, so the engine must outlive its use here; Platform's destructor detaches the
    // scene's output first.
    AudioEngine& engine_;
};

}  // namespace vantiro
