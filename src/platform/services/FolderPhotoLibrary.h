// The desktop's photo library: a pictures folder (given by the caller,
// usually the user's Pictures/Vantiro). Each photo is a PNG named after the
// moment it was saved, "Vantiro 2026-12-13 18-40-02.123.png" in local time,
// so names sort by age; a second photo in the same millisecond gets "_001"
// and so on (still sorting after the first). Files appear whole or not at
// all and never replace an existing file.
//
// By itself the library encodes and writes on the caller's thread and the
// completion runs before saveImage returns. Given a background queue
// (`encodeInBackground`, as the platform does), encoding and writing run on
// that queue and the completion comes later on the main queue: a snapshot
// takes longer to compress than a frame lasts. The calendar time for names
// comes from the wall clock given at construction (tests pass a fixed one).
#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/services/PhotoLibrary.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

namespace vantiro {

// "Vantiro YYYY-MM-DD HH-MM-SS.mmm" for a broken-down local time.
std::string photoFileStem(const std::tm& localTime, int milliseconds);

class FolderPhotoLibrary final : public PhotoLibrary {
public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    explicit FolderPhotoLibrary(std::filesystem::path folder, WallClock wallClock = {});

    void saveImage(const Image& image, PhotoSaveCompletion completion) override;

    // From now on photos are encoded and written on `queue` and completions
    // run on `mainLoop`'s main queue. Both must outlive the queued work.
    void encodeInBackground(SerialQueue& queue, RunLoop& mainLoop);

    // Saved photos in this folder, oldest first (by name).
    std::vector<std::filesystem::path> savedPhotos() const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    // Where and when photos are written: shared with queued work, which may
    // outlive the library.
    struct Destination {
        std::filesystem::path folder;
        WallClock wallClock;
        // The full path written, or an error text.
        std::optional<std::filesystem::path> write(const Image& image, std::string* error) const;
    };

    std::filesystem::path folder_;
    std::shared_ptr<const Destination> destination_;
    SerialQueue* queue_ = nullptr;
    RunLoop* mainLoop_ = nullptr;
};

}  // namespace vantiro
