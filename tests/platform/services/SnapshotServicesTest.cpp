// The AR view snapshot without a renderer, and PNG encoding off the main
// thread: nothing is encoded on the caller's thread, and the bytes come back
// on the main queue, decoding to the picture given.
#include "platform/foundation/Clock.h"
#include "platform/foundation/PlatformLog.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/services/BackgroundPngEncoder.h"
#include "platform/services/BlankARViewSnapshotter.h"

#include <gtest/gtest.h>

#include <optional>

namespace vantiro {
namespace {

// 3 x 2 pixels of four bytes make 24 bytes, the largest being 23 * 11 = 253, so no value wraps and
// all differ. Alpha varies as well, so a round trip that dropped or multiplied it would be
// noticed.
Image testPicture() {
    Image picture(3, 2);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = static_cast<std::uint8_t>(i * 11);
    return picture;
}

TEST(BlankARViewSnapshotterTest, GivesAFullSizeBlackPictureAndSaysWhy) {
    ScopedPlatformLogCapture log;
    BlankARViewSnapshotter snapshotter("no OpenGL here");
    const Image picture = snapshotter.snapshot();
    EXPECT_EQ(picture.width, kARViewSnapshotWidth);
    EXPECT_EQ(picture.height, kARViewSnapshotHeight);
    // The last pixel of the last row: reading it checks the fill up to the very end of the buffer,
    // not just the start.
    const std::uint8_t* corner = picture.pixel(kARViewSnapshotWidth - 1, kARViewSnapshotHeight - 1);
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
    EXPECT_EQ(corner[3], 255);
    // Exactly one line, and it must carry the reason passed to the constructor.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("no OpenGL here"), std::string::npos);
}

TEST(BackgroundPngEncoderTest, EncodesOnTheQueueAndAnswersOnTheMainQueue) {
    ManualClock clock;
    RunLoop mainLoop(clock);
    SerialQueue queue("encoding", SerialQueue::Mode::Manual);
    std::optional<EncodedPng> answer;
    encodePngInBackground(testPicture(), queue, mainLoop, [&](EncodedPng encoded) { answer = std::move(encoded); });
    // Draining the main queue first shows that the encoding was not simply posted there.
    mainLoop.drainMainQueue();
    EXPECT_FALSE(answer) << "nothing is encoded before the queue runs";
    // The encoding is one task on the queue; its answer then waits as a separate task on the main
    // queue.
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_FALSE(answer) << "the answer waits for the main queue";
    mainLoop.drainMainQueue();
    ASSERT_TRUE(answer);
    ASSERT_TRUE(answer->bytes) << answer->error;
    const auto decoded = decodePng(*answer->bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, testPicture().pixels);
}

TEST(BackgroundPngEncoderTest, OnAThreadTheAnswerStillComesOnTheMainQueue) {
    ManualClock clock;
    RunLoop mainLoop(clock);
    SerialQueue queue("encoding", SerialQueue::Mode::Thread);
    // A plain int is enough although a worker thread is involved, because the handler runs inside
    // drainMainQueue on the test's own thread.
    int answers = 0;
    encodePngInBackground(testPicture(), queue, mainLoop, [&](EncodedPng encoded) {
        answers += encoded.bytes ? 1 : 0;
    });
    // Without this wait the drain below could run before the worker has posted its answer, and the
    // test would fail now and then.
    queue.waitUntilIdle();
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(mainLoop.drainMainQueue(), 1u);
    EXPECT_EQ(answers, 1);

    // A picture that cannot be encoded answers with the reason, not a crash.
    Image broken(4, 4);
    // A 4 x 4 picture needs 64 bytes, so three cannot fill it.
    broken.pixels.resize(3);
    std::optional<EncodedPng> failure;
    encodePngInBackground(broken, queue, mainLoop, [&](EncodedPng encoded) { failure = std::move(encoded); });
    queue.waitUntilIdle();
    mainLoop.drainMainQueue();
    ASSERT_TRUE(failure);
    // A failed encoding still calls the handler, with `bytes` empty and the reason in `error`.
    EXPECT_FALSE(failure->bytes);
    EXPECT_FALSE(failure->error.empty());
}

}  // namespace
}  // namespace vantiro
