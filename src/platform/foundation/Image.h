// An RGBA8 image in memory: photos, snapshots, textures, the camera frame.
// Rows run top to bottom; pixel (x, y) starts at byte 4 * (y * width + x).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantiro {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* pixel(int x, int y) { return pixels.data() + 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)); }
    const std::uint8_t* pixel(int x, int y) const { return pixels.data() + 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)); }
};

// PNG coding (libpng). Failures return nullopt / false and say why in `error`.
std::optional<std::vector<std::uint8_t>> encodePng(const Image& image, std::string* error = nullptr);
std::optional<Image> decodePng(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
// Writes atomically (temporary file, then rename), so a failed write leaves no half file.
bool writePng(const Image& image, const std::filesystem::path& path, std::string* error = nullptr);
std::optional<Image> readPng(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace vantiro
