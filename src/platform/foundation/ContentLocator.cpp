/*
 * Turns a logical name into the path of an existing regular file by trying the roots in list
 * order, so an earlier root hides the same name in a later one. Both lookups check the name before
 * they touch the disk.
 */
#include "ContentLocator.h"

#include <cstdlib>
#include <system_error>

#ifndef VANTIRO_DEFAULT_CONTENT_ROOTS
#define VANTIRO_DEFAULT_CONTENT_ROOTS ""
#endif

namespace vantiro {
namespace {

// Empty parts are skipped: "/a::/b:" gives "/a" and "/b".
std::vector<std::filesystem::path> splitRoots(std::string_view list) {
    std::vector<std::filesystem::path> roots;
    while (!list.empty()) {
        const auto colon = list.find(':');
        const auto part = list.substr(0, colon);
        if (!part.empty()) roots.emplace_back(std::string(part));
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return roots;
}

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload makes an unreadable or missing path a plain false instead of an
    // exception.
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

ContentLocator::ContentLocator(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

ContentLocator ContentLocator::fromEnvironment() {
    // A variable set to an empty string counts as unset and falls back to the built-in list.
    if (const char* fromEnv = std::getenv("VANTIRO_CONTENT_DIR"); fromEnv && *fromEnv) {
        return ContentLocator(splitRoots(fromEnv));
    }
    return ContentLocator(splitRoots(VANTIRO_DEFAULT_CONTENT_ROOTS));
}

bool ContentLocator::isSafeLogicalName(std::string_view logicalName) {
    if (logicalName.empty()) return false;
    const std::filesystem::path path{std::string(logicalName)};
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const auto& step : path) {
        // Whole steps are compared, so "a/../b" is refused while "a..b" passes.
        if (step == "..") return false;
    }
    return true;
}

std::optional<std::filesystem::path> ContentLocator::resolve(std::string_view logicalName) const {
    if (!isSafeLogicalName(logicalName)) return std::nullopt;
    for (const auto& root : roots_) {
        auto candidate = root / std::string(logicalName);
        if (isRegularFile(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> ContentLocator::resolve(
    std::string_view logicalName, std::initializer_list<std::string_view> extensions) const {
    if (!isSafeLogicalName(logicalName)) return std::nullopt;
    const std::filesystem::path asGiven{std::string(logicalName)};
    for (const auto extension : extensions) {
        auto swapped = asGiven;
        swapped.replace_extension(std::string(extension));
        // Extensions are the outer loop and roots the inner one: with ".gltf" listed before
        // ".glb", a ".gltf" in the last root wins over a ".glb" in the first.
        if (auto found = resolve(swapped.string())) return found;
    }
    return resolve(logicalName);
}

}  // namespace vantiro
