// What the room sounds like now, for the runner's dump ("sceneAudio"): the
// music player's song, the audio players hanging on scene nodes (the song
// on the camera) and the virtual worlds' soundscapes the engine plays.
#pragma once

#include <nlohmann/json.hpp>

namespace vantiro {

class Platform;
class ViewController;

nlohmann::json sceneAudioState(const ViewController& vc, const Platform& platform);

}  // namespace vantiro
