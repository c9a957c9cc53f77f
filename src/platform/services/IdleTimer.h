// Whether the screen may dim and lock while the user holds still (filming,
// measuring). The desktop keeps the flag; the front end inhibits the
// screensaver from it.
#pragma once

#include <vector>

namespace vantiro {

class IdleTimer {
public:
    virtual ~IdleTimer() = default;
    virtual void setIdleTimerDisabled(bool disabled) = 0;
    virtual bool isIdleTimerDisabled() const = 0;
};

class DesktopIdleTimer final : public IdleTimer {
public:
    void setIdleTimerDisabled(bool disabled) override { disabled_ = disabled; }
    bool isIdleTimerDisabled() const override { return disabled_; }

private:
    bool disabled_ = false;
};

// Test double: every setting in order.
class RecordingIdleTimer final : public IdleTimer {
public:
    void setIdleTimerDisabled(bool disabled) override {
        disabled_ = disabled;
        settings_.push_back(disabled);
    }
    bool isIdleTimerDisabled() const override { return disabled_; }
    const std::vector<bool>& settings() const { return settings_; }

private:
    bool disabled_ = false;
    std::vector<bool> settings_;
};

}  // namespace vantiro
