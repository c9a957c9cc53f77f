// Test double of the photo library: keeps a copy of every image in order and
// answers each completion at once; a test can make saves fail.
#pragma once

#include "platform/services/PhotoLibrary.h"

#include <vector>

namespace vantiro {

class RecordingPhotoLibrary final : public PhotoLibrary {
public:
    void saveImage(const Image& image, PhotoSaveCompletion completion) override {
        if (!failure_) saved_.push_back(image);
        ++attempts_;
        if (completion) completion(failure_);
    }

    // An error text makes every following save fail with it; nullopt ends that.
    void setFailure(std::optional<std::string> error) { failure_ = std::move(error); }
    const std::vector<Image>& saved() const { return saved_; }
    std::size_t attempts() const { return attempts_; }

private:
    std::optional<std::string> failure_;
    std::vector<Image> saved_;
    std::size_t attempts_ = 0;
};

}  // namespace vantiro
