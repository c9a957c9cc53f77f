// The background music player: the song list, the boombox shown ahead of
// the device, play and stop, next and previous, and the timer that starts
// the next song when one ends. The song plays on the camera node, so it
// goes on in every other mode until stopped.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class BackgroundMusic : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    // The three built-in songs, in order (the list is rebuilt, never doubled).
    void loadSongs();
    void launchBackgroundMusic();
    void exitBackgroundMusic();
    // The buttons' icons while the player shows.
    void updateMusicPlayerUI();
    // From the first song, half a second after the press.
    void startPlaylist();
    // Plays `radio.currentSong` from its start. A file that is missing or
    // does not decode leaves the player stopped, with a console line.
    void playCurrentSong();
    // The song and the timer to the next one both stop.
    void stopCurrentSong();
    void playNextSong();
    void playPreviousSong();

    // The main button: the playlist on the first press, then play or stop.
    void playOrStop();
    // The right and left buttons; `towardsNext` is already mirrored for
    // the left hand by the caller's choice of button.
    void stepSong(bool towardsNext);
    void rightButton();
    void leftButton();
    // The info left button inside a virtual world: the music off or on again.
    void toggleSoundscape();
    // For the world reset: nothing plays, nothing is due, the list is gone.
    void resetPlayer();

    // The playing song and its artist; nothing while no song plays.
    ModeStatusText statusText() const;

    static constexpr const char* musicFolder = "art.scnassets/#Music/";
    static constexpr const char* boomboxScene = "art.scnassets/#UI/Boombox.scn";

private:
    bool inPlayer() const;
    void silenceCameraNode();
};

}  // namespace vantiro
