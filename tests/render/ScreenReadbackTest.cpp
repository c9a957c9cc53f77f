// The screen's asynchronous read-back feeding the real recorder on a
// headless OpenGL ES 3 context: what the GPU drew ends up, upright and at
// 30 frames a second, in the MP4 file.
#include "Mp4Probe.h"

#include "render/HeadlessGLContext.h"
#include "render/RenderTarget.h"
#include "render/ScreenReadback.h"

#include "platform/services/FfmpegScreenRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>

namespace vantiro::testing {
namespace {

constexpr int kScreenWidth = 390;
constexpr int kScreenHeight = 844;

TEST(ScreenReadbackTest, DrawnFramesReachTheRecordingUprightWithNoneLostAtTheStop) {
    auto created = HeadlessGLContext::create();
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<HeadlessGLContext>>(created))
        << "no OpenGL ES 3 context: " << std::get<std::string>(created);
    auto context = std::move(std::get<std::unique_ptr<HeadlessGLContext>>(created));
    context->makeCurrent();

    const auto folder = std::filesystem::temp_directory_path() / ("vantiro-readback-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    FfmpegScreenRecorder::Options options;
    options.folder = folder;
    options.video = {kScreenWidth, kScreenHeight, 30};
    options.queueCapacity = 64;  // the file is under test here, not the queue
    FfmpegScreenRecorder recorder(options);
    const auto pump = [&recorder](double now, auto done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            recorder.update(now);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    };
    bool started = false;
    recorder.startRecording([&](std::optional<std::string> error) { started = !error; });
    ASSERT_TRUE(pump(0.0, [&] { return recorder.isRecording(); }));
    ASSERT_TRUE(started);

    // A screen, its top half red and its bottom half blue, shown for 19 frames at 60 Hz.
    RenderTarget screen(GL_RGBA8, false);
    ScreenReadback readback;
    const auto drawFrame = [&](double time) {
        recorder.update(time);
        ASSERT_TRUE(screen.bind(kScreenWidth, kScreenHeight));
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, kScreenHeight / 2, kScreenWidth, kScreenHeight / 2);  // GL's rows start at the bottom
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(0, 0, kScreenWidth, kScreenHeight / 2);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        readback.frameDrawn(screen.framebuffer(), kScreenWidth, kScreenHeight, time, recorder);
    };
    for (int frame = 0; frame < 19; ++frame) drawFrame(frame / 60.0);
    EXPECT_GT(readback.readsUnderWay(), 0u);  // the last frame's read was only just started

    // Stopped now: the next drawn frame hands the reads still under way over.
    std::optional<std::pair<bool, std::optional<std::string>>> stopped;
    recorder.stopRecording([&](bool preview, std::optional<std::string> error) { stopped = std::make_pair(preview, error); });
    drawFrame(19 / 60.0);
    EXPECT_EQ(readback.readsUnderWay(), 0u);
    ASSERT_TRUE(pump(20 / 60.0, [&] { return stopped.has_value(); }));
    EXPECT_EQ(*stopped, std::make_pair(true, std::optional<std::string>()));
    readback.release();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    ASSERT_TRUE(recorder.lastRecording());
    std::string error;
    const auto facts = probeMp4(*recorder.lastRecording(), 5, &error);
    ASSERT_TRUE(facts) << error;
    EXPECT_EQ(facts->codec, "h264");
    EXPECT_EQ(facts->width, kScreenWidth);
    EXPECT_EQ(facts->height, kScreenHeight);
    EXPECT_EQ(facts->frames, 10);  // frames 0, 2, ..., 18: the last one too
    EXPECT_EQ(recorder.droppedFrames(), 0u);
    ASSERT_FALSE(facts->frame.empty());
    const std::uint8_t* top = facts->frame.pixel(kScreenWidth / 2, kScreenHeight / 4);
    const std::uint8_t* bottom = facts->frame.pixel(kScreenWidth / 2, 3 * kScreenHeight / 4);
    EXPECT_GT(top[0], 200);
    EXPECT_LT(top[2], 60);
    EXPECT_LT(bottom[0], 60);
    EXPECT_GT(bottom[2], 200);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vantiro::testing
