// The desktop's screen recorder: frames handed over by the renderer's
// read-back are encoded into an MP4 file (Mp4Encoder) on a worker thread.
//
// A start opens the file on the worker, under a hidden temporary name in the
// videos folder; the start handler hears whether that worked. While
// recording, frames are kept at 30 a second by their time (FramePacer) and
// queued for the worker; when the worker falls behind and 8 frames wait, a
// new frame is dropped and counted. A stop lets the worker encode what
// waits, finish the file and rename it "Vantiro Recording <date> at
// <time>.mp4" (the start's local time, " 2", " 3", ... when taken); the stop
// handler then hears of a preview (the file, opened or shown in its folder
// through the desktop) or of an error, in which case what was written is
// kept. Handlers run on the main thread, in update().
#pragma once

#include "platform/services/FramePacer.h"
#include "platform/services/Mp4Encoder.h"
#include "platform/services/ScreenFrameSink.h"
#include "platform/services/ScreenRecorder.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vantiro {

class FfmpegScreenRecorder final : public ScreenRecorder, public ScreenFrameSink {
public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;
    // Opens a file or folder for the user; a message when it cannot.
    using Opener = std::function<std::optional<std::string>(const std::filesystem::path&)>;

    struct Options {
        std::filesystem::path folder;  // the videos folder, made when missing
        Mp4Encoder::Settings video;    // 780 x 1688 at 30 frames a second
        std::size_t queueCapacity = 8;
        WallClock wallClock;  // names files; the system clock when empty
        Opener opener;        // openWithDesktop when empty
        // Runs on the worker before each frame is encoded (tests hold the worker here).
        std::function<void()> beforeEncode;
    };

    explicit FfmpegScreenRecorder(Options options);
    ~FfmpegScreenRecorder() override;
    FfmpegScreenRecorder(const FfmpegScreenRecorder&) = delete;
    FfmpegScreenRecorder& operator=(const FfmpegScreenRecorder&) = delete;

    bool isAvailable() const override { return true; }
    // From a successful start until the stop is answered.
    bool isRecording() const override { return state_ != State::idle && state_ != State::starting; }
    void startRecording(RecordingStartHandler handler) override;
    void stopRecording(RecordingStopHandler handler) override;
    void update(double now) override;
    std::optional<std::string> lastRecordingName() const override;
    void openLastRecording() override;
    void showLastRecordingInFolder() override;

    bool takesFrameAt(double time) override;
    bool isTakingFrames() const override { return state_ == State::recording; }
    void pushFrame(const std::uint8_t* rgba, int width, int height, bool rowsBottomUp, double time) override;

    // Frames dropped by the recording under way or the last one.
    std::size_t droppedFrames() const;
    // Frames handed over and not yet encoded (a caller faster than real time
    // can wait on this instead of having its frames dropped).
    std::size_t waitingFrames() const;
    // Frames encoded into the last finished recording.
    std::size_t encodedFrames() const;
    const std::optional<std::filesystem::path>& lastRecording() const { return lastRecording_; }

private:
    enum class State { idle, starting, recording, stopRequested, stopping };
    struct Frame {
        std::vector<std::uint8_t> pixels;
        int width = 0, height = 0;
        bool rowsBottomUp = false;
        std::int64_t index = 0;
    };
    // What the worker reports back; read and cleared on the main thread.
    struct Outcome {
        std::optional<std::string> error;
        std::optional<std::filesystem::path> file;
    };

    void work(std::filesystem::path temporary, std::tm startTime);
    void answerLater(std::function<void()> answer) { answers_.push_back(std::move(answer)); }
    void joinWorker();

    Options options_;
    State state_ = State::idle;
    FramePacer pacer_;
    RecordingStartHandler startHandler_;
    RecordingStopHandler stopHandler_;
    std::vector<std::function<void()>> answers_;  // immediate refusals, run at the next update
    std::optional<std::filesystem::path> lastRecording_;
    std::int64_t lastIndex_ = -1;
    // Frames taken and frames handed over (or dropped): a stop waits for the
    // read-back to hand over what it took, for a few frames at most.
    std::size_t framesTaken_ = 0;
    std::size_t framesArrived_ = 0;
    int stopWaits_ = 0;
    std::thread worker_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Frame> queue_;
    std::vector<std::vector<std::uint8_t>> spare_;  // buffers of encoded frames, reused
    bool accepting_ = false;
    bool finishWanted_ = false;
    std::optional<Outcome> opened_;
    std::optional<Outcome> finished_;
    std::size_t dropped_ = 0;
    std::size_t encoded_ = 0;
};

// "Vantiro Recording YYYY-MM-DD at HH.MM.SS" for a broken-down local time.
std::string recordingFileStem(const std::tm& localTime);

}  // namespace vantiro
