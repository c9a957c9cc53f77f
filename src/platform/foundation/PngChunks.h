// A check of a PNG file's chunk lengths before it is decoded. The image
// decoder scene files go through (stb, inside tinygltf) reserves what an
// image data chunk's length says before it reads the chunk, so a few bytes
// claiming a 1.7 GB chunk cost 1.7 GB; files that lie so are refused first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vantiro {

// False when the bytes begin like a PNG file and one of their chunks claims
// more data than follows it; true for anything else (not a PNG: not ours to judge).
inline bool pngChunksFit(const std::uint8_t* bytes, std::size_t size) {
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < sizeof signature || std::memcmp(bytes, signature, sizeof signature) != 0) return true;
    std::size_t at = sizeof signature;
    while (size - at >= 8) {  // a chunk's length and type
        const std::size_t length = (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                                   (std::size_t{bytes[at + 2]} << 8) | std::size_t{bytes[at + 3]};
        if (length > size - at - 8) return false;
        at += 8 + length;
        if (size - at < 4) break;  // the checksum
        at += 4;
    }
    return true;
}

}  // namespace vantiro
