// Test double of the photo library: keeps a copy of every image in order and
// answers each completion at once; a test can make saves fail.
#pragma once

#include "platform/services/PhotoLibrary.h"

#include <vector>

namespace vantiro {

class RecordingPhotoLibrary final : public PhotoLibrary {
public:
    void saveImage(const Image& image, PhotoSaveCompletion completion) override {
        const std::optional<std::string> error = attempts_ >= failFrom_ ? failure_ : std::nullopt;
        if (!error) saved_.push_back(image);
        ++attempts_;
        if (completion) completion(error);
    }

    // An error text makes the saves fail with it, from the one after the
    // next `afterSaves` on; nullopt ends that.
    void setFailure(std::optional<std::string> error, std::size_t afterSaves = 0) {
        failure_ = std::move(error);
        failFrom_ = attempts_ + afterSaves;
    }
    const std::vector<Image>& saved() const { return saved_; }
    std::size_t attempts() const { return attempts_; }

private:
    std::optional<std::string> failure_;
    std::vector<Image> saved_;
    std::size_t attempts_ = 0;
    std::size_t failFrom_ = 0;
};

}  // namespace vantiro
