#include "media/BackgroundMusic.h"

namespace vantiro {

void BackgroundMusic::launchBackgroundMusic() {
    vc.enterToolMode(microapps::BackgroundMusic);
    vc.disableUpSwipe();
    vc.disableDownSwipe();
    vc.enablePan();
    // BackgroundMusic: showBoombox
}

void BackgroundMusic::exitBackgroundMusic() {
    vc.removeTemporaryModel();
    vc.disablePan();
    vc.launchHome();
}

ModeStatusText BackgroundMusic::statusText() const {
    const MusicPlayer& radio = vc.media.radio;
    const auto index = static_cast<std::size_t>(radio.currentSong);
    if (radio.currentState != RadioStates::playing || radio.currentSong < 0 || index >= radio.songs.size()) {
        return std::optional<std::string>{};
    }
    const MiniSong& song = radio.songs[index];
    return std::optional<std::string>{song.displayName.value_or("") + " - by " + song.artistName.value_or("")};
}

}  // namespace vantiro
