/*
 * Builds one JSON object from three separate sources: the controller's music player, the audio
 * players on scene nodes, and the sounds the engine reports. The keys stay the same in every
 * state, so a reader tests values, not presence. With nothing to report, the song is null and the
 * two lists are empty arrays.
 */
#include "media/SceneAudioState.h"

#include "core/ViewController.h"
#include "media/BackgroundMusic.h"

#include "platform/Platform.h"

#include <string_view>

namespace vantiro {

nlohmann::json sceneAudioState(const ViewController& vc, const Platform& platform) {
    const MusicPlayer& radio = vc.media.radio;
    nlohmann::json out;
    out["state"] = std::string(caseName(radio.currentState));
    out["song"] = nullptr;
    // A negative currentSong wraps to a huge index here; the tests below reject it before songs is
    // read.
    const auto index = static_cast<std::size_t>(radio.currentSong);
    if (radio.currentState == RadioStates::playing && radio.currentSong >= 0 && index < radio.songs.size()) {
        const MiniSong& song = radio.songs[index];
        // Missing tags become empty strings, so a song without a file name reports the music
        // folder alone.
        out["song"] = {{"title", song.displayName.value_or("")},
                       {"artist", song.artistName.value_or("")},
                       {"file", std::string(BackgroundMusic::musicFolder) + song.fileName.value_or("")}};
    }
    out["nextSongTimer"] = vc.media.songTimer && vc.media.songTimer->isValid();

    nlohmann::json players = nlohmann::json::array();
    auto describe = [&players](const std::shared_ptr<Node>& node) {
        for (const auto& player : node->audioPlayers()) {
            const AudioSource& source = *player->source();
            players.push_back({{"node", node->name()},
                               {"file", source.fileName},
                               {"loops", source.loops},
                               {"positional", source.positional},
                               {"stream", source.shouldStream},
                               {"playing", player->playing()}});
        }
    };
    // The root is described separately because the enumeration covers only the nodes beneath it.
    describe(platform.scene().rootNode());
    platform.scene().rootNode()->enumerateChildNodes([&](const std::shared_ptr<Node>& node, bool&) { describe(node); });
    out["players"] = std::move(players);

    nlohmann::json soundscapes = nlohmann::json::array();
    if (const auto& engine = platform.services().audio) {
        for (const SoundPlaying& sound : engine->playingNow()) {
            // The marker may stand anywhere in the name, not just at its start.
            if (sound.logicalName.find("#Ambiance/") != std::string::npos) soundscapes.push_back(sound.logicalName);
        }
    }
    out["soundscapes"] = std::move(soundscapes);
    return out;
}

}  // namespace vantiro
