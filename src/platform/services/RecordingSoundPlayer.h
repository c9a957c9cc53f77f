// Test double of the interface sound player: records every request in order;
// a test can name sounds that count as missing. Given another player (the
// runner's, on a silent engine) it also plays each sound there, so the
// engine shows what is sounding now.
#pragma once

#include "platform/services/SoundPlayer.h"

#include <memory>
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

    RecordingSoundPlayer() = default;
    explicit RecordingSoundPlayer(std::unique_ptr<SoundPlayer> alsoOn) : alsoOn_(std::move(alsoOn)) {}

    bool play(std::string_view baseName, std::string_view extension) override {
        requests_.push_back({std::string(baseName), std::string(extension)});
        if (missing_.count(std::string(baseName)) > 0) return false;
        return alsoOn_ ? alsoOn_->play(baseName, extension) : true;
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
    std::unique_ptr<SoundPlayer> alsoOn_;
};

}  // namespace vantiro
