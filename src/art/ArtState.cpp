/*
 * Supplies the colours and sticker names that a new ArtState starts with.
 */
#include "art/ArtState.h"

namespace vantiro {

std::vector<Vector4> defaultColorBook() {
    auto rgb = [](float r, float g, float b) { return Vector4(r, g, b, 1.0f); };
    // The order matters: currentColor is an index into this list, 0 to 16, and the brush steps
    // through it in this sequence.
    return {
        rgb(1.0f, 1.0f, 1.0f),                   rgb(1.0f, 152.0f / 255.0f, 1.0f),
        rgb(1.0f, 0.0f, 0.0f),                   rgb(1.0f, 53.0f / 255.0f, 56.0f / 255.0f),
        rgb(1.0f, 0.5f, 0.0f),                   rgb(1.0f, 173.0f / 255.0f, 55.0f / 255.0f),
        rgb(1.0f, 1.0f, 112.0f / 255.0f),        rgb(1.0f, 1.0f, 0.0f),
        rgb(0.0f, 1.0f, 0.0f),                   rgb(0.0f, 1.0f, 128.0f / 255.0f),
        rgb(49.0f / 255.0f, 127.0f / 255.0f, 1.0f), rgb(0.0f, 0.0f, 1.0f),
        rgb(0.5f, 0.0f, 0.5f),                   rgb(0.6f, 0.4f, 0.2f),
        rgb(0.0f, 0.0f, 0.0f),                   rgb(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f),
        rgb(2.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f),
    };
}

std::vector<std::string> defaultStickerBook() {
    std::vector<std::string> book;
    // Names count from 1 while indexes count from 0, so index 0 holds "Sticker 1".
    for (int i = 1; i <= 15; ++i) book.push_back("Sticker " + std::to_string(i));
    return book;
}

}  // namespace vantiro
