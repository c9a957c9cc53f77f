// Test double of the local notifications: records authorisation requests and
// every scheduled notification in order; a test sets the user's answer.
#pragma once

#include "platform/services/LocalNotifications.h"

#include <cstddef>
#include <vector>

namespace vantiro {

class RecordingLocalNotifications final : public LocalNotifications {
public:
    struct Scheduled {
        std::string title;
        std::string body;
        double delaySeconds = 0.0;
    };

    void requestAuthorization(std::function<void(bool granted)> completion) override {
        ++authorizationRequests_;
        // Set before the completion runs, so the completion can already schedule. It runs inside
        // this call, not later.
        authorized_ = answer_;
        if (completion) completion(answer_);
    }
    bool isAuthorized() const override { return authorized_; }
    bool schedule(const std::string& title, const std::string& body, double delaySeconds) override {
        // A refused notification is not recorded.
        if (!authorized_) return false;
        scheduled_.push_back({title, body, delaySeconds});
        return true;
    }

    // Takes effect with the next request; an authorisation already given or denied stands until
    // then.
    void setAuthorizationAnswer(bool granted) { answer_ = granted; }
    std::size_t authorizationRequests() const { return authorizationRequests_; }
    const std::vector<Scheduled>& scheduled() const { return scheduled_; }

private:
    // Requests are granted unless a test says otherwise, but nothing counts as authorised before
    // the first request.
    bool answer_ = true;
    bool authorized_ = false;
    std::size_t authorizationRequests_ = 0;
    std::vector<Scheduled> scheduled_;
};

}  // namespace vantiro
