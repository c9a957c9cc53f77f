/*
 * Starts the opener as a child process and leaves waiting for its exit to a detached thread.
 */
#include "platform/services/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace vantiro {

std::optional<std::string> openWithDesktop(const std::filesystem::path& path) {
    std::string program = "xdg-open";
    std::string argument = path.string();
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so errno is not consulted here.
    const int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) return "cannot start xdg-open: " + std::string(std::strerror(error));
    // Reaped off the main thread: xdg-open may wait for the application it starts.
    std::thread([child] {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated; without a completed wait the
        // exited child would remain a zombie.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return std::nullopt;
}

}  // namespace vantiro
