// Local notifications shown inside the window: a notification is due at the
// run loop's time of scheduling plus its delay, is delivered by the first
// update at or after that time, and shows as a banner for a few seconds
// (or until dismissed) that the renderer draws.
#pragma once

#include "platform/services/LocalNotifications.h"

#include <optional>
#include <vector>

namespace vantiro {

struct DeliveredNotification {
    std::string title;
    std::string body;
    double dueAt = 0.0;
    double deliveredAt = 0.0;
};

class DesktopLocalNotifications final : public LocalNotifications {
public:
    static constexpr double kBannerSeconds = 4.0;

    // `grantAuthorization` is the user's answer to the permission question.
    explicit DesktopLocalNotifications(bool grantAuthorization = true) : answer_(grantAuthorization) {}

    void requestAuthorization(std::function<void(bool granted)> completion) override;
    bool isAuthorized() const override { return authorized_; }
    bool schedule(const std::string& title, const std::string& body, double delaySeconds) override;

    void update(double now);

    // The newest delivered notification while its banner shows.
    std::optional<DeliveredNotification> banner() const;
    void dismissBanner() { bannerDismissed_ = true; }
    const std::vector<DeliveredNotification>& delivered() const { return delivered_; }
    std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        std::string title;
        std::string body;
        double dueAt = 0.0;
        std::size_t order = 0;  // keeps equal due times in scheduling order
    };

    bool answer_;
    bool authorized_ = false;
    double now_ = 0.0;
    std::size_t nextOrder_ = 0;
    std::vector<Pending> pending_;
    std::vector<DeliveredNotification> delivered_;
    bool bannerDismissed_ = false;
};

}  // namespace vantiro
