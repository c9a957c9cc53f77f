/*
 * Drives the desktop notifications by hand through `update()`, which takes the absolute time in
 * seconds. Permission has to be requested before `schedule()` accepts anything; a delay counts
 * from the last update, and the update that reaches the due time moves the notification to the
 * delivered list and shows it as the banner.
 */
#include "platform/foundation/PlatformLog.h"
#include "platform/services/DesktopLocalNotifications.h"

#include <gtest/gtest.h>

#include <limits>

namespace vantiro {
namespace {

// Permission is granted by default here, and an empty callback is accepted.
DesktopLocalNotifications authorised() {
    DesktopLocalNotifications notifications;
    notifications.requestAuthorization({});
    return notifications;
}

TEST(DesktopLocalNotificationsTest, DeliversAfterTheDelayAndNotBefore) {
    auto notifications = authorised();
    notifications.update(100.0);
    ASSERT_TRUE(notifications.schedule("Countdown", "Time is up!", 5.0));

    notifications.update(104.99);
    EXPECT_TRUE(notifications.delivered().empty());
    EXPECT_FALSE(notifications.banner());
    // Scheduled at 100 with a delay of 5, it is due at exactly 105; the boundary itself counts as
    // due.
    notifications.update(105.0);
    ASSERT_EQ(notifications.delivered().size(), 1u);
    EXPECT_EQ(notifications.delivered()[0].title, "Countdown");
    EXPECT_EQ(notifications.delivered()[0].body, "Time is up!");
    ASSERT_TRUE(notifications.banner());
    EXPECT_EQ(notifications.banner()->title, "Countdown");

    notifications.update(105.0 + DesktopLocalNotifications::kBannerSeconds);
    EXPECT_FALSE(notifications.banner());
    EXPECT_EQ(notifications.delivered().size(), 1u);  // delivered once only
}

TEST(DesktopLocalNotificationsTest, SeveralDueInOneFrameArriveInDueOrder) {
    auto notifications = authorised();
    notifications.update(0.0);
    notifications.schedule("late", "", 3.0);
    notifications.schedule("early", "", 1.0);
    // Due at the same moment as "early", so the order of scheduling must decide between them.
    notifications.schedule("tie", "", 1.0);
    notifications.update(10.0);
    ASSERT_EQ(notifications.delivered().size(), 3u);
    EXPECT_EQ(notifications.delivered()[0].title, "early");
    EXPECT_EQ(notifications.delivered()[1].title, "tie");
    EXPECT_EQ(notifications.delivered()[2].title, "late");
    // One banner shows at a time, and the last one delivered keeps it.
    EXPECT_EQ(notifications.banner()->title, "late");
    notifications.dismissBanner();
    EXPECT_FALSE(notifications.banner());
}

TEST(DesktopLocalNotificationsTest, NothingIsScheduledWithoutPermissionOrWithABadDelay) {
    DesktopLocalNotifications refused(false);
    ScopedPlatformLogCapture log;
    EXPECT_FALSE(refused.schedule("before asking", "", 1.0));
    // Starts as true so that the false below proves the callback ran, and ran before
    // `requestAuthorization` returned.
    bool answer = true;
    refused.requestAuthorization([&](bool granted) { answer = granted; });
    EXPECT_FALSE(answer);
    EXPECT_FALSE(refused.schedule("refused", "", 1.0));

    auto notifications = authorised();
    // NaN compares false with everything, so a plain `delay <= 0` test would let it through.
    for (const double delay : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(notifications.schedule("bad", "", delay)) << delay;
    }
    EXPECT_EQ(notifications.pendingCount(), 0u);
    notifications.update(1e9);
    EXPECT_TRUE(notifications.delivered().empty());
    EXPECT_FALSE(log.lines().empty());
}

}  // namespace
}  // namespace vantiro
