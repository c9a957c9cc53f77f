/*
 * Plays real, freshly made sound files through the desktop audio engine with its output set to
 * silent, so no audio device is needed. The interface sound player and the system sound player
 * both start their sounds in one engine, and the tests read the outcome there: which files were
 * started, and which handles are still active. The fixture builds a new folder, engine and player
 * for each test, so no handle or reported miss carries over.
 */
#include "ServicesTestSupport.h"
#include "platform/foundation/PlatformLog.h"
#include "platform/services/DesktopAudioEngine.h"
#include "platform/services/DesktopSoundPlayer.h"
#include "platform/services/DesktopSystemSoundPlayer.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

using testing::TempFolder;

class SoundPlayerTest : public ::testing::Test {
protected:
    SoundPlayerTest() {
        // Undo exists as mp3 and wav while Soft Tap is mp3 only, which lets a test tell whether
        // the extension is respected.
        testing::writeMp3Tone(folder / "sounds/UISound - Soft Tap.mp3", 0.3);
        testing::writeMp3Tone(folder / "sounds/UISound - Undo.mp3", 0.4);
        testing::writeWavTone(folder / "sounds/UISound - Undo.wav", 0.2);
        testing::writeMp3Tone(folder / "sounds/SystemSound - Camera Shutter.mp3", 0.25);
        engine.update(0.0);
    }

    // The order matters: the engine takes the folder's path and the player takes the engine, so
    // each must be built after what it uses. Destruction runs the other way, and the folder is
    // removed last.
    TempFolder folder;
    DesktopAudioEngine engine{ContentLocator({folder.path()}), AudioOutputChoice::silent};
    DesktopSoundPlayer player{engine};
};

TEST_F(SoundPlayerTest, FindsTheFileByBaseNameAndExtension) {
    EXPECT_EQ(interfaceSoundName("UISound - Soft Tap", "mp3"), "sounds/UISound - Soft Tap.mp3");
    EXPECT_TRUE(player.play("UISound - Undo", "wav"));
    EXPECT_TRUE(player.play("UISound - Undo", "mp3"));
    EXPECT_EQ(engine.startedSounds(), (std::vector<std::string>{"sounds/UISound - Undo.wav", "sounds/UISound - Undo.mp3"}));
    // The extension is part of the lookup, not a hint.
    EXPECT_FALSE(player.play("UISound - Soft Tap", "wav"));
    // The base name has to match in full; a mere beginning of an existing name finds nothing.
    EXPECT_FALSE(player.play("UISound - Soft", "mp3"));
}

TEST_F(SoundPlayerTest, ASecondSoundReplacesTheFirst) {
    ASSERT_TRUE(player.play("UISound - Soft Tap", "mp3"));
    // Kept before the second play, since currentHandle then moves on to the new sound.
    const SoundHandle first = player.currentHandle();
    ASSERT_TRUE(player.play("UISound - Undo", "mp3"));
    EXPECT_FALSE(engine.isActive(first));
    EXPECT_TRUE(engine.isActive(player.currentHandle()));
    EXPECT_EQ(player.currentSound(), "UISound - Undo");
    // Replacing stops the old sound instead of letting both run.
    EXPECT_EQ(engine.activeCount(), 1u);
}

TEST_F(SoundPlayerTest, AMissingFileChangesNothingAndIsReportedOnce) {
    ASSERT_TRUE(player.play("UISound - Soft Tap", "mp3"));
    const SoundHandle playing = player.currentHandle();
    ScopedPlatformLogCapture log;
    EXPECT_FALSE(player.play("UISound - Clone", "mp3"));
    EXPECT_FALSE(player.play("UISound - Clone", "mp3"));
    // A failed lookup must come before the running sound is stopped; otherwise a missing file
    // would silence it.
    EXPECT_TRUE(engine.isActive(playing));
    EXPECT_EQ(player.currentHandle(), playing);
    EXPECT_EQ(player.currentSound(), "UISound - Soft Tap");
    // Two failed calls but one line: a name is reported on its first miss only.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("UISound - Clone"));
}

TEST_F(SoundPlayerTest, ShutterPlaysBesideTheInterfaceSound) {
    // Shares the engine with `player` but not its single slot, so the shutter does not cut off the
    // tap.
    DesktopSystemSoundPlayer systemSounds(engine);
    ASSERT_TRUE(player.play("UISound - Soft Tap", "mp3"));
    EXPECT_TRUE(systemSounds.playSystemSound(kCameraShutterSystemSound));
    EXPECT_TRUE(engine.isActive(player.currentHandle()));
    EXPECT_EQ(engine.startedSounds().back(), "sounds/SystemSound - Camera Shutter.mp3");

    ScopedPlatformLogCapture log;
    // An id with no sound behind it is refused, and like a missing file it is logged once however
    // often it is asked for.
    EXPECT_FALSE(systemSounds.playSystemSound(1000));
    EXPECT_FALSE(systemSounds.playSystemSound(1000));
    EXPECT_EQ(log.lines().size(), 1u);
    // Only the tap and the shutter were started; the refused ids left no trace in the engine.
    EXPECT_EQ(engine.startedSounds().size(), 2u);
}

}  // namespace
}  // namespace vantiro
