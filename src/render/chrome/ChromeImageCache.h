// Interface images by asset name, decoded once and kept premultiplied, and
// their copies scaled to the sizes buttons show them at. An image that is
// missing or unreadable is reported once and then remembered as missing, so
// a frame that asks for it again costs a map look-up and no log line.
#pragma once

#include "platform/foundation/ContentLocator.h"
#include "platform/foundation/Image.h"

#include <map>
#include <memory>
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

    // A decoded picture (straight alpha, as a button holds it) resampled to
    // width x height and premultiplied; kept while the picture lives, so a
    // button showing a photo resamples it once, not every frame.
    const Image* scaledPicture(const std::shared_ptr<const Image>& picture, int width, int height);

    std::size_t scaledCount() const { return scaled_.size() + pictures_.size(); }

private:
    const ContentLocator& content_;
    std::map<std::string, std::optional<Image>, std::less<>> originals_;
    std::map<std::tuple<std::string, int, int>, Image> scaled_;
    struct ScaledPicture {
        std::weak_ptr<const Image> source;  // an address reused by a new picture is not this one
        Image image;
    };
    std::map<std::tuple<const Image*, int, int>, ScaledPicture> pictures_;
};

}  // namespace vantiro
