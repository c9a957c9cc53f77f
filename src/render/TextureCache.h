// Textures for material contents: images from content by asset name
// ("images/<name>.png", a trailing ".png" in the name is dropped) and
// decoded images held by a material. Both are uploaded once as sRGB
// textures with mipmaps. A missing asset is remembered, so its absence is
// logged once and not searched for every frame.
#pragma once

#include "render/GlProgram.h"

#include "platform/foundation/ContentLocator.h"
#include "platform/scene/Material.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace vantiro {

class TextureCache {
public:
    explicit TextureCache(ContentLocator content) : content_(std::move(content)) {}

    // The texture for an image slot, or 0 for a colour or a missing image.
    GLuint textureFor(const MaterialContents& contents);
    void sweep();  // drops textures of decoded images that no longer exist

private:
    GLuint named(const std::string& assetName);
    GLuint held(const std::shared_ptr<const Image>& image);

    struct HeldEntry {
        std::weak_ptr<const Image> image;
        GlTexture texture;
    };
    ContentLocator content_;
    std::unordered_map<std::string, GlTexture> named_;  // an empty texture: the asset is missing
    std::unordered_map<const Image*, HeldEntry> held_;
};

// Uploads RGBA8 pixels (top row first) as an sRGB texture with mipmaps.
GlTexture uploadSrgbTexture(const Image& image);

}  // namespace vantiro
