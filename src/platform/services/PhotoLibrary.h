// The user's photo library: photos, selfies, ruler snapshots and training
// scans are saved into it. The completion (which may be empty: training scans
// are saved without one) learns the error text, or nullopt on success.
#pragma once

#include "platform/foundation/Image.h"

#include <functional>
#include <optional>
#include <string>

namespace vantiro {

using PhotoSaveCompletion = std::function<void(std::optional<std::string> error)>;

class PhotoLibrary {
public:
    virtual ~PhotoLibrary() = default;
    virtual void saveImage(const Image& image, PhotoSaveCompletion completion) = 0;
};

}  // namespace vantiro
