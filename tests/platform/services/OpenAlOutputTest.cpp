// The OpenAL path end to end, on any machine: OpenAL Soft is configured to
// mix into a wave file instead of a sound card, and the file must then hold
// the tone we played. A program of its own, because OpenAL reads its
// configuration once per process.
//
// The device mixes in real time, so this test waits (a bounded few seconds)
// for the sound to end; it measures nothing.
#include "ServicesTestSupport.h"
#include "platform/services/DesktopAudioEngine.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

namespace vantiro {
namespace {

using testing::TempFolder;

TEST(OpenAlOutputTest, PlaysThroughTheDeviceAndReportsTheEnd) {
    TempFolder folder;
    const auto mixed = folder / "mixed.wav";
    std::ofstream(folder / "alsoft.conf") << "[general]\ndrivers=wave\n[wave]\nfile=" << mixed.string() << "\n";
    ASSERT_EQ(::setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1), 0);
    testing::writeMp3Tone(folder / "sounds/Tone.mp3", 0.3);
    testing::writeMp3Tone(folder / "sounds/Stereo.mp3", 0.3, 2);
    // Longer than the buffers a stream queues at once: it must be refilled.
    testing::writeMp3Tone(folder / "sounds/Song.mp3", 1.2, 2);

    {
        DesktopAudioEngine engine(ContentLocator({folder.path()}));
        ASSERT_FALSE(engine.isSilent()) << engine.outputName();

        bool finished = false;
        PlayOptions options;
        options.onFinished = [&] { finished = true; };
        const SoundHandle tone = engine.play("sounds/Tone.mp3", options);
        ASSERT_NE(tone, kNoSound);
        // A stereo file placed in the room is folded to mono for the device.
        PlayOptions placed;
        placed.position = Vector3(0.0f, 0.0f, -1.0f);
        placed.loop = true;
        const SoundHandle looping = engine.play("sounds/Stereo.mp3", placed);
        ASSERT_NE(looping, kNoSound);

        bool songFinished = false;
        PlayOptions streamed;
        streamed.stream = true;
        streamed.onFinished = [&] { songFinished = true; };
        const SoundHandle song = engine.play("sounds/Song.mp3", streamed);
        ASSERT_NE(song, kNoSound);

        const auto start = std::chrono::steady_clock::now();
        double seconds = 0.0;
        while ((!finished || !songFinished) && seconds < 6.0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            engine.update(seconds);
        }
        EXPECT_TRUE(finished);
        EXPECT_TRUE(songFinished) << "the stream played to its end";
        EXPECT_GE(seconds, 1.15) << "the whole song, not the first buffers";
        EXPECT_FALSE(engine.isActive(song));
        EXPECT_FALSE(engine.isActive(tone));
        EXPECT_TRUE(engine.isActive(looping));
        engine.stop(looping);
    }

    SF_INFO info{};
    SNDFILE* file = sf_open(mixed.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    // Read as float: the device may write float or integer samples.
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    float loudest = 0.0f;
    for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
    EXPECT_GE(static_cast<double>(info.frames) / info.samplerate, 1.15);
    EXPECT_GT(loudest, 0.05f);  // the tone (a quarter of full scale) was heard, not silence
}

}  // namespace
}  // namespace vantiro
