// Diagnostics of the platform layer ("why a file did not load"), kept apart
// from the controller's own log. Messages name where they come from:
//   platformLog("UserDefaults::load()", "corrupt file kept as ...").
// Thread-safe; tests swap the sink to read what was said.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

void platformLog(std::string_view where, std::string_view message);

// Replaces the sink (nullptr restores the default, standard error) and
// returns the previous one.
using PlatformLogSink = std::function<void(const std::string& line)>;
PlatformLogSink setPlatformLogSink(PlatformLogSink sink);

// Collects every line while alive; restores the previous sink on destruction.
class ScopedPlatformLogCapture {
public:
    ScopedPlatformLogCapture();
    ~ScopedPlatformLogCapture();
    ScopedPlatformLogCapture(const ScopedPlatformLogCapture&) = delete;
    ScopedPlatformLogCapture& operator=(const ScopedPlatformLogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(std::string_view fragment) const;

private:
    struct State;
    std::unique_ptr<State> state_;
    PlatformLogSink previous_;
};

}  // namespace vantiro
