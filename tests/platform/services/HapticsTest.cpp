/*
 * Checks that a haptic call both shows a timed on-screen cue and calls the rumble hook, if one is
 * set. The cue is stamped with the time last given to `update()`, which also decides when it
 * expires.
 */
#include "platform/services/DesktopHaptics.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vantiro {
namespace {

TEST(DesktopHapticsTest, EachHapticShowsABriefCueAndRumbles) {
    DesktopHaptics haptics;
    std::vector<std::pair<float, double>> rumbles;
    haptics.setRumbleHook([&](float strength, double seconds) { rumbles.emplace_back(strength, seconds); });

    EXPECT_FALSE(haptics.activeCue());
    haptics.update(10.0);
    haptics.selectionChanged();
    ASSERT_TRUE(haptics.activeCue());
    EXPECT_EQ(haptics.activeCue()->kind, HapticKind::selection);
    EXPECT_DOUBLE_EQ(haptics.activeCue()->startedAt, 10.0);

    // The end is exclusive: at exactly start plus length the cue is gone. The length comes from
    // `hapticCueFor`, so retuning it does not break the test.
    haptics.update(10.0 + hapticCueFor(HapticKind::selection, 0.0).seconds);
    EXPECT_FALSE(haptics.activeCue());

    haptics.impactOccurred(ImpactStyle::light);
    haptics.impactOccurred(ImpactStyle::heavy);
    ASSERT_TRUE(haptics.activeCue());
    // The two impacts came without an update between them; the later one replaces the cue, while
    // both still rumble.
    EXPECT_EQ(haptics.activeCue()->kind, HapticKind::heavyImpact);

    ASSERT_EQ(rumbles.size(), 3u);
    // Heavier haptics feel stronger and last longer.
    EXPECT_LT(rumbles[0].first, rumbles[1].first);
    EXPECT_LT(rumbles[1].first, rumbles[2].first);
    EXPECT_LT(rumbles[1].second, rumbles[2].second);
}

TEST(DesktopHapticsTest, WorksWithoutARumbleHook) {
    DesktopHaptics haptics;
    haptics.impactOccurred(ImpactStyle::medium);
    ASSERT_TRUE(haptics.activeCue());
    EXPECT_EQ(haptics.activeCue()->kind, HapticKind::mediumImpact);
}

}  // namespace
}  // namespace vantiro
