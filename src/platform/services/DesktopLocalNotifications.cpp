/*
 * Keeps scheduled notifications in a pending list until update() moves the due ones to the
 * delivered list, whose last entry feeds the banner. Due times count from the latest update(), and
 * schedule() drops everything until requestAuthorization() has been granted.
 */
#include "platform/services/DesktopLocalNotifications.h"

#include "platform/foundation/PlatformLog.h"

#include <algorithm>
#include <cmath>

namespace vantiro {

void DesktopLocalNotifications::requestAuthorization(std::function<void(bool granted)> completion) {
    // Set before the completion runs, so the callback can already schedule.
    authorized_ = answer_;
    if (completion) completion(authorized_);
}

bool DesktopLocalNotifications::schedule(const std::string& title, const std::string& body, double delaySeconds) {
    if (!authorized_) {
        platformLog("DesktopLocalNotifications::schedule()", "not authorised; \"" + title + "\" is dropped");
        return false;
    }
    // NaN needs the isfinite test: it would pass the comparison and then count as due at once.
    // Infinity would stay pending forever.
    if (!std::isfinite(delaySeconds) || delaySeconds <= 0.0) {
        platformLog("DesktopLocalNotifications::schedule()",
                    "delay " + std::to_string(delaySeconds) + " s is not positive; \"" + title + "\" is dropped");
        return false;
    }
    pending_.push_back({title, body, now_ + delaySeconds, nextOrder_++});
    return true;
}

void DesktopLocalNotifications::update(double now) {
    now_ = now;
    std::vector<Pending> due;
    // A due time equal to now counts as due.
    auto firstDue = std::stable_partition(pending_.begin(), pending_.end(),
                                          [now](const Pending& pending) { return pending.dueAt > now; });
    due.assign(std::make_move_iterator(firstDue), std::make_move_iterator(pending_.end()));
    pending_.erase(firstDue, pending_.end());
    // After a long gap several may be due together: due times 5 and 3 at an update at 6 are
    // delivered as 3, then 5, and the banner shows the one due at 5.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
    });
    for (auto& notification : due) {
        delivered_.push_back({std::move(notification.title), std::move(notification.body), notification.dueAt, now});
        bannerDismissed_ = false;
    }
}

std::optional<DeliveredNotification> DesktopLocalNotifications::banner() const {
    if (delivered_.empty() || bannerDismissed_) return std::nullopt;
    const auto& newest = delivered_.back();
    // Counted from delivery, not from the due time, so a late notification still gets its full
    // display time.
    if (now_ >= newest.deliveredAt + kBannerSeconds) return std::nullopt;
    return newest;
}

}  // namespace vantiro
