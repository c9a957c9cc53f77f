/*
 * Checks PNG coding in memory with encodePng() and decodePng(), and on disk with writePng() and
 * readPng(). Pixels are RGBA, four bytes each, and sampleImage() is the reference they are
 * compared with. After a failed write the earlier file must still decode to that reference. Bad
 * input must give an empty result, in most cases checked together with its error text.
 */
#include "platform/foundation/Image.h"

#include "platform/foundation/PlatformLog.h"
#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <fstream>
#include <png.h>

namespace vantiro {
namespace {

// Every pixel different, with opaque, transparent and half-transparent alpha.
Image sampleImage() {
    Image image(5, 3);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            // Red depends only on x and green only on y, so swapped axes or channels would show.
            // The values stay within a byte: red ends at 40 * 4 + 7 = 167 and green at 80 * 2 + 3
            // = 163. Pixel (1, 0) has red 47 under alpha 0, so colour beneath full transparency
            // must survive as well.
            p[0] = static_cast<std::uint8_t>(40 * x + 7);
            p[1] = static_cast<std::uint8_t>(80 * y + 3);
            p[2] = static_cast<std::uint8_t>(x * y * 11);
            p[3] = static_cast<std::uint8_t>((x + y) % 3 == 0 ? 255 : (x + y) % 3 == 1 ? 0 : 128);
        }
    }
    return image;
}

TEST(Png, RoundTripKeepsSizeAndEveryChannel) {
    const Image original = sampleImage();
    const auto bytes = encodePng(original);
    ASSERT_TRUE(bytes);
    const auto decoded = decodePng(*bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 5);
    EXPECT_EQ(decoded->height, 3);
    EXPECT_EQ(decoded->pixels, original.pixels);
}

TEST(Png, GreyPngFromElsewhereDecodesToRgba) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = 2;
    png.height = 1;
    png.format = PNG_FORMAT_GRAY;
    const std::uint8_t grey[2] = {0, 200};
    png_alloc_size_t size = 0;
    // With no buffer, libpng only reports the size needed. The second call does the writing and
    // sets size again, which the resize then follows.
    ASSERT_TRUE(png_image_write_to_memory(&png, nullptr, &size, 0, grey, 0, nullptr));
    std::vector<std::uint8_t> bytes(size);
    ASSERT_TRUE(png_image_write_to_memory(&png, bytes.data(), &size, 0, grey, 0, nullptr));
    bytes.resize(size);

    const auto decoded = decodePng(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, (std::vector<std::uint8_t>{0, 0, 0, 255, 200, 200, 200, 255}));
}

TEST(Png, DamagedBytesGiveNulloptWithAReason) {
    const auto valid = *encodePng(sampleImage());
    // The first half still starts with the PNG signature, so decoding has to notice that the data
    // runs out.
    std::vector<std::uint8_t> truncated(valid.begin(), valid.begin() + static_cast<long>(valid.size() / 2));
    std::vector<std::uint8_t> flipped = valid;
    // The closing IEND chunk takes 12 bytes and the checksum before it 4, so the 20th byte from
    // the end still belongs to the data.
    flipped[flipped.size() - 20] ^= 0xFF;  // inside the image data: its checksum no longer matches
    std::vector<std::uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0};

    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}}, {"truncated", truncated}, {"flipped byte", flipped}, {"other format", notPng}};
    for (const auto& [name, bytes] : cases) {
        // A new capture for each case keeps one case's log line from satisfying the next.
        ScopedPlatformLogCapture log;
        std::string error;
        EXPECT_FALSE(decodePng(bytes, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_TRUE(log.contains("decodePng()")) << name;
    }
}

TEST(Png, EncodeRefusesImagesWhosePixelsDoNotMatchTheirSize) {
    ScopedPlatformLogCapture log;
    Image shortBuffer(4, 4);
    // 4 * 4 pixels of 4 bytes need 64, and only 10 are there.
    shortBuffer.pixels.resize(10);
    std::string error;
    EXPECT_FALSE(encodePng(shortBuffer, &error));
    EXPECT_NE(error.find("needs 64"), std::string::npos) << error;
    EXPECT_FALSE(encodePng(Image{}, &error));
    EXPECT_EQ(error, "the image is empty");
}

TEST(PngFile, WriteThenReadRoundTrips) {
    testing::TempFolder folder;
    // The "photos" folder does not exist yet, so writePng() has to create it.
    const auto path = folder.path() / "photos" / "photo.png";
    ASSERT_TRUE(writePng(sampleImage(), path));
    const auto read = readPng(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pixels, sampleImage().pixels);
}

TEST(PngFile, AFailedWriteLeavesThePreviousFileWhole) {
    testing::TempFolder folder;
    const auto path = folder / "photo.png";
    ASSERT_TRUE(writePng(sampleImage(), path));
    Image broken(2, 2);
    // The size still says 2 by 2, which needs 16 bytes, so this image cannot be encoded.
    broken.pixels.clear();
    ScopedPlatformLogCapture log;
    std::string error;
    EXPECT_FALSE(writePng(broken, path, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"photo.png"});
    const auto read = readPng(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pixels, sampleImage().pixels);
}

TEST(PngFile, AWriteThatBreaksOffLeavesThePreviousFileWhole) {
    testing::TempFolder folder;
    const auto path = folder / "photo.png";
    ASSERT_TRUE(writePng(sampleImage(), path));
    Image noise(64, 64);
    // Noise hardly compresses, so its 16384 bytes stay far above the limit as a PNG; a flat image
    // could shrink below it and be written after all. The fixed start value gives the same image
    // on each run, and the top byte is used because the low bits of such a generator repeat
    // quickly.
    std::uint32_t state = 12345;
    for (auto& byte : noise.pixels) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    ScopedPlatformLogCapture log;
    {
        testing::FileSizeLimit limit(1000);  // far below the noise image's size
        EXPECT_FALSE(writePng(noise, path));
    }
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"photo.png"});
    const auto read = readPng(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pixels, sampleImage().pixels);
}

TEST(PngFile, ReadingAMissingOrDamagedFileNamesIt) {
    testing::TempFolder folder;
    ScopedPlatformLogCapture log;
    std::string error;
    EXPECT_FALSE(readPng(folder / "missing.png", &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;

    // The contents begin with a valid PNG signature, so the failure comes from what follows it.
    // The inner block closes the stream before the file is read.
    const auto damaged = folder / "damaged.png";
    { std::ofstream(damaged) << "\x89PNG\r\n\x1a\n but then nothing useful"; }
    EXPECT_FALSE(readPng(damaged, &error));
    EXPECT_NE(error.find("damaged.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace vantiro
