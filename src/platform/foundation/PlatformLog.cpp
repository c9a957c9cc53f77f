/*
 * Sends each diagnostic line to one process-wide sink, or to standard error when none is set. One
 * mutex guards both calling and swapping the sink, and a capture object uses that swap to collect
 * lines for its lifetime. Captures that overlap must end in reverse order, since each puts back
 * the sink it found.
 */
#include "PlatformLog.h"

#include <iostream>
#include <memory>
#include <mutex>

namespace vantiro {
namespace {

// Built on first use, so logging also works while other globals are still being initialised.
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

PlatformLogSink& currentSink() {
    static PlatformLogSink sink;
    return sink;
}

}  // namespace

void platformLog(std::string_view where, std::string_view message) {
    std::string line;
    line.reserve(where.size() + message.size() + 2);
    line.append(where).append(": ").append(message);
    // Held while the sink runs, so a sink must not log or swap sinks itself: the mutex is not
    // recursive.
    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        currentSink()(line);
    } else {
        std::cerr << line << '\n';
    }
}

PlatformLogSink setPlatformLogSink(PlatformLogSink sink) {
    std::lock_guard lock(sinkMutex());
    PlatformLogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

struct ScopedPlatformLogCapture::State {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

ScopedPlatformLogCapture::ScopedPlatformLogCapture() : state_(std::make_unique<State>()) {
    State* state = state_.get();
    previous_ = setPlatformLogSink([state](const std::string& line) {
        std::lock_guard lock(state->mutex);
        state->lines.push_back(line);
    });
}

ScopedPlatformLogCapture::~ScopedPlatformLogCapture() {
    // The swap waits for a running sink call to finish, so no thread still uses state_ when it is
    // destroyed afterwards.
    setPlatformLogSink(std::move(previous_));
}

std::vector<std::string> ScopedPlatformLogCapture::lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

bool ScopedPlatformLogCapture::contains(std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    for (const auto& line : state_->lines) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace vantiro
