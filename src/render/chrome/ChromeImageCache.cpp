/*
 * Turns asset names and ready-decoded pictures into premultiplied images at the size asked for.
 * scaled() goes through original(), which resolves, decodes and premultiplies a file, while
 * scaledPicture() starts from pixels the caller holds and leaves the name maps alone. Results are
 * pointers into the maps: adding entries does not move them, but a later scaled() or
 * scaledPicture() call may drop resized copies, so use such a pointer before asking for another.
 */
#include "render/chrome/ChromeImageCache.h"

#include "platform/foundation/PlatformLog.h"

#include <stb_image_resize.h>

#include <cstdint>

namespace vantiro {

namespace {

// Buttons change size only in rare layouts; past this many sizes the oldest
// frames' copies are not worth keeping, so the scaled set starts over.
constexpr std::size_t scaledCacheLimit = 256;
// No interface element is anywhere near this large; it bounds the memory a bad frame can ask for.
constexpr int largestScaledSide = 8192;

// Rounds to nearest in integers: 200 at alpha 128 gives (25600 + 127) / 255 = 100. A channel can
// never end above its alpha. Run it once per image, since a second pass would darken translucent
// pixels again.
void premultiplyInPlace(Image& image) {
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        const unsigned a = image.pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            image.pixels[i + c] = static_cast<std::uint8_t>((image.pixels[i + c] * a + 127u) / 255u);
        }
    }
}

}  // namespace

// Only a reference to the locator is kept, so the locator must outlive the cache.
ChromeImageCache::ChromeImageCache(const ContentLocator& content) : content_(content) {}

std::string ChromeImageCache::logicalNameFor(const std::string& assetName) {
    std::string base = assetName;
    constexpr std::string_view extension = ".png";
    // Both "play" and "play.png" give "images/play.png". A name that is only ".png" is not longer
    // than the extension and stays whole.
    if (base.size() > extension.size() && base.ends_with(extension)) base.resize(base.size() - extension.size());
    return "images/" + base + ".png";
}

const Image* ChromeImageCache::original(const std::string& assetName) {
    if (const auto it = originals_.find(assetName); it != originals_.end()) {
        return it->second ? &*it->second : nullptr;
    }
    std::optional<Image> loaded;
    const std::string logical = logicalNameFor(assetName);
    if (const auto path = content_.resolve(logical)) {
        std::string error;
        loaded = readPng(*path, &error);
        if (!loaded) {
            platformLog("ChromeImageCache::original()", "cannot read \"" + assetName + "\": " + error);
        } else {
            premultiplyInPlace(*loaded);
        }
    } else {
        platformLog("ChromeImageCache::original()", "no image for \"" + assetName + "\" (" + logical + ")");
    }
    // Failures are stored too, as an empty optional. The key is the name as passed in, so two
    // spellings of one file get separate entries.
    const auto& slot = originals_.emplace(assetName, std::move(loaded)).first->second;
    return slot ? &*slot : nullptr;
}

const Image* ChromeImageCache::scaled(const std::string& assetName, int width, int height) {
    if (width <= 0 || height <= 0 || width > largestScaledSide || height > largestScaledSide) return nullptr;
    const Image* source = original(assetName);
    if (source == nullptr || source->empty()) return nullptr;
    // At its natural size the original itself is returned, and no copy enters the scaled set.
    if (source->width == width && source->height == height) return source;
    const auto key = std::make_tuple(assetName, width, height);
    if (const auto it = scaled_.find(key); it != scaled_.end()) return &it->second;
    if (scaled_.size() >= scaledCacheLimit) scaled_.clear();

    Image out(width, height);
    // Four channels with alpha at index 3. The flag says colour is already multiplied by alpha,
    // which original() has seen to.
    const int ok = stbir_resize_uint8_generic(source->pixels.data(), source->width, source->height, source->width * 4,
                                              out.pixels.data(), width, height, width * 4, 4, 3,
                                              STBIR_FLAG_ALPHA_PREMULTIPLIED, STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT,
                                              STBIR_COLORSPACE_LINEAR, nullptr);
    if (ok == 0) {
        platformLog("ChromeImageCache::scaled()", "resampling \"" + assetName + "\" failed");
        return nullptr;
    }
    return &scaled_.emplace(key, std::move(out)).first->second;
}

const Image* ChromeImageCache::scaledPicture(const std::shared_ptr<const Image>& picture, int width, int height) {
    if (!picture || picture->empty() || picture->pixels.size() != static_cast<std::size_t>(picture->width) * picture->height * 4) {
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > largestScaledSide || height > largestScaledSide) return nullptr;
    const auto key = std::make_tuple(picture.get(), width, height);
    if (const auto it = pictures_.find(key); it != pictures_.end()) {
        // An expired source locks to null and so cannot match. The stale entry must go, because
        // emplace() below does not overwrite an existing key.
        if (it->second.source.lock() == picture) return &it->second.image;
        pictures_.erase(it);
    }
    // Pictures of buttons that went away are dropped before a new one is kept.
    std::erase_if(pictures_, [](const auto& entry) { return entry.second.source.expired(); });
    if (pictures_.size() >= scaledCacheLimit) pictures_.clear();

    Image out(width, height);
    // Flags are 0 here because the picture has straight alpha: the resampler then weights colour
    // by alpha itself, so premultiplying has to wait until afterwards.
    const int ok = stbir_resize_uint8_generic(picture->pixels.data(), picture->width, picture->height, picture->width * 4,
                                              out.pixels.data(), width, height, width * 4, 4, 3, 0, STBIR_EDGE_CLAMP,
                                              STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR, nullptr);
    if (ok == 0) {
        platformLog("ChromeImageCache::scaledPicture()", "resampling a " + std::to_string(picture->width) + " x " +
                                                             std::to_string(picture->height) + " picture failed");
        return nullptr;
    }
    premultiplyInPlace(out);
    // The entry holds the picture weakly, so caching a copy does not keep the picture alive.
    return &pictures_.emplace(key, ScaledPicture{picture, std::move(out)}).first->second.image;
}

}  // namespace vantiro
