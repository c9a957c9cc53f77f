// Local notifications: ask the user once for permission, then schedule a
// notification with a title and a body to appear after a delay.
#pragma once

#include <functional>
#include <string>

namespace vantiro {

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    // The completion learns whether notifications may be shown.
    virtual void requestAuthorization(std::function<void(bool granted)> completion) = 0;
    virtual bool isAuthorized() const = 0;
    // False (nothing scheduled) without authorisation or with a delay that is
    // not a positive, finite number of seconds.
    virtual bool schedule(const std::string& title, const std::string& body, double delaySeconds) = 0;
};

}  // namespace vantiro
