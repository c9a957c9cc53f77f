// Test double of the interface sound player: records every request in order;
// a test can name sounds that count as missing.
#pragma once

#include "platform/services/SoundPlayer.h"

#include <set>
#include <vector>

namespace vantiro {

class RecordingSoundPlayer final : public SoundPlayer {
public:
    struct Request {
        std::string baseName;
        std::string extension;
        bool operator==(const Request&) const = default;
    };

    bool play(std::string_view baseName, std::string_view extension) override {
        requests_.push_back({std::string(baseName), std::string(extension)});
        return missing_.count(std::string(baseName)) == 0;
    }

    void setMissing(std::string baseName) { missing_.insert(std::move(baseName)); }
    const std::vector<Request>& requests() const { return requests_; }
    // Base names only, in order: the usual thing a test compares.
    std::vector<std::string> playedNames() const {
        std::vector<std::string> names;
        for (const auto& request : requests_) names.push_back(request.baseName);
        return names;
    }
    void clear() { requests_.clear(); }

private:
    std::vector<Request> requests_;
    std::set<std::string> missing_;
};

}  // namespace vantiro
