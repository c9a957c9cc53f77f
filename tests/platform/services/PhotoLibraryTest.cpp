/*
 * Runs the folder-backed photo library against real temporary folders: pictures go in through
 * saveImage, and the PNG files listed by savedPhotos are decoded and compared with them. Most
 * cases use the save helper, which needs the completion to run before saveImage returns; that
 * holds until encodeInBackground is called on the library. The last case does call it, then steps
 * a manual queue and a run loop by hand to see where the work is done and where the answer
 * arrives. A frozen clock forces name collisions, and a log capture shows what is reported besides
 * the completion.
 */
#include "ServicesTestSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/PlatformLog.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/services/FolderPhotoLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace vantiro {
namespace {

using testing::TempFolder;

// Derives each pixel from its position, so swapped axes or shifted rows would fail a pixel
// comparison. The products are cut to a byte and would wrap from x = 13 (260 becomes 4) and y = 9
// (270 becomes 14); the sizes used here stay below both.
Image gradient(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 20);
            p[1] = static_cast<std::uint8_t>(y * 30);
            p[2] = 77;
            p[3] = 255;
        }
    }
    return image;
}

// A wall clock that never moves: every save falls into the same millisecond.
FolderPhotoLibrary::WallClock frozenClock() {
    const auto instant = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'797'187'202'123));
    return [instant] { return instant; };
}

// `called` tells a completion that never ran from one that ran without an error, since `error` is
// empty in both cases.
struct SaveOutcome {
    bool called = false;
    std::optional<std::string> error;
};

// The completion writes to a local by reference, so use this only with a library that answers
// before saveImage returns. A deferred answer would come after the local is gone, and the returned
// copy would still say it was not called.
SaveOutcome save(PhotoLibrary& library, const Image& image) {
    SaveOutcome outcome;
    library.saveImage(image, [&](std::optional<std::string> error) {
        outcome.called = true;
        outcome.error = std::move(error);
    });
    return outcome;
}

TEST(FolderPhotoLibraryTest, NamesPhotosByTheMomentTheyWereSaved) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so 126 and 11 stand for December 2026.
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 13;
    local.tm_hour = 18;
    local.tm_min = 40;
    local.tm_sec = 2;
    EXPECT_EQ(photoFileStem(local, 123), "Vantiro 2026-12-13 18-40-02.123");
    // Milliseconds are padded to three digits so that names sort by time: an unpadded 7 would sort
    // after 123.
    EXPECT_EQ(photoFileStem(local, 7), "Vantiro 2026-12-13 18-40-02.007");
}

TEST(FolderPhotoLibraryTest, WritesADecodablePngIntoTheFolder) {
    TempFolder folder;
    // Neither level of this path exists yet, so the save has to create both folders.
    FolderPhotoLibrary library(folder / "Pictures/Vantiro");
    const Image image = gradient(5, 4);
    const auto outcome = save(library, image);
    ASSERT_TRUE(outcome.called);
    // The streamed text is evaluated only when the assertion fails, which is just when `error`
    // holds a value to dereference.
    ASSERT_FALSE(outcome.error) << *outcome.error;

    const auto photos = library.savedPhotos();
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_TRUE(std::regex_match(photos[0].filename().string(),
                                 std::regex(R"(Vantiro \d{4}-\d{2}-\d{2} \d{2}-\d{2}-\d{2}\.\d{3}\.png)")))
        << photos[0];
    const auto decoded = readPng(photos[0]);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 5);
    EXPECT_EQ(decoded->height, 4);
    EXPECT_EQ(decoded->pixels, image.pixels);
    // Nothing else is left behind (no temporary file).
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "Pictures/Vantiro"), {}), 1);
}

TEST(FolderPhotoLibraryTest, PhotosOfTheSameMomentGetDistinctNamesInSavingOrder) {
    TempFolder folder;
    FolderPhotoLibrary library(folder.path(), frozenClock());
    const Image first = gradient(2, 2);
    Image second = gradient(2, 2);
    // One byte sets the three pictures apart (77, 1 and 2), enough to show which file holds which
    // picture.
    second.pixel(0, 0)[2] = 1;
    Image third = gradient(2, 2);
    third.pixel(0, 0)[2] = 2;
    for (const Image* image : std::initializer_list<const Image*>{&first, &second, &third}) {
        const auto outcome = save(library, *image);
        ASSERT_FALSE(outcome.error) << *outcome.error;
    }
    const auto photos = library.savedPhotos();
    ASSERT_EQ(photos.size(), 3u);
    // Sorted by name == the order they were saved in; none replaced another.
    EXPECT_EQ(readPng(photos[0])->pixels, first.pixels);
    EXPECT_EQ(readPng(photos[1])->pixels, second.pixels);
    EXPECT_EQ(readPng(photos[2])->pixels, third.pixels);
    // The first photo keeps the plain name and the second gets a suffix. Sorting still puts the
    // plain one first, because the '.' of ".png" comes before '_' in ASCII.
    EXPECT_EQ(photos[1].filename().string(), photos[0].stem().string() + "_001.png");
}

TEST(FolderPhotoLibraryTest, ReportsAnUnusableFolderThroughTheCompletion) {
    TempFolder folder;
    std::ofstream(folder / "a-file") << "in the way";
    // Beneath a file no folder can be made, even for root.
    FolderPhotoLibrary library(folder / "a-file/Pictures");
    ScopedPlatformLogCapture log;
    const auto outcome = save(library, gradient(2, 2));
    ASSERT_TRUE(outcome.called);
    ASSERT_TRUE(outcome.error);
    EXPECT_NE(outcome.error->find("pictures folder"), std::string::npos) << *outcome.error;
    EXPECT_TRUE(library.savedPhotos().empty());
    EXPECT_TRUE(log.contains("FolderPhotoLibrary::saveImage()"));
}

TEST(FolderPhotoLibraryTest, ReportsAnImageThatCannotBeEncoded) {
    TempFolder folder;
    FolderPhotoLibrary library(folder.path());
    Image lying(4, 4);
    lying.pixels.resize(3);  // fewer bytes than its size claims
    // Both the picture with too few bytes and the empty one must answer with an error, and the
    // folder must then hold no file at all, not even a partly written one.
    for (const Image& image : {lying, Image()}) {
        EXPECT_TRUE(save(library, image).error) << image.width;
    }
    EXPECT_TRUE(library.savedPhotos().empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0);
    // Without a completion a failure is only logged.
    ScopedPlatformLogCapture log;
    library.saveImage(Image(), {});
    EXPECT_TRUE(log.contains("encode"));
}

TEST(FolderPhotoLibraryTest, OnABackgroundQueueThePhotoAppearsAndTheAnswerComesOnTheMainQueue) {
    TempFolder folder;
    ManualClock clock;
    RunLoop mainLoop(clock);
    // In manual mode queued work waits for runPending, so the test can look at the state between
    // the steps.
    SerialQueue queue("photos", SerialQueue::Mode::Manual);
    FolderPhotoLibrary library(folder.path(), frozenClock());
    library.encodeInBackground(queue, mainLoop);

    Image image = gradient(6, 3);
    SaveOutcome outcome;
    library.saveImage(image, [&](std::optional<std::string> error) {
        outcome.called = true;
        outcome.error = std::move(error);
    });
    image.pixel(0, 0)[0] = 9;  // the caller's picture is its own again at once
    EXPECT_TRUE(library.savedPhotos().empty()) << "nothing is encoded on the calling thread";

    ASSERT_EQ(queue.runPending(), 1u);
    ASSERT_EQ(library.savedPhotos().size(), 1u);
    EXPECT_FALSE(outcome.called) << "the answer waits for the main queue";
    mainLoop.drainMainQueue();
    ASSERT_TRUE(outcome.called);
    EXPECT_FALSE(outcome.error);
    // Compared with a fresh gradient and not with `image`, whose first byte was changed from 0 to
    // 9 after the call; the saved file must show the picture as it was when handed over.
    EXPECT_EQ(readPng(library.savedPhotos().front())->pixels, gradient(6, 3).pixels);

    // A failure comes back the same way, with its text.
    std::ofstream(folder / "file") << "in the way";
    FolderPhotoLibrary beneathAFile(folder / "file/Pictures");
    beneathAFile.encodeInBackground(queue, mainLoop);
    SaveOutcome failed;
    beneathAFile.saveImage(gradient(2, 2), [&](std::optional<std::string> error) {
        failed.called = true;
        failed.error = std::move(error);
    });
    ScopedPlatformLogCapture log;
    queue.runPending();
    mainLoop.drainMainQueue();
    ASSERT_TRUE(failed.called);
    ASSERT_TRUE(failed.error);
    EXPECT_NE(failed.error->find("pictures folder"), std::string::npos) << *failed.error;
}

}  // namespace
}  // namespace vantiro
