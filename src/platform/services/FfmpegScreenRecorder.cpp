// Map: file names and the no-replace rename; start and stop (main thread);
// update, where the worker's outcomes become handler calls; frames in
// (pacing, the queue, drops); the worker (open, encode, finish, rename);
// the preview's open and show.
#include "platform/services/FfmpegScreenRecorder.h"

#include "platform/foundation/PlatformLog.h"
#include "platform/services/DesktopOpener.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

namespace vantiro {
namespace {

constexpr int kMaxSameSecond = 100;
// The read-back hands a frame over within three frames; a stop waits no
// longer than this for the frames it took (a window that stopped drawing).
constexpr int kStopWaitFrames = 4;
constexpr int kEncoderNice = 5;

// Renames unless `target` exists: true on success; errno EEXIST when taken.
bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& target) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the no-replace rename: a hard link refuses to replace too.
    if (::link(from.c_str(), target.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

// The final name, or a message (errno's) when no name could be taken.
std::optional<std::filesystem::path> publish(const std::filesystem::path& temporary, const std::tm& startTime,
                                             std::string* error) {
    const std::string stem = recordingFileStem(startTime);
    for (int k = 1; k <= kMaxSameSecond; ++k) {
        const auto target =
            temporary.parent_path() / (stem + (k > 1 ? " " + std::to_string(k) : std::string()) + ".mp4");
        if (renameWithoutReplacing(temporary, target)) return target;
        if (errno != EEXIST) {
            *error = "cannot name the recording " + target.filename().string() + ": " + std::strerror(errno);
            return std::nullopt;
        }
    }
    *error = "too many recordings started within one second";
    return std::nullopt;
}

}  // namespace

std::string recordingFileStem(const std::tm& localTime) {
    char text[64];
    std::snprintf(text, sizeof text, "Vantiro Recording %04d-%02d-%02d at %02d.%02d.%02d", localTime.tm_year + 1900,
                  localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
    return text;
}

FfmpegScreenRecorder::FfmpegScreenRecorder(Options options)
    : options_(std::move(options)), pacer_(options_.video.framesPerSecond) {
    if (!options_.wallClock) options_.wallClock = [] { return std::chrono::system_clock::now(); };
    if (!options_.opener) options_.opener = openWithDesktop;
    if (options_.queueCapacity == 0) options_.queueCapacity = 1;
}

FfmpegScreenRecorder::~FfmpegScreenRecorder() {
    // A recording still under way is finished and named, so quitting keeps it.
    {
        std::lock_guard lock(mutex_);
        finishWanted_ = true;
    }
    wake_.notify_all();
    joinWorker();
}

void FfmpegScreenRecorder::joinWorker() {
    if (worker_.joinable()) worker_.join();
}

void FfmpegScreenRecorder::startRecording(RecordingStartHandler handler) {
    if (state_ != State::idle) {
        answerLater([handler = std::move(handler)] {
            if (handler) handler(std::string("a recording is already under way"));
        });
        return;
    }
    joinWorker();  // the last recording's worker has reported; it may still be returning
    state_ = State::starting;
    startHandler_ = std::move(handler);
    pacer_.restart();
    lastIndex_ = -1;
    framesTaken_ = framesArrived_ = 0;
    stopWaits_ = 0;
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
        accepting_ = false;
        finishWanted_ = false;
        opened_.reset();
        finished_.reset();
        dropped_ = 0;
        encoded_ = 0;
    }
    const std::time_t now = std::chrono::system_clock::to_time_t(options_.wallClock());
    std::tm local{};
    ::localtime_r(&now, &local);
    // Hidden, and unique within this process; the file is made when the worker opens it.
    static std::atomic<unsigned> counter{0};
    const auto temporary = options_.folder / (".Vantiro Recording " + std::to_string(::getpid()) + "-" +
                                              std::to_string(counter++) + ".mp4.part");
    worker_ = std::thread([this, temporary, local] { work(temporary, local); });
}

void FfmpegScreenRecorder::stopRecording(RecordingStopHandler handler) {
    if (state_ != State::recording) {
        answerLater([handler = std::move(handler)] {
            if (handler) handler(false, std::string("not recording"));
        });
        return;
    }
    // The worker is told at an update once the frames taken so far have
    // been handed over: the read-back runs a frame or two behind.
    state_ = State::stopRequested;
    stopHandler_ = std::move(handler);
}

void FfmpegScreenRecorder::update(double) {
    // Only the answers waiting now: one that starts or stops again is answered next frame.
    auto answers = std::move(answers_);
    answers_.clear();
    for (auto& answer : answers) answer();

    if (state_ == State::starting) {
        std::optional<Outcome> opened;
        {
            std::lock_guard lock(mutex_);
            opened = opened_;
        }
        if (opened) {
            if (opened->error) {
                platformLog("FfmpegScreenRecorder::startRecording()", *opened->error);
                state_ = State::idle;
                joinWorker();
            } else {
                state_ = State::recording;
            }
            auto handler = std::move(startHandler_);
            startHandler_ = nullptr;
            if (handler) handler(opened->error);
        }
    } else if (state_ == State::stopRequested) {
        if (framesArrived_ < framesTaken_ && ++stopWaits_ <= kStopWaitFrames) return;
        {
            std::lock_guard lock(mutex_);
            accepting_ = false;
            finishWanted_ = true;
        }
        wake_.notify_all();
        state_ = State::stopping;
    } else if (state_ == State::stopping) {
        std::optional<Outcome> finished;
        std::size_t dropped = 0, encoded = 0;
        {
            std::lock_guard lock(mutex_);
            finished = finished_;
            dropped = dropped_;
            encoded = encoded_;
        }
        if (finished) {
            joinWorker();
            state_ = State::idle;
            const std::string where = finished->file ? finished->file->string() : std::string("no file");
            platformLog("FfmpegScreenRecorder::stopRecording()",
                        std::to_string(encoded) + " frames recorded to " + where + ", " + std::to_string(dropped) +
                            " dropped" + (finished->error ? ": " + *finished->error : std::string()));
            if (!finished->error) lastRecording_ = finished->file;
            auto handler = std::move(stopHandler_);
            stopHandler_ = nullptr;
            if (handler) handler(!finished->error, finished->error);
        }
    }
}

bool FfmpegScreenRecorder::takesFrameAt(double time) {
    if (state_ != State::recording || !pacer_.take(time)) return false;
    ++framesTaken_;
    return true;
}

void FfmpegScreenRecorder::pushFrame(const std::uint8_t* rgba, int width, int height, bool rowsBottomUp, double time) {
    ++framesArrived_;
    if (!rgba || width <= 0 || height <= 0) return;
    // The frame's place in the video by its time; never before the last one.
    const std::int64_t index = std::max(pacer_.slotOf(time), lastIndex_ + 1);
    std::vector<std::uint8_t> buffer;
    {
        std::lock_guard lock(mutex_);
        if (!accepting_) return;
        if (queue_.size() >= options_.queueCapacity) {
            ++dropped_;
            return;
        }
        if (!spare_.empty()) {
            buffer = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    lastIndex_ = index;
    // The copy runs outside the lock so the worker never waits on it.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    buffer.resize(bytes);
    std::memcpy(buffer.data(), rgba, bytes);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Frame{std::move(buffer), width, height, rowsBottomUp, index});
    }
    wake_.notify_one();
}

std::size_t FfmpegScreenRecorder::waitingFrames() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

std::size_t FfmpegScreenRecorder::droppedFrames() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

std::size_t FfmpegScreenRecorder::encodedFrames() const {
    std::lock_guard lock(mutex_);
    return encoded_;
}

void FfmpegScreenRecorder::work(std::filesystem::path temporary, std::tm startTime) {
    // The encoder yields to the window: on a busy machine the main thread's
    // frame comes first. Linux keeps nice values per thread, and the
    // encoder's own threads, made below, inherit this one's.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kEncoderNice);
    std::unique_ptr<Mp4Encoder> encoder;
    std::optional<std::string> error;
    std::error_code folderError;
    std::filesystem::create_directories(options_.folder, folderError);
    if (folderError || !std::filesystem::is_directory(options_.folder)) {
        error = "cannot use the videos folder " + options_.folder.string() + ": " +
                (folderError ? folderError.message() : std::string("not a folder"));
    } else {
        error = Mp4Encoder::open(temporary, options_.video, encoder);
    }
    {
        std::lock_guard lock(mutex_);
        opened_ = Outcome{error, std::nullopt};
        accepting_ = !error;
    }
    if (error) return;

    // Encode until told to finish and nothing waits. After an encoding
    // error the rest is dropped; the file keeps what came before.
    std::optional<std::string> encodeError;
    for (;;) {
        Frame frame;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return !queue_.empty() || finishWanted_; });
            if (queue_.empty()) break;
            frame = std::move(queue_.front());
            queue_.pop_front();
        }
        if (options_.beforeEncode) options_.beforeEncode();
        bool encodedOne = false;
        if (!encodeError) {
            encodeError = encoder->encode(frame.pixels.data(), frame.width, frame.height, frame.rowsBottomUp, frame.index);
            encodedOne = !encodeError;
        }
        std::lock_guard lock(mutex_);
        if (encodedOne) ++encoded_;
        spare_.push_back(std::move(frame.pixels));
    }

    Outcome outcome;
    outcome.error = encodeError;
    if (auto finishError = encoder->finish(); finishError && !outcome.error) outcome.error = finishError;
    encoder.reset();
    bool empty = false;
    {
        std::lock_guard lock(mutex_);
        empty = encoded_ == 0;
    }
    if (empty) {
        // A file without a frame plays nothing: none is kept.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        outcome.error = outcome.error.value_or("no frame was recorded");
        std::lock_guard lock(mutex_);
        finished_ = std::move(outcome);
        return;
    }
    // Even a broken file is named as a recording, so nothing written is lost.
    std::string publishError;
    outcome.file = publish(temporary, startTime, &publishError);
    if (!outcome.file) {
        outcome.file = temporary;
        outcome.error = (outcome.error ? *outcome.error + "; " : std::string()) + publishError +
                        " (kept as " + temporary.string() + ")";
    } else if (outcome.error) {
        outcome.error = *outcome.error + " (what was written is kept as " + outcome.file->string() + ")";
    }
    std::lock_guard lock(mutex_);
    finished_ = std::move(outcome);
}

std::optional<std::string> FfmpegScreenRecorder::lastRecordingName() const {
    if (isRecording() || !lastRecording_) return std::nullopt;
    return lastRecording_->filename().string();
}

void FfmpegScreenRecorder::openLastRecording() {
    if (!lastRecording_) return;
    if (auto error = options_.opener(*lastRecording_)) platformLog("FfmpegScreenRecorder::openLastRecording()", *error);
}

void FfmpegScreenRecorder::showLastRecordingInFolder() {
    if (!lastRecording_) return;
    if (auto error = options_.opener(lastRecording_->parent_path())) {
        platformLog("FfmpegScreenRecorder::showLastRecordingInFolder()", *error);
    }
}

}  // namespace vantiro
