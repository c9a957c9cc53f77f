// Queued device motions: each completes at its end time, so the next one starts.
#include "platform/ar/DeviceMotion.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

TEST(DeviceMotion, FrameLongMotionsAllCompleteWhateverTheRounding) {
    DeviceMotion motion;
    const double frame = 1.0 / 60.0;
    // Frame times that accumulate rounding, as a run loop's do.
    double now = 0.1;
    motion.advance(now);
    for (int i = 0; i < 120; ++i) motion.move(Vector3(0.01f, 0.0f, 0.0f), 0.0f, 0.0f, frame);
    for (int i = 0; i < 200 && motion.isMoving(); ++i) {
        now += frame;
        motion.advance(now);
    }
    EXPECT_FALSE(motion.isMoving());
    EXPECT_NEAR(motion.pose()[3].x, 1.2f, 1e-3f);
}

}  // namespace
}  // namespace vantiro
