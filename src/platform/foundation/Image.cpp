// PNG coding through libpng's simplified API (png_image), which handles every
// PNG colour type, bit depth and gamma conversion to 8-bit RGBA for us and
// reports errors as text instead of longjmp-ing through our frames.
#include "Image.h"

#include "AtomicFile.h"
#include "PlatformLog.h"
#include "StreamBytes.h"

#include <fstream>
#include <png.h>

namespace vantiro {
namespace {

// Larger images are refused before any buffer is allocated: a corrupt header
// must not make us reserve gigabytes.
constexpr png_uint_32 maximumSide = 16384;

// The shared failure exit: logs the message, hands it to the caller if wanted, and returns
// nullopt. T appears only in the return type, so each call has to name it. The log call comes
// first because the message is moved from afterwards.
template <typename T>
std::optional<T> failed(std::string_view where, std::string* error, std::string message) {
    platformLog(where, message);
    if (error) *error = std::move(message);
    return std::nullopt;
}

std::string libpngMessage(const png_image& image) {
    return image.message[0] != '\0' ? std::string(image.message) : std::string("unknown libpng error");
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodePng(const Image& image, std::string* error) {
    constexpr std::string_view where = "encodePng()";
    using Bytes = std::vector<std::uint8_t>;
    // Has to come before the size check: empty() rules out zero and negative sides, so the casts
    // to unsigned below cannot turn -1 into a huge number.
    if (image.empty()) return failed<Bytes>(where, error, "the image is empty");
    const auto side = [](int value) { return static_cast<png_uint_32>(value); };
    if (side(image.width) > maximumSide || side(image.height) > maximumSide) {
        return failed<Bytes>(where, error, "the image is larger than " + std::to_string(maximumSide) + " pixels on a side");
    }
    // libpng is given no buffer length and trusts width and height, so a short pixel vector would
    // be read past its end. At the largest allowed size, 16384 x 16384, this comes to
    // 1,073,741,824 bytes.
    const std::size_t expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.pixels.size() != expected) {
        return failed<Bytes>(where, error,
                             "pixel buffer holds " + std::to_string(image.pixels.size()) + " bytes, " +
                                 std::to_string(image.width) + "x" + std::to_string(image.height) + " RGBA needs " +
                                 std::to_string(expected));
    }

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = side(image.width);
    png.height = side(image.height);
    png.format = PNG_FORMAT_RGBA;

    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size it needs. The row stride of 0 means tightly
    // packed rows, which is how Image stores them.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr)) {
        const std::string message = libpngMessage(png);
        png_image_free(&png);
        return failed<Bytes>(where, error, message);
    }
    Bytes bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr)) {
        const std::string message = libpngMessage(png);
        png_image_free(&png);
        return failed<Bytes>(where, error, message);
    }
    // The second call sets size to the bytes really written, so the vector ends where the PNG
    // does.
    bytes.resize(size);
    return bytes;
}

std::optional<Image> decodePng(const std::vector<std::uint8_t>& bytes, std::string* error) {
    constexpr std::string_view where = "decodePng()";
    if (bytes.empty()) return failed<Image>(where, error, "no bytes to decode");

    // libpng needs the structure zeroed and its version set before the first call, or it refuses
    // the image.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // Reads just the header, so the dimensions can be checked before memory is reserved for the
    // pixels.
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        const std::string message = "not a readable PNG: " + libpngMessage(png);
        png_image_free(&png);
        return failed<Image>(where, error, message);
    }
    if (png.width == 0 || png.height == 0 || png.width > maximumSide || png.height > maximumSide) {
        const std::string message = "refused PNG of " + std::to_string(png.width) + "x" + std::to_string(png.height) + " pixels";
        png_image_free(&png);
        return failed<Image>(where, error, message);
    }
    // Set between the two read calls: begin has filled in the file's own format, and replacing it
    // makes finish convert to RGBA. The four bytes per pixel then match what the Image constructor
    // allocates.
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        const std::string message = "PNG data is damaged: " + libpngMessage(png);
        png_image_free(&png);
        return failed<Image>(where, error, message);
    }
    png_image_free(&png);
    return image;
}

bool writePng(const Image& image, const std::filesystem::path& path, std::string* error) {
    // encodePng() has already logged and filled in the error if it fails, so this function reports
    // only trouble with writing.
    auto bytes = encodePng(image, error);
    if (!bytes) return false;
    std::string writeError;
    const std::string_view view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (!writeFileAtomically(path, view, &writeError)) {
        platformLog("writePng()", writeError);
        if (error) *error = std::move(writeError);
        return false;
    }
    return true;
}

std::optional<Image> readPng(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return failed<Image>("readPng()", error, "cannot open '" + path.string() + "'");
    std::vector<std::uint8_t> bytes = readRemainingBytes(in);
    // Reaching the end of the file is normal here; only bad() signals a real read error. An empty
    // file passes and is refused by decodePng().
    if (in.bad()) return failed<Image>("readPng()", error, "cannot read '" + path.string() + "'");
    std::string decodeError;
    auto image = decodePng(bytes, &decodeError);
    // decodePng() knows no path and has logged its message without one; the path is added for the
    // caller alone, as in "'a.png': no bytes to decode".
    if (!image && error) *error = std::string(1, '\'').append(path.string()).append("': ").append(decodeError);
    return image;
}

}  // namespace vantiro
