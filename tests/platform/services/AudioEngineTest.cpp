/*
 * Exercises sound decoding, piecewise streaming and the desktop engine against tones written into
 * a temporary folder. Clip and stream tests compare decoded lengths and samples, with the
 * whole-file decode as the reference for the stream. Most engine tests share a fixture with a
 * silent output, where time moves only through `update()`, so a two second sound ends at once when
 * the clock is set past its end. `update()` takes the absolute time in seconds, not a step, and it
 * is also where the end callbacks run. The last test uses whatever output the machine offers.
 */
#include "ServicesTestSupport.h"
#include "platform/foundation/PlatformLog.h"
#include "platform/services/AudioClip.h"
#include "platform/services/AudioStream.h"
#include "platform/services/DesktopAudioEngine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vantiro {
namespace {

using testing::TempFolder;

TEST(AudioClipTest, DecodesMp3AndWavToTheirTrueLength) {
    TempFolder folder;
    testing::writeMp3Tone(folder / "mono.mp3", 0.5, 1);
    testing::writeMp3Tone(folder / "stereo.mp3", 1.25, 2);
    testing::writeWavTone(folder / "tone.wav", 0.75, 22050);

    const auto mono = decodeAudioFile(folder / "mono.mp3");
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->sampleRate, 44100);
    // Two milliseconds are about 88 frames at 44100 Hz. One MP3 frame of 1152 samples lasts about
    // 26 ms, so a length that counted even one frame of encoder padding would fail.
    EXPECT_NEAR(mono->durationSeconds(), 0.5, 0.002);

    const auto stereo = decodeAudioFile(folder / "stereo.mp3");
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->channels, 2);
    EXPECT_NEAR(stereo->durationSeconds(), 1.25, 0.002);
    const AudioClip folded = stereo->toMono();
    EXPECT_EQ(folded.channels, 1);
    // Folding merges the channels within a frame, so the frame count, and with it the duration,
    // must not change.
    EXPECT_EQ(folded.frameCount(), stereo->frameCount());

    const auto wav = decodeAudioFile(folder / "tone.wav");
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sampleRate, 22050);
    // WAV has no codec padding, so the tolerance is far tighter: 0.1 ms is about two frames at
    // 22050 Hz.
    EXPECT_NEAR(wav->durationSeconds(), 0.75, 1e-4);
}

TEST(AudioClipTest, ReportsFilesThatAreNotSound) {
    TempFolder folder;
    std::ofstream(folder / "junk.mp3") << "this is not an mp3 at all";
    std::ofstream(folder / "junk.wav") << "RIFF but not really";
    // Unreadable content and missing files must fail alike: an empty result plus a message, also
    // for an extension with no file behind it.
    for (const char* name : {"junk.mp3", "junk.wav", "absent.mp3", "absent.ogg"}) {
        std::string error;
        EXPECT_FALSE(decodeAudioFile(folder / name, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(AudioStreamTest, TellsTheLengthFromTheHeaderAndReadsTheWholeFileInPieces) {
    TempFolder folder;
    testing::writeMp3Tone(folder / "song.mp3", 2.0, 2);
    testing::writeWavTone(folder / "tone.wav", 0.75, 22050);
    const auto decoded = decodeAudioFile(folder / "song.mp3");
    ASSERT_TRUE(decoded);

    for (const char* name : {"song.mp3", "tone.wav"}) {
        SCOPED_TRACE(name);
        const auto whole = decodeAudioFile(folder / name);
        ASSERT_TRUE(whole);
        auto stream = openAudioStream(folder / name);
        ASSERT_TRUE(stream);
        EXPECT_EQ(stream->channels(), whole->channels) << "stereo stays stereo";
        EXPECT_EQ(stream->sampleRate(), whole->sampleRate);
        ASSERT_TRUE(stream->durationSeconds());
        EXPECT_NEAR(*stream->durationSeconds(), whole->durationSeconds(), 0.002);

        // Piece by piece, the same samples as the whole decode; then again after a rewind.
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<std::int16_t> samples;
            // `read()` counts in frames but fills interleaved samples, so the buffer needs 4096
            // times the channel count: 8192 values for the stereo song.
            std::vector<std::int16_t> piece(4096 * static_cast<std::size_t>(stream->channels()));
            // Zero frames means the end. The last piece is usually short, so only `frames *
            // channels` samples are copied; the rest of the buffer still holds the piece before.
            while (const std::size_t frames = stream->read(piece.data(), 4096)) {
                samples.insert(samples.end(), piece.begin(), piece.begin() + static_cast<long>(frames) * stream->channels());
            }
            EXPECT_EQ(samples, whole->samples) << "pass " << pass;
            ASSERT_TRUE(stream->rewind());
        }
    }

    std::ofstream(folder / "junk.mp3") << "this is not an mp3 at all";
    for (const char* name : {"junk.mp3", "absent.mp3"}) {
        std::string error;
        EXPECT_FALSE(openAudioStream(folder / name, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

// Holds a half second and a two second sound and an engine whose clock is set to 0, so the times
// given to `update()` in the tests read as seconds since a sound started there.
class SilentEngineTest : public ::testing::Test {
protected:
    SilentEngineTest() {
        testing::writeMp3Tone(folder / "sounds/Short.mp3", 0.5);
        testing::writeMp3Tone(folder / "sounds/Long.mp3", 2.0);
        engine.update(0.0);
    }

    // Must stay declared before `engine`, whose initialiser reads the folder's path. Destruction
    // runs in reverse, so the engine is gone before the folder.
    TempFolder folder;
    DesktopAudioEngine engine{ContentLocator({folder.path()}), AudioOutputChoice::silent};
};

TEST_F(SilentEngineTest, KnowsDurationsAndCountsWhatPlayed) {
    EXPECT_TRUE(engine.isSilent());
    EXPECT_NEAR(engine.duration("sounds/Long.mp3").value_or(0.0), 2.0, 0.002);
    EXPECT_NE(engine.play("sounds/Short.mp3"), kNoSound);
    EXPECT_NE(engine.play("sounds/Long.mp3"), kNoSound);
    EXPECT_NE(engine.play("sounds/Short.mp3"), kNoSound);
    EXPECT_EQ(engine.startedSounds(),
              (std::vector<std::string>{"sounds/Short.mp3", "sounds/Long.mp3", "sounds/Short.mp3"}));
    // The clock has not moved since the plays, so all three are still active; two plays of one
    // file are two separate sounds.
    EXPECT_EQ(engine.activeCount(), 3u);
    // Decoded once per file, however often played.
    EXPECT_EQ(engine.cachedClipCount(), 2u);
}

TEST_F(SilentEngineTest, AStreamedSoundDecodesNothingUpFrontAndEndsOnTime) {
    int finished = 0;
    PlayOptions options;
    options.stream = true;
    options.onFinished = [&] { ++finished; };
    EXPECT_NEAR(engine.duration("sounds/Long.mp3").value_or(0.0), 2.0, 0.002);
    const SoundHandle sound = engine.play("sounds/Long.mp3", options);
    ASSERT_NE(sound, kNoSound);
    EXPECT_EQ(engine.cachedClipCount(), 0u) << "neither the length nor the start decoded the file";
    engine.update(1.9);
    EXPECT_TRUE(engine.isActive(sound));
    // The 50 ms beyond the nominal end leave room for the 2 ms tolerance on the decoded length.
    engine.update(2.05);
    EXPECT_FALSE(engine.isActive(sound));
    EXPECT_EQ(finished, 1);

    // Streaming must not postpone the failure: a missing file is refused by `play()` itself, not
    // at a later update.
    EXPECT_EQ(engine.play("sounds/Absent.mp3", options), kNoSound);
    EXPECT_FALSE(engine.duration("sounds/Absent.mp3"));
}

TEST_F(SilentEngineTest, ReportsTheEndOfASoundAtItsDurationAndNotBefore) {
    int finished = 0;
    PlayOptions options;
    options.onFinished = [&] { ++finished; };
    const SoundHandle sound = engine.play("sounds/Short.mp3", options);

    engine.update(0.45);
    EXPECT_TRUE(engine.isActive(sound));
    EXPECT_EQ(finished, 0);
    engine.update(0.51);
    EXPECT_FALSE(engine.isActive(sound));
    EXPECT_EQ(finished, 1);
    // A later update must not report the same end again, so the count stays at one.
    engine.update(2.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(SilentEngineTest, PausedTimeDoesNotCountAndLoopsNeverEnd) {
    int finished = 0;
    PlayOptions once;
    once.onFinished = [&] { ++finished; };
    const SoundHandle paused = engine.play("sounds/Short.mp3", once);
    PlayOptions looping;
    looping.loop = true;
    const SoundHandle loop = engine.play("sounds/Short.mp3", looping);

    engine.update(0.25);
    engine.pause(paused);
    EXPECT_TRUE(engine.isPaused(paused));
    // The sound played 0.25 s before the pause. Resumed with the clock at 10.0, it is due at
    // 10.25, which the updates at 10.2 and 10.3 bracket.
    engine.update(10.0);  // paused: still a quarter second to go
    EXPECT_TRUE(engine.isActive(paused));
    engine.resume(paused);
    engine.update(10.2);
    EXPECT_EQ(finished, 0);
    engine.update(10.3);
    EXPECT_EQ(finished, 1);
    // The looping sound was never paused: by 10.3 s it has passed its half second length some
    // twenty times without ending.
    EXPECT_TRUE(engine.isActive(loop));
}

TEST_F(SilentEngineTest, AStoppedSoundDoesNotReportItsEnd) {
    int finished = 0;
    PlayOptions options;
    options.onFinished = [&] { ++finished; };
    const SoundHandle sound = engine.play("sounds/Short.mp3", options);
    engine.stop(sound);
    // Well past the 0.5 s at which the sound would have ended by itself, so a callback left behind
    // by `stop()` would show here.
    engine.update(5.0);
    EXPECT_FALSE(engine.isActive(sound));
    EXPECT_EQ(finished, 0);
}

TEST_F(SilentEngineTest, AFinishedCallbackMayStartTheNextSound) {
    // The music player chains songs this way.
    SoundHandle next = kNoSound;
    PlayOptions options;
    // Runs inside `update()`, so the engine must allow `play()` to add a sound while it is still
    // handling the ones that ended.
    options.onFinished = [&] { next = engine.play("sounds/Long.mp3"); };
    engine.play("sounds/Short.mp3", options);
    engine.update(0.6);
    EXPECT_NE(next, kNoSound);
    EXPECT_TRUE(engine.isActive(next));
}

TEST_F(SilentEngineTest, AMissingOrBrokenFilePlaysNothingAndIsReportedOncePerName) {
    std::ofstream(folder / "sounds/Broken.mp3") << "not audio";
    ScopedPlatformLogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(engine.play("sounds/Nothing Here.mp3"), kNoSound);
        EXPECT_EQ(engine.play("sounds/Broken.mp3"), kNoSound);
        // This name leads out of the content folder and is refused like a missing file.
        EXPECT_EQ(engine.play("../escape.mp3"), kNoSound);
    }
    EXPECT_FALSE(engine.duration("sounds/Nothing Here.mp3"));
    // Nine failed plays of three names give three lines, and the failed `duration()` query above
    // adds none for a name already reported.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("Nothing Here"));
    EXPECT_TRUE(log.contains("Broken.mp3"));
    EXPECT_TRUE(engine.startedSounds().empty());
    EXPECT_EQ(engine.activeCount(), 0u);
}

TEST(DesktopAudioEngineTest, PlaysWithOrWithoutASoundDevice) {
    // Whatever this machine has (CI has no sound card), the engine opens
    // and plays, placed sounds included.
    TempFolder folder;
    testing::writeMp3Tone(folder / "sounds/Tone.mp3", 0.2, 2);
    DesktopAudioEngine engine(ContentLocator({folder.path()}));
    engine.setListenerPose(Matrix4(1.0f));
    // The tone is stereo, so this also covers placing a two channel file in the room.
    PlayOptions placed;
    placed.position = Vector3(1.0f, 0.0f, -2.0f);
    placed.volume = 0.5f;
    const SoundHandle sound = engine.play("sounds/Tone.mp3", placed);
    ASSERT_NE(sound, kNoSound) << engine.outputName();
    engine.setPosition(sound, Vector3(0.0f, 1.0f, -1.0f));
    EXPECT_TRUE(engine.isActive(sound));
    engine.stop(sound);
    EXPECT_FALSE(engine.isActive(sound));
}

}  // namespace
}  // namespace vantiro
