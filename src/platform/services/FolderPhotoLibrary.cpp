// Map: file naming; the no-overwrite publish step (link, else rename that
// refuses to replace); write (encode, folder, temporary file, publish);
// saveImage; listing.
#include "platform/services/FolderPhotoLibrary.h"

#include "platform/foundation/PlatformLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace vantiro {
namespace {

// Saves images as PNG files in one folder, on the caller's thread or on a background queue. An
// image is encoded, written and synced under a hidden temporary name, then published under a name
// built from the clock, so a final name never shows a half-written picture. Both ways of saving
// run the same write step on a shared, constant destination, which keeps queued work independent
// of the library object. Listing relies on the same name pattern that saving produces.
constexpr int kMaxSameMillisecond = 1000;

std::string errnoText(int error) { return std::strerror(error); }

// Publishes `temporary` under `target` unless `target` exists: true on
// success; false with errno EEXIST when taken, or another errno on failure.
bool publishWithoutReplacing(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    if (::link(temporary.c_str(), target.c_str()) == 0) return true;
    const int linkError = errno;
    if (linkError == EEXIST) return false;
    // Some file systems have no hard links; the no-replace rename does the same.
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
    // When the rename is unsupported too, the link's error is reported, as it tells more than "not
    // implemented".
    if (errno == EINVAL || errno == ENOSYS) errno = linkError;
    return false;
}

// A write may take only part of the bytes, so each round resumes after what was accepted; a call
// interrupted by a signal is repeated.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t result = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (result < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    return true;
}

}  // namespace

std::string photoFileStem(const std::tm& localTime, int milliseconds) {
    char text[64];
    // tm counts years from 1900 and months from 0: 126 and 11 print as 2026-12. The clamp keeps
    // the milliseconds at three digits, which sorting by name depends on.
    std::snprintf(text, sizeof text, "Vantiro %04d-%02d-%02d %02d-%02d-%02d.%03d", localTime.tm_year + 1900,
                  localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min, localTime.tm_sec,
                  std::clamp(milliseconds, 0, 999));
    return text;
}

FolderPhotoLibrary::FolderPhotoLibrary(std::filesystem::path folder, WallClock wallClock) : folder_(std::move(folder)) {
    if (!wallClock) wallClock = [] { return std::chrono::system_clock::now(); };
    // Copies folder_, since the parameter was already moved from in the initializer list.
    destination_ = std::make_shared<const Destination>(Destination{folder_, std::move(wallClock)});
}

// Uses only its own fields and an atomic counter. `error` must not be null and is set only on
// failure.
std::optional<std::filesystem::path> FolderPhotoLibrary::Destination::write(const Image& image, std::string* error) const {
    std::string encodeError;
    // Encoding comes first, so a picture that cannot be encoded leaves no folder or file behind.
    const auto png = encodePng(image, &encodeError);
    if (!png) {
        *error = "cannot encode the photo: " + encodeError;
        return std::nullopt;
    }
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    if (folderError || !std::filesystem::is_directory(folder)) {
        *error = "cannot use the pictures folder " + folder.string() + ": " +
                 (folderError ? folderError.message() : std::string("not a folder"));
        return std::nullopt;
    }

    // The temporary name is unique within this process; O_EXCL guards against others.
    static std::atomic<unsigned> temporaryCounter{0};
    // It lies in the target folder because neither a link nor a rename can cross file systems.
    const auto temporary = folder / (".Vantiro-" + std::to_string(::getpid()) + "-" +
                                      std::to_string(temporaryCounter++) + ".png.tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = "cannot write into " + folder.string() + ": " + errnoText(errno);
        return std::nullopt;
    }
    const bool written = writeAll(fd, *png) && ::fsync(fd) == 0;
    // Saved at once, since close and unlink may change errno.
    const int writeError = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temporary.c_str());
        *error = "cannot write the photo: " + errnoText(writeError);
        return std::nullopt;
    }

    const auto now = wallClock();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    ::localtime_r(&seconds, &local);
    // The remainder is negative for a clock before 1970: -1 becomes 999.
    const std::string stem = photoFileStem(local, static_cast<int>(millis < 0 ? millis + 1000 : millis));

    // Attempt 0 tries the plain name, later ones "_001" to "_999", all publishing the same
    // temporary file. "." sorts before "_", so the plain name stays first.
    for (int attempt = 0; attempt < kMaxSameMillisecond; ++attempt) {
        char suffix[8] = "";
        if (attempt > 0) std::snprintf(suffix, sizeof suffix, "_%03d", attempt);
        const auto target = folder / (stem + suffix + ".png");
        if (publishWithoutReplacing(temporary, target)) {
            ::unlink(temporary.c_str());  // gone already when the rename published it
            return target;
        }
        if (errno != EEXIST) {
            const int publishError = errno;
            ::unlink(temporary.c_str());
            *error = "cannot save the photo as " + target.string() + ": " + errnoText(publishError);
            return std::nullopt;
        }
    }
    ::unlink(temporary.c_str());
    *error = "too many photos saved within one millisecond";
    return std::nullopt;
}

void FolderPhotoLibrary::saveImage(const Image& image, PhotoSaveCompletion completion) {
    if (!queue_) {
        std::string error;
        const auto saved = destination_->write(image, &error);
        if (!saved) platformLog("FolderPhotoLibrary::saveImage()", error);
        if (completion) completion(saved ? std::nullopt : std::optional<std::string>(error));
        return;
    }
    // The picture is copied once into the work; the caller may change its own at once.
    auto work = std::make_shared<std::pair<Image, PhotoSaveCompletion>>(image, std::move(completion));
    // Captures no `this`: the shared destination keeps folder and clock alive if the library goes
    // first.
    queue_->async([work, destination = destination_, mainLoop = mainLoop_] {
        // Shared because the main loop reads the text after this work has returned.
        auto error = std::make_shared<std::string>();
        const bool saved = destination->write(work->first, error.get()).has_value();
        mainLoop->dispatchAsync([work, error, saved] {
            if (!saved) platformLog("FolderPhotoLibrary::saveImage()", *error);
            if (work->second) work->second(saved ? std::nullopt : std::optional<std::string>(*error));
        });
    });
}

// Neither object is owned. saveImage tests only the queue, so the two pointers are set together.
void FolderPhotoLibrary::encodeInBackground(SerialQueue& queue, RunLoop& mainLoop) {
    queue_ = &queue;
    mainLoop_ = &mainLoop;
}

std::vector<std::filesystem::path> FolderPhotoLibrary::savedPhotos() const {
    std::vector<std::filesystem::path> photos;
    std::error_code error;
    // A missing or unreadable folder gives an empty list; an error midway ends the listing with
    // what was found so far.
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const auto name = it->path().filename().string();
        // Temporary files start with a dot, so the prefix test leaves them out.
        if (name.rfind("Vantiro ", 0) == 0 && it->path().extension() == ".png") photos.push_back(it->path());
    }
    std::sort(photos.begin(), photos.end());
    return photos;
}

}  // namespace vantiro
