/*
 * Hands out GL texture names for material images and uploads an image when it is first asked for,
 * so a GL context must be current. textureFor sends asset names to named_, whose entries stay as
 * long as the cache, and decoded images to held_, which is keyed by address and emptied of dead
 * images by sweep.
 */
#include "render/TextureCache.h"

#include "platform/foundation/PlatformLog.h"

namespace vantiro {

GlTexture uploadSrgbTexture(const Image& image) {
    // Four bytes per pixel, so 2 x 2 needs 16. A shorter buffer would make glTexImage2D read past
    // its end, and the casts keep the product from overflowing int.
    if (image.empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        platformLog("uploadSrgbTexture()", "image pixels do not match its size");
        return {};
    }
    GlTexture texture = makeGlTexture();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Texture coordinates have v = 0 at the image's top row, as uploaded.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // The mipmap filter set next needs the full chain of levels, or the texture counts as
    // incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

GLuint TextureCache::textureFor(const MaterialContents& contents) {
    if (const auto* name = contents.assetName()) return named(*name);
    if (const auto* image = std::get_if<std::shared_ptr<const Image>>(&contents.value)) return *image ? held(*image) : 0;
    return 0;
}

GLuint TextureCache::named(const std::string& assetName) {
    if (auto found = named_.find(assetName); found != named_.end()) return found->second.get();
    std::string base = assetName;
    // Only the file name loses its ending. The map key stays as given, so "a" and "a.png" are two
    // entries.
    if (base.size() > 4 && base.ends_with(".png")) base.resize(base.size() - 4);
    GlTexture texture;
    if (const auto path = content_.resolve("images/" + base + ".png")) {
        std::string error;
        if (const auto image = readPng(*path, &error); image && !image->empty()) {
            texture = uploadSrgbTexture(*image);
        } else {
            platformLog("TextureCache::named()", "cannot read \"" + assetName + "\": " + error);
        }
    } else {
        platformLog("TextureCache::named()", "no image named \"" + assetName + "\"");
    }
    // Read before the move below, which hands the texture to the map. Failures are stored as well,
    // so the next call stops at the find above.
    const GLuint name = texture.get();
    named_.emplace(assetName, std::move(texture));
    return name;
}

GLuint TextureCache::held(const std::shared_ptr<const Image>& image) {
    auto& entry = held_[image.get()];
    // A new image can be allocated at a freed one's address. Comparing owners tells them apart,
    // because the stored weak_ptr keeps the old control block alive.
    if (!entry.texture || entry.image.owner_before(image) || image.owner_before(entry.image)) {
        entry.image = image;
        entry.texture = image->empty() ? GlTexture() : uploadSrgbTexture(*image);
    }
    return entry.texture.get();
}

void TextureCache::sweep() {
    std::erase_if(held_, [](const auto& item) { return item.second.image.expired(); });
}

}  // namespace vantiro
