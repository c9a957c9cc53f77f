// The store review prompt ("enjoying the app? rate it"). The desktop has no
// store, so it shows a small in-app prompt the renderer draws until the user
// dismisses it.
#pragma once

#include <cstddef>

namespace vantiro {

class StoreReview {
public:
    virtual ~StoreReview() = default;
    virtual void requestReview() = 0;
};

class DesktopStoreReview final : public StoreReview {
public:
    void requestReview() override {
        promptVisible_ = true;
        ++requestCount_;
    }
    bool isPromptVisible() const { return promptVisible_; }
    void dismissPrompt() { promptVisible_ = false; }
    std::size_t requestCount() const { return requestCount_; }

private:
    bool promptVisible_ = false;
    std::size_t requestCount_ = 0;
};

// Test double: counts the requests.
class RecordingStoreReview final : public StoreReview {
public:
    void requestReview() override { ++requestCount_; }
    std::size_t requestCount() const { return requestCount_; }

private:
    std::size_t requestCount_ = 0;
};

}  // namespace vantiro
