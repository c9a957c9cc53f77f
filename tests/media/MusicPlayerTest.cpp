// The background music player: the three songs in turn with next, previous
// and stop, the song that follows by itself, a stop that cancels that, a
// song that cannot play, the left hand's mirrored buttons, and the music's
// mute button inside a virtual world.
#include "ControllerFixture.h"

#include "platform/services/RecordingAudioEngine.h"

namespace vantiro::testing {
namespace {

// These are the logical names the engine records, in playlist order: songs 0, 1 and 2.
const std::string kSpace = "art.scnassets/#Music/Space Brothers.mp3";
const std::string kNeon = "art.scnassets/#Music/Neon Slippers.mp3";
const std::string kVenus = "art.scnassets/#Music/The Planet Venus.mp3";

// Each test begins with the player open and no button pressed. It then drives the controller's own
// button handlers and checks two sides: the radio's state and images, and the sounds the recording
// engine holds as playing.
class MusicPlayerTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        startUp();
        markTutorialsComplete();
        // Short songs keep the test quick; the player only reads their lengths.
        audio().setDuration(kSpace, 3.0);
        // The lengths differ, and they decide when the next song follows. They must be known
        // before a song starts, because a file without a length counts as one that cannot play.
        audio().setDuration(kNeon, 4.0);
        audio().setDuration(kVenus, 5.0);
        ASSERT_TRUE(vc->launch(microapps::BackgroundMusic));
        drain();
    }

    // The cast is to a reference, so a different audio service throws std::bad_cast and fails the
    // test at once.
    RecordingAudioEngine& audio() { return dynamic_cast<RecordingAudioEngine&>(*platform->services().audio); }
    // The files the engine plays now, oldest first.
    std::vector<std::string> playingFiles() {
        std::vector<std::string> files;
        for (const SoundPlaying& sound : audio().playingNow()) files.push_back(sound.logicalName);
        return files;
    }
    // The first press starts the playlist half a second later.
    void startPlaylist() {
        // The 0.6 seconds cover the half-second delay and leave the first song about 0.1 seconds
        // in, which the timing of the later tests builds on.
        vc->mainButtonTapped();
        runFor(0.6);
    }
    std::optional<std::string> mainImage() { return vc->mainButton->currentBackgroundImage(); }
};

TEST_F(MusicPlayerTest, TheBoomboxShowsAndTheFirstPressPlaysTheFirstSongInStereoFromTheFile) {
    // Asserted rather than expected, because the next line dereferences the model.
    ASSERT_TRUE(vc->art.temporaryDecoration.model);
    EXPECT_TRUE(vc->art.temporaryDecoration.model->parent());
    EXPECT_EQ(status(), "Background Music");
    EXPECT_EQ(vc->media.radio.songs.size(), 3u) << "the list built at start-up, not doubled by the entry";

    startPlaylist();
    EXPECT_EQ(vc->media.radio.currentState, RadioStates::playing);
    EXPECT_EQ(vc->media.radio.songs.size(), 3u) << "the first press rebuilds the list, never doubles it";
    EXPECT_EQ(playingFiles(), std::vector<std::string>{kSpace});
    const auto& played = audio().played().back();
    EXPECT_TRUE(played.stream) << "music streams from its file";
    EXPECT_FALSE(played.position.has_value()) << "music is heard as is, so it is never folded to mono";
    EXPECT_EQ(status(), "Space Brothers - by The Vantiro Makers");
    EXPECT_EQ(mainImage(), "Music Player Pause Icon.png");

    // Leaving takes the boombox away; the music goes on.
    vc->exitButtonTapped();
    drain();
    // The controller still holds the model after leaving; that it has no parent shows it was taken
    // out of the scene.
    EXPECT_FALSE(vc->art.temporaryDecoration.model->parent());
    runFrames(2);
    EXPECT_EQ(playingFiles(), std::vector<std::string>{kSpace});
}

TEST_F(MusicPlayerTest, NextAndPreviousStepThroughTheSongsAndWrapAround) {
    startPlaylist();
    struct Step {
        void (ViewController::*press)();
        std::int64_t song;
        const std::string* file;
    };
    // From song 0, next gives 1, 2 and then wraps to 0; previous wraps from 0 to 2 and then gives
    // 1. Both ends of the list are crossed once.
    const Step steps[] = {
        {&ViewController::rightButtonTapped, 1, &kNeon},  {&ViewController::rightButtonTapped, 2, &kVenus},
        {&ViewController::rightButtonTapped, 0, &kSpace}, {&ViewController::leftButtonTapped, 2, &kVenus},
        {&ViewController::leftButtonTapped, 1, &kNeon},
    };
    // The arrow-star operator needs a plain pointer, hence get(). Each press starts from the song
    // the step before left, so the order of the rows matters.
    for (const Step& step : steps) {
        (vc.get()->*step.press)();
        runFrames(1);
        EXPECT_EQ(vc->media.radio.currentSong, step.song);
        EXPECT_EQ(playingFiles(), std::vector<std::string>{*step.file}) << "one song at a time";
    }
    EXPECT_EQ(status(), "Neon Slippers - by The Vantiro Makers");
}

TEST_F(MusicPlayerTest, ASongThatEndsStartsTheNextButAStoppedOneStartsNothing) {
    startPlaylist();
    // The first song began about 0.5 seconds after the press and lasts 3.0, so it ends near 3.5;
    // this run reaches 3.6, just inside the second song.
    runFor(3.0);
    EXPECT_EQ(vc->media.radio.currentSong, 1);
    EXPECT_EQ(playingFiles(), std::vector<std::string>{kNeon});

    // The main button toggles: the same call that started the playlist stops it while it plays,
    // and below starts it again.
    vc->mainButtonTapped();  // stop
    runFrames(1);
    EXPECT_EQ(vc->media.radio.currentState, RadioStates::stopped);
    EXPECT_FALSE(vc->media.songTimer->isValid()) << "a stop cancels the timer to the next song";
    EXPECT_EQ(mainImage(), "Music Player Play Icon.png");
    EXPECT_EQ(sounds().playedNames().back(), "UISound - Soft 3D Tap");
    // Ten seconds is longer than the 4.0 of the stopped song, so a timer still running would have
    // started the third one by now.
    runFor(10.0);
    EXPECT_EQ(vc->media.radio.currentState, RadioStates::stopped);
    // The stop keeps the chosen song, which is why the next press plays song 1 and not song 0.
    EXPECT_EQ(vc->media.radio.currentSong, 1);
    EXPECT_TRUE(playingFiles().empty());

    vc->mainButtonTapped();  // play the same song again
    runFrames(1);
    EXPECT_EQ(playingFiles(), std::vector<std::string>{kNeon});
}

TEST_F(MusicPlayerTest, ASongThatCannotPlayLeavesThePlayerStoppedWithoutItsTitle) {
    // The first press rebuilds the song list, so the entry can be spoilt only after it; a name
    // changed earlier would be replaced.
    startPlaylist();
    // The engine knows no length for a missing or undecodable file.
    vc->media.radio.songs[1].fileName = "Missing Song.mp3";
    // Next from song 0 picks the spoilt entry 1. The choice moves on although nothing plays, so
    // currentSong is 1 while the state is stopped.
    vc->rightButtonTapped();
    runFrames(1);
    EXPECT_EQ(vc->media.radio.currentState, RadioStates::stopped);
    EXPECT_EQ(vc->media.radio.currentSong, 1);
    EXPECT_TRUE(playingFiles().empty()) << "the song before stopped too";
    EXPECT_FALSE(vc->media.songTimer->isValid());
    EXPECT_EQ(mainImage(), "Music Player Play Icon.png");
    EXPECT_EQ(status(), "Background Music");
    EXPECT_EQ(vc->consoleLines().back(),
              "-> Vantiro: Could not play the song selected in BackgroundMusic because the file name Missing Song.mp3 "
              "was invalid!");
}

TEST_F(MusicPlayerTest, TheLeftHandsButtonsAreMirrored) {
    startPlaylist();
    // The mode changes while the player is open, so the test leaves and enters again before it
    // looks at the buttons.
    vc->leftyMode = true;
    vc->exitButtonTapped();
    ASSERT_TRUE(vc->launch(microapps::BackgroundMusic));
    EXPECT_EQ(vc->leftButton->currentBackgroundImage(), "Music Player Next Icon.png");
    // Here left steps forward from 0 to 1 and right steps back to 0, the reverse of the
    // right-handed test.
    vc->leftButtonTapped();
    runFrames(1);
    EXPECT_EQ(vc->media.radio.currentSong, 1);
    vc->rightButtonTapped();
    runFrames(1);
    EXPECT_EQ(vc->media.radio.currentSong, 0);
}

TEST_F(MusicPlayerTest, InAVirtualWorldTheMuteButtonStopsAndRestartsOnlyTheMusic) {
    startPlaylist();
    vc->exitButtonTapped();
    drain();
    vc->currentApp = microapps::VR;  // the world's own chrome is not the subject here
    // A marker image the player never uses: if the mute button touched the main button, the play
    // or pause icon would replace it.
    vc->mainButton->setBackgroundImage(std::string("World Main Button"));
    vc->infoLeftButtonTapped();
    runFrames(1);
    EXPECT_EQ(vc->media.radio.currentState, RadioStates::stopped);
    EXPECT_TRUE(playingFiles().empty());
    // The image follows the state, not the action on offer: Mute Button shows while the music is
    // silent, Unmute Button while it plays.
    EXPECT_EQ(vc->infoLeftButton->currentBackgroundImage(), "Mute Button");
    EXPECT_EQ(mainImage(), "World Main Button") << "the player's icons stay in the player";

    vc->infoLeftButtonTapped();
    runFrames(1);
    EXPECT_EQ(vc->media.radio.currentState, RadioStates::playing);
    // Still song 0, since muting did not move the choice.
    EXPECT_EQ(playingFiles(), std::vector<std::string>{kSpace});
    EXPECT_EQ(vc->infoLeftButton->currentBackgroundImage(), "Unmute Button");
    EXPECT_EQ(mainImage(), "World Main Button");
}

}  // namespace
}  // namespace vantiro::testing
