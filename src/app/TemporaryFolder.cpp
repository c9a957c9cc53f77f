/*
 * Creates a uniquely named folder and deletes it with its contents when the owning object is
 * destroyed. An empty path_ means the object owns nothing; a moved-from object is left that way,
 * so the folder is removed once.
 */
#include "TemporaryFolder.h"

#include "platform/foundation/PlatformLog.h"

#include <cerrno>
#include <cstring>
#include <stdlib.h>
#include <vector>

namespace vantiro {

std::optional<TemporaryFolder> TemporaryFolder::make(const std::string& prefix, std::string* error) {
    std::error_code code;
    const auto base = std::filesystem::temp_directory_path(code);
    if (code) {
        if (error) *error = "no temporary folder: " + code.message();
        return std::nullopt;
    }
    // mkdtemp overwrites the six X's in place, so it needs a writable, null-terminated copy.
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        if (error) *error = "cannot make a folder under " + base.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return TemporaryFolder(std::filesystem::path(buffer.data()));
}

TemporaryFolder::~TemporaryFolder() {
    if (path_.empty()) return;
    std::error_code code;
    std::filesystem::remove_all(path_, code);
    if (code) platformLog("TemporaryFolder::~TemporaryFolder()", "cannot remove " + path_.string() + ": " + code.message());
}

}  // namespace vantiro
