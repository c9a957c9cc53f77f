// Map: the song list | entry and exit | playing and stopping | the buttons.
#include "media/BackgroundMusic.h"

#include "settings/ShownProp.h"

#include "platform/Platform.h"
#include "platform/scene/Audio.h"

namespace vantiro {

namespace {

// Plays a list of songs one after another, wrapping at the end, and keeps the player's buttons and
// status text in step. All lasting state sits in vc.media, so a tool object can be built for a
// single call and the timer callbacks simply make a new one. Every start goes through
// playCurrentSong, which silences the old song, starts the one at `radio.currentSong` and sets a
// one-shot timer for the next. `launcherEnabled` marks a player whose playlist has yet to be
// started by the main button. Button changes during playback depend on inPlayer, because music can
// run while another mode owns those buttons.
constexpr const char* composer = "The Vantiro Makers";
constexpr const char* playIcon = "Music Player Play Icon.png";
constexpr const char* pauseIcon = "Music Player Pause Icon.png";
constexpr const char* previousIcon = "Music Player Previous Icon.png";
constexpr const char* nextIcon = "Music Player Next Icon.png";

// The file name is joined to musicFolder when the song plays, while the display name is only
// shown, so the two may differ: "The Planet Venus.mp3" appears as "Venus".
MiniSong song(const char* fileName, const char* displayName) {
    return MiniSong{std::string(fileName), std::string(composer), std::string(displayName), "Music Button"};
}

}  // namespace

// --- the song list ---

void BackgroundMusic::loadSongs() {
    // Assigning replaces the list but leaves `currentSong` alone; startPlaylist is what goes back
    // to the first song.
    vc.media.radio.songs = {
        song("Space Brothers.mp3", "Space Brothers"),
        song("Neon Slippers.mp3", "Neon Slippers"),
        song("The Planet Venus.mp3", "Venus"),
    };
}

// --- entry and exit ---

void BackgroundMusic::launchBackgroundMusic() {
    MusicPlayer& radio = vc.media.radio;
    vc.enterMode(microapps::BackgroundMusic);
    // A filled list means the player was opened before, so the title and icons must reflect a song
    // that may still be playing. An empty list gets the idle look and is loaded, but nothing
    // starts.
    if (!radio.songs.empty()) {
        // The outer optional says whether there is a status answer at all, the inner one whether a
        // song is playing. Both fall through to the plain title.
        vc.setStatusText(statusText().value_or(std::nullopt).value_or("Background Music"));
        updateMusicPlayerUI();
    } else {
        vc.setStatusText("Background Music");
        loadSongs();
        vc.leftButton->setBackgroundImage(std::string(previousIcon));
        vc.mainButton->setBackgroundImage(std::string(playIcon));
        vc.rightButton->setBackgroundImage(std::string(nextIcon));
    }
    vc.leftButton->setAlpha(1.0f);
    vc.exitButtonStockView();
    vc.disableUpSwipe();
    vc.disableDownSwipe();
    vc.enablePan();
    vc.bookbagView->setHidden(true);
    vc.settingsView->setHidden(true);
    for (const auto& button : {vc.mainButton, vc.leftButton, vc.rightButton}) button->setHidden(false);
    showPropAhead(vc, boomboxScene, 0.045f);
}

// The radio and its timer are left alone, so a playing song carries on and the next one still
// follows. Only the model and the pan switched on at entry are undone.
void BackgroundMusic::exitBackgroundMusic() {
    vc.removeTemporaryModel();
    vc.disablePan();
    vc.launchHome();
}

void BackgroundMusic::updateMusicPlayerUI() {
    if (!inPlayer()) return;
    const bool playing = vc.media.radio.currentState == RadioStates::playing;
    vc.mainButton->setBackgroundImage(std::string(playing ? pauseIcon : playIcon));
    vc.rightButton->setBackgroundImage(std::string(vc.leftyMode ? previousIcon : nextIcon));
    vc.leftButton->setBackgroundImage(std::string(vc.leftyMode ? nextIcon : previousIcon));
    vc.rightButton->setHidden(false);
    vc.leftButton->setHidden(false);
    // Once the player has been reopened with a list, the main button plays or stops the current
    // song instead of restarting the playlist from index 0.
    vc.media.radio.launcherEnabled = false;
}

// --- playing and stopping ---

void BackgroundMusic::startPlaylist() {
    // The flag is cleared before the wait, so a second press within the half second goes to
    // playCurrentSong, which cancels this timer and plays at once.
    MusicPlayer& radio = vc.media.radio;
    radio.launcherEnabled = false;
    radio.currentSong = 0;
    vc.leftButton->setAlpha(1.0f);
    // The dimmed buttons return to full opacity in playCurrentSong, whether the song starts or
    // fails, provided the player is still the current mode.
    vc.rightButton->setAlpha(0.4f);
    vc.mainButton->setAlpha(0.4f);
    vc.settingsView->setHidden(true);
    vc.bookbagView->setHidden(true);
    // The callback holds the controller weakly, so a timer that fires after the controller is gone
    // does nothing.
    std::weak_ptr<ViewController::SelectorTarget> target = vc.selectorTarget();
    vc.media.songTimer->invalidate();
    vc.media.songTimer = vc.platform().runLoop().scheduledTimer(
        0.5, false,
        [target](Timer&) {
            if (auto strong = target.lock()) BackgroundMusic(*strong->controller).playCurrentSong();
        },
        "playCurrentSong");
}

// Removes whatever the camera node is playing, so two songs cannot overlap. Without a camera node
// there is nothing to silence.
void BackgroundMusic::silenceCameraNode() {
    const NodePtr& camera = vc.platform().cameraNode();
    if (!camera) return;
    camera->removeActionForKey("bgmusic");
    camera->removeAllAudioPlayers();
}

void BackgroundMusic::playCurrentSong() {
    MusicPlayer& radio = vc.media.radio;
    silenceCameraNode();
    // Cancels the timer of the previous song; otherwise a manual skip would be followed by an
    // extra jump when the old song's time ran out.
    vc.media.songTimer->invalidate();
    const auto index = static_cast<std::size_t>(radio.currentSong);
    // A negative index turns into a huge unsigned value in the cast, so the sign is tested on the
    // original number. An empty list fails the second test.
    const bool listed = radio.currentSong >= 0 && index < radio.songs.size();
    const std::string fileName = listed ? radio.songs[index].fileName.value_or("") : std::string();
    const std::string path = std::string(musicFolder) + fileName;

    // The length comes from the file's header: a song that cannot tell it
    // is missing or does not decode, and nothing plays.
    AudioEngine* engine = vc.platform().services().audio.get();
    const std::optional<double> length = listed && engine ? engine->duration(path) : std::nullopt;
    const NodePtr& camera = vc.platform().cameraNode();
    if (!length || !camera) {
        vc.consoleLine("-> Vantiro: Could not play the song selected in " +
                       std::string(microappName(vc.currentApp)) + " because the file name " + fileName +
                       " was invalid!");
        // A failure sets no new timer, so the run of songs ends here instead of skipping to the
        // next one.
        radio.currentState = RadioStates::stopped;
        if (inPlayer()) {
            for (const auto& button : {vc.mainButton, vc.leftButton, vc.rightButton}) button->setAlpha(1.0f);
            vc.mainButton->setBackgroundImage(std::string(playIcon));
            vc.setStatusText("Background Music");
        }
        return;
    }

    // Music is heard as is, in stereo, and streamed from the file.
    auto source = AudioSource::make(path);
    source->positional = false;
    source->shouldStream = true;
    camera->addAudioPlayer(AudioPlayer::make(source));
    // Must come before the status text is set below, because statusText gives nothing unless the
    // state is playing.
    radio.currentState = RadioStates::playing;
    std::weak_ptr<ViewController::SelectorTarget> target = vc.selectorTarget();
    // Fires once, after the song's own length. playNextSong comes back through playCurrentSong,
    // which sets the timer for the following song, and that keeps the list going.
    vc.media.songTimer = vc.platform().runLoop().scheduledTimer(
        *length, false,
        [target](Timer&) {
            if (auto strong = target.lock()) BackgroundMusic(*strong->controller).playNextSong();
        },
        "playNextSong");
    if (inPlayer()) {
        for (const auto& button : {vc.mainButton, vc.leftButton, vc.rightButton}) button->setAlpha(1.0f);
        vc.mainButton->setBackgroundImage(std::string(pauseIcon));
        vc.setStatusText(statusText().value_or(std::nullopt));
    }
}

// `currentSong` is kept, so the next play starts the same song again from its beginning.
void BackgroundMusic::stopCurrentSong() {
    silenceCameraNode();
    // A stopped song starts nothing later.
    vc.media.songTimer->invalidate();
    vc.media.radio.currentState = RadioStates::stopped;
    if (inPlayer()) {
        // Elsewhere (a virtual world) these buttons belong to that mode.
        vc.mainButton->setBackgroundImage(std::string(playIcon));
        if (vc.leftButton->isHidden() || vc.rightButton->isHidden()) {
            vc.leftButton->setHidden(false);
            vc.rightButton->setHidden(false);
        }
    }
    vc.playUISound("UISound - Soft 3D Tap");
}

void BackgroundMusic::playNextSong() {
    MusicPlayer& radio = vc.media.radio;
    // With three songs, index 2 gives 3 >= 3 and wraps to 0. An empty list also gives 0, which
    // playCurrentSong then rejects as unlisted.
    radio.currentSong = radio.currentSong + 1 >= static_cast<std::int64_t>(radio.songs.size()) ? 0 : radio.currentSong + 1;
    playCurrentSong();
}

void BackgroundMusic::playPreviousSong() {
    MusicPlayer& radio = vc.media.radio;
    // With three songs, index 0 gives -1 and wraps to 2. An empty list gives -1, which the sign
    // test in playCurrentSong catches.
    radio.currentSong = radio.currentSong - 1 < 0 ? static_cast<std::int64_t>(radio.songs.size()) - 1 : radio.currentSong - 1;
    playCurrentSong();
}

// --- the buttons ---

void BackgroundMusic::playOrStop() {
    MusicPlayer& radio = vc.media.radio;
    if (radio.launcherEnabled) {
        loadSongs();
        startPlaylist();
    } else if (radio.currentState != RadioStates::playing) {
        playCurrentSong();
    } else {
        stopCurrentSong();
    }
}

void BackgroundMusic::stepSong(bool towardsNext) {
    // The step buttons can be pressed before the playlist was ever started, so the list is filled
    // first. Stepping is relative to the stored index: from 0, next plays the second song.
    if (vc.media.radio.launcherEnabled) loadSongs();
    if (towardsNext) {
        playNextSong();
    } else {
        playPreviousSong();
    }
}

// For a left-handed user the right button steps back, matching the icons that updateMusicPlayerUI
// swaps.
void BackgroundMusic::rightButton() { stepSong(!vc.leftyMode); }
void BackgroundMusic::leftButton() { stepSong(vc.leftyMode); }

// Goes straight to playCurrentSong without loading anything, so the list must already be filled
// for music to start.
void BackgroundMusic::toggleSoundscape() {
    if (vc.media.radio.currentState == RadioStates::playing) {
        vc.infoLeftButton->setBackgroundImage(std::string("Mute Button"));
        stopCurrentSong();
    } else {
        vc.infoLeftButton->setBackgroundImage(std::string("Unmute Button"));
        playCurrentSong();
    }
}

// Setting `launcherEnabled` makes the next main button press reload the list and begin at the
// first song, which is why `currentSong` need not be reset here.
void BackgroundMusic::resetPlayer() {
    silenceCameraNode();
    vc.media.songTimer->invalidate();
    MusicPlayer& radio = vc.media.radio;
    radio.currentState = RadioStates::stopped;
    radio.launcherEnabled = true;
    radio.songs.clear();
}

// Gives, for example, "Venus - by The Vantiro Makers". The index is checked as well as the state,
// since either may be out of step with the list.
ModeStatusText BackgroundMusic::statusText() const {
    const MusicPlayer& radio = vc.media.radio;
    const auto index = static_cast<std::size_t>(radio.currentSong);
    if (radio.currentState != RadioStates::playing || radio.currentSong < 0 || index >= radio.songs.size()) {
        return std::optional<std::string>{};
    }
    const MiniSong& current = radio.songs[index];
    return std::optional<std::string>{current.displayName.value_or("") + " - by " + current.artistName.value_or("")};
}

bool BackgroundMusic::inPlayer() const { return vc.currentApp == microapps::BackgroundMusic; }

}  // namespace vantiro
