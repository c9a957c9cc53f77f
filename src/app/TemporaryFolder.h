// A fresh, empty folder for one run's data, removed with everything in it
// when the run ends (also when it ends in an error).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vantiro {

class TemporaryFolder {
public:
    // Under the system's temporary folder, named "<prefix>XXXXXX"; nullopt
    // (with `error`) when none can be made.
    static std::optional<TemporaryFolder> make(const std::string& prefix, std::string* error = nullptr);

    ~TemporaryFolder();
    TemporaryFolder(TemporaryFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    TemporaryFolder& operator=(TemporaryFolder&&) = delete;
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    explicit TemporaryFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

}  // namespace vantiro
