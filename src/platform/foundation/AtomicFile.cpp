/*
 * Writes a complete file through a temporary sibling: create the folder, write, flush, close,
 * rename, then flush the folder. Each step before the rename can still fail without touching the
 * destination, and the failure paths remove the temporary file. Errors travel as a false return
 * plus an optional message built from errno.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vantiro {
namespace {

bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

std::string lastSystemError(std::string_view what) {
    return std::string(what) + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may accept only part of the bytes, so the loop drops what was taken and
        // continues with the rest; a signal interruption is simply retried.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename is only durable once the folder entry itself reaches the disk.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure is ignored here because the rename has already taken place and the new file is
    // visible.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    if (path.empty() || !path.has_filename()) return fail(error, "no file name in '" + path.string() + "'");
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";

    std::error_code fsError;
    std::filesystem::create_directories(folder, fsError);
    if (fsError) return fail(error, "cannot create folder '" + folder.string() + "': " + fsError.message());

    // Appending step by step sidesteps a false -Wrestrict alarm of GCC 12 on "." + string.
    std::string hiddenName(".");
    // "settings.json" becomes ".settings.json.tmp-XXXXXX". It shares the destination's folder
    // because rename cannot move a file between file systems.
    hiddenName.append(path.filename().string()).append(".tmp-XXXXXX");
    std::string temporary = (folder / hiddenName).string();
    // mkstemp overwrites the X's in place, so from here on temporary holds the real name.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return fail(error, lastSystemError("cannot create a temporary file in '" + folder.string() + "'"));

    const auto discard = [&](std::string message) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail(error, std::move(message));
    };
    // mkstemp makes the file 0600; settings and pictures are ordinary user files.
    ::fchmod(fd, 0644);
    if (!writeAll(fd, bytes)) return discard(lastSystemError("cannot write '" + temporary + "'"));
    if (::fsync(fd) != 0) return discard(lastSystemError("cannot flush '" + temporary + "'"));
    if (::close(fd) != 0) {
        ::unlink(temporary.c_str());
        return fail(error, lastSystemError("cannot close '" + temporary + "'"));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // The message is built before unlink, which could overwrite errno.
        const std::string message = lastSystemError("cannot replace '" + path.string() + "'");
        ::unlink(temporary.c_str());
        return fail(error, message);
    }
    syncFolder(folder);
    return true;
}

}  // namespace vantiro
