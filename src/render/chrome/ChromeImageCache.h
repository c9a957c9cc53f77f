// Interface images by asset name, decoded once and kept premultiplied, and
// their copies scaled to the sizes buttons show them at. An image that is
// missing or unreadable is reported once and then remembered as missing, so
// a frame that asks for it again costs a map look-up and no log line.
#pragma once

#include "platform/foundation/ContentLocator.h"
#include "platform/foundation/Image.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace vantiro {

class ChromeImageCache {
public:
    explicit ChromeImageCache(const ContentLocator& content);

    // "images/<name>.png" for an asset name; a trailing ".png" in the name is dropped first.
    static std::string logicalNameFor(const std::string& assetName);

    // The decoded image, premultiplied; nullptr when missing (logged the first time).
    const Image* original(const std::string& assetName);
    // The image resampled to exactly width x height pixels; nullptr when missing or a size is not positive.
    const Image* scaled(const std::string& assetName, int width, int height);

    std::size_t scaledCount() const { return scaled_.size(); }

private:
    const ContentLocator& content_;
    std::map<std::string, std::optional<Image>, std::less<>> originals_;
    std::map<std::tuple<std::string, int, int>, Image> scaled_;
};

}  // namespace vantiro
