// Test double of the haptics: counts and the order of every call.
#pragma once

#include "platform/services/Haptics.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace vantiro {

class RecordingHaptics final : public Haptics {
public:
    // One entry per call: nullopt for a selection, the style for an impact.
    using Event = std::optional<ImpactStyle>;

    void selectionChanged() override { events_.emplace_back(std::nullopt); }
    void impactOccurred(ImpactStyle style) override { events_.emplace_back(style); }

    std::size_t selectionCount() const {
        std::size_t count = 0;
        for (const auto& event : events_) count += event ? 0 : 1;
        return count;
    }
    std::size_t impactCount() const { return events_.size() - selectionCount(); }
    const std::vector<Event>& events() const { return events_; }
    void clear() { events_.clear(); }

private:
    std::vector<Event> events_;
};

}  // namespace vantiro
