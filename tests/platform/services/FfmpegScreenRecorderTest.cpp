// The desktop's screen recorder end to end: synthetic frames in, an MP4 file
// out, read back through libavformat and decoded.
#include "Mp4Probe.h"
#include "ServicesTestSupport.h"

#include "platform/services/FfmpegScreenRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

namespace vantiro::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 360;
constexpr int kHeight = 640;
constexpr int kBarWidth = 40;

// 14 December 2026, 10:20:30 local time.
std::chrono::system_clock::time_point fixedMoment() {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 14;
    local.tm_hour = 10;
    local.tm_min = 20;
    local.tm_sec = 30;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// Blue, with the top quarter white and a green bar moving right by 6 pixels
// a frame; rows stored bottom-up, as OpenGL reads them back.
std::vector<std::uint8_t> barFrame(int frame) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        const int row = kHeight - 1 - y;  // memory row of picture row y
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(row) * kWidth + x) * 4];
            const bool top = y < kHeight / 4;
            const bool bar = x >= 6 * frame && x < 6 * frame + kBarWidth;
            p[0] = top ? 255 : 0;
            p[1] = top || bar ? 255 : 0;
            p[2] = top ? 255 : (bar ? 0 : 255);
            p[3] = 255;
        }
    }
    return rgba;
}

struct Answers {
    std::optional<std::optional<std::string>> start;
    std::optional<std::pair<bool, std::optional<std::string>>> stop;
};

// update() until `done`, as frames would; the worker answers in its own time.
template <typename Done>
bool pumpUntil(FfmpegScreenRecorder& recorder, Done done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
        recorder.update(0.0);
        std::this_thread::sleep_for(5ms);
    }
    return done();
}

class FfmpegScreenRecorderTest : public ::testing::Test {
protected:
    FfmpegScreenRecorder::Options options() {
        FfmpegScreenRecorder::Options made;
        made.folder = temp / "videos";
        made.video = {kWidth, kHeight, 30};
        made.wallClock = fixedMoment;
        made.opener = [this](const std::filesystem::path& path) -> std::optional<std::string> {
            opened.push_back(path);
            return std::nullopt;
        };
        return made;
    }
    void start(FfmpegScreenRecorder& recorder, Answers& answers) {
        recorder.startRecording([&answers](std::optional<std::string> error) { answers.start = error; });
        ASSERT_TRUE(pumpUntil(recorder, [&] { return answers.start.has_value(); }));
    }
    void stop(FfmpegScreenRecorder& recorder, Answers& answers) {
        recorder.stopRecording([&answers](bool preview, std::optional<std::string> error) {
            answers.stop = std::make_pair(preview, error);
        });
        ASSERT_TRUE(pumpUntil(recorder, [&] { return answers.stop.has_value(); }));
    }
    std::vector<std::string> filesIn(const std::filesystem::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder temp;
    std::vector<std::filesystem::path> opened;
};

TEST_F(FfmpegScreenRecorderTest, DisplayedFramesAt60HzBecomeA30FpsH264FileUnderItsFinalName) {
    FfmpegScreenRecorder::Options made = options();
    made.queueCapacity = 100;  // this test is about the file; drops have their own
    FfmpegScreenRecorder recorder(made);
    Answers answers;
    start(recorder, answers);
    ASSERT_EQ(*answers.start, std::nullopt);
    EXPECT_TRUE(recorder.isRecording());
    EXPECT_EQ(recorder.lastRecordingName(), std::nullopt);

    // 90 displayed frames at 60 Hz from t = 10 s: every other one is taken.
    int taken = 0;
    for (int k = 0; k < 90; ++k) {
        const double time = 10.0 + k / 60.0;
        if (!recorder.takesFrameAt(time)) continue;
        const auto pixels = barFrame(taken++);
        recorder.pushFrame(pixels.data(), kWidth, kHeight, true, time);
    }
    ASSERT_EQ(taken, 45);
    stop(recorder, answers);
    EXPECT_EQ(*answers.stop, std::make_pair(true, std::optional<std::string>()));
    EXPECT_FALSE(recorder.isRecording());

    const std::string name = "Vantiro Recording 2026-12-14 at 10.20.30.mp4";
    EXPECT_EQ(recorder.lastRecordingName(), name);
    EXPECT_EQ(filesIn(made.folder), std::vector<std::string>{name});  // the temporary file is gone
    EXPECT_EQ(recorder.droppedFrames(), 0u);
    std::string error;
    const auto facts = probeMp4(made.folder / name, -1, &error);
    ASSERT_TRUE(facts) << error;
    EXPECT_EQ(facts->codec, "h264");
    EXPECT_EQ(facts->width, kWidth);
    EXPECT_EQ(facts->height, kHeight);
    EXPECT_EQ(facts->frames, 45);
    EXPECT_NEAR(facts->seconds, 1.5, 2.0 / 30.0);

    // The last frame, upright: white on top, the bar where frame 44 put it.
    ASSERT_FALSE(facts->frame.empty());
    const auto near = [&](int x, int y, int r, int g, int b) {
        const std::uint8_t* p = facts->frame.pixel(x, y);
        return std::abs(p[0] - r) < 40 && std::abs(p[1] - g) < 40 && std::abs(p[2] - b) < 40;
    };
    EXPECT_TRUE(near(100, 40, 255, 255, 255));
    EXPECT_TRUE(near(6 * 44 + kBarWidth / 2, 400, 0, 255, 0));
    EXPECT_TRUE(near(100, 400, 0, 0, 255));

    // The preview reaches the file and its folder through the desktop.
    recorder.openLastRecording();
    recorder.showLastRecordingInFolder();
    EXPECT_EQ(opened, (std::vector<std::filesystem::path>{made.folder / name, made.folder}));

    // A second recording in the same second takes the next free name.
    Answers again;
    start(recorder, again);
    ASSERT_EQ(*again.start, std::nullopt);
    ASSERT_TRUE(recorder.takesFrameAt(20.0));
    const auto pixels = barFrame(0);
    recorder.pushFrame(pixels.data(), kWidth, kHeight, true, 20.0);
    stop(recorder, again);
    EXPECT_EQ(recorder.lastRecordingName(), "Vantiro Recording 2026-12-14 at 10.20.30 2.mp4");
}

TEST_F(FfmpegScreenRecorderTest, FramesBeyondTheQueueAreDroppedAndCounted) {
    // The worker holds its first frame until released, so the queue fills.
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false, released = false;
    FfmpegScreenRecorder::Options made = options();
    made.beforeEncode = [&] {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
    };
    FfmpegScreenRecorder recorder(made);
    Answers answers;
    start(recorder, answers);
    ASSERT_EQ(*answers.start, std::nullopt);

    const auto pixels = barFrame(0);
    const auto feed = [&](int frame) {
        const double time = frame / 30.0;
        ASSERT_TRUE(recorder.takesFrameAt(time));
        recorder.pushFrame(pixels.data(), kWidth, kHeight, true, time);
    };
    feed(0);
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, 10s, [&] { return entered; }));
    }
    for (int frame = 1; frame <= 12; ++frame) feed(frame);  // 8 wait, 4 are dropped
    EXPECT_EQ(recorder.droppedFrames(), 4u);
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    stop(recorder, answers);
    EXPECT_EQ(*answers.stop, std::make_pair(true, std::optional<std::string>()));
    EXPECT_EQ(recorder.droppedFrames(), 4u);
    EXPECT_EQ(recorder.encodedFrames(), 9u);
    std::string error;
    const auto facts = probeMp4(*recorder.lastRecording(), 0, &error);
    ASSERT_TRUE(facts) << error;
    EXPECT_EQ(facts->frames, 9);
}

TEST_F(FfmpegScreenRecorderTest, AStartThatCannotWriteFailsAndLeavesNothing) {
    // A folder that cannot be made, as a file stands in the way (root ignores permissions).
    std::ofstream(temp / "in-the-way") << "x";
    struct Case {
        const char* what;
        std::filesystem::path folder;
    };
    for (const Case& c : {Case{"a file is the folder", temp / "in-the-way"},
                          Case{"a file is on the folder's way", temp / "in-the-way" / "videos"}}) {
        SCOPED_TRACE(c.what);
        FfmpegScreenRecorder::Options made = options();
        made.folder = c.folder;
        FfmpegScreenRecorder recorder(made);
        Answers answers;
        start(recorder, answers);
        ASSERT_TRUE(answers.start->has_value());
        EXPECT_NE(answers.start->value().find("videos folder"), std::string::npos) << answers.start->value();
        EXPECT_FALSE(recorder.isRecording());
        EXPECT_FALSE(recorder.takesFrameAt(0.0));
        EXPECT_EQ(filesIn(temp.path()), std::vector<std::string>{"in-the-way"});

        // Nothing to stop, so the stop says so and offers no preview.
        stop(recorder, answers);
        EXPECT_EQ(*answers.stop, std::make_pair(false, std::optional<std::string>("not recording")));
        EXPECT_EQ(recorder.lastRecordingName(), std::nullopt);
    }
}

TEST_F(FfmpegScreenRecorderTest, AStopBeforeAnyFrameKeepsNoFileAndOffersNoPreview) {
    FfmpegScreenRecorder::Options made = options();
    FfmpegScreenRecorder recorder(made);
    Answers answers;
    start(recorder, answers);
    ASSERT_EQ(*answers.start, std::nullopt);
    stop(recorder, answers);
    EXPECT_EQ(*answers.stop, std::make_pair(false, std::optional<std::string>("no frame was recorded")));
    EXPECT_EQ(filesIn(made.folder), std::vector<std::string>{});
    EXPECT_EQ(recorder.lastRecordingName(), std::nullopt);
}

}  // namespace
}  // namespace vantiro::testing
