// What the fuzz targets share: a quiet platform log (a reader's "why this
// file did not load" line for every one of millions of inputs would be all
// the fuzzer did) and a scratch folder for readers that only take a path.
#pragma once

#include "platform/foundation/PlatformLog.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace vantiro::fuzz {

inline void silencePlatformLog() {
    setPlatformLogSink([](const std::string&) {});
}

// One folder per process, emptied before each input and removed at exit.
class ScratchFolder {
public:
    ScratchFolder() {
        // Shared memory where there is some: files written per input stay off the disk.
        std::error_code ignored;
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::is_directory(shm, ignored) ? shm : std::filesystem::temp_directory_path();
        path_ = base / ("vantiro-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_, ignored);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `bytes` as the file `name` inside the folder (parent folders
    // made), replacing what was there, and returns its path.
    std::filesystem::path write(const std::string& name, const std::uint8_t* bytes, std::size_t size) const {
        std::error_code ignored;
        const auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path(), ignored);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        return file;
    }

    // The same in an emptied folder: for readers that leave files behind
    // (a corrupt settings file is kept beside the new one).
    std::filesystem::path holdOnly(const std::string& name, const std::uint8_t* bytes, std::size_t size) const {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ignored)) std::filesystem::remove_all(entry.path(), ignored);
        return write(name, bytes, size);
    }

private:
    std::filesystem::path path_;
};

// The one scratch folder of the process, made on first use.
inline const ScratchFolder& scratch() {
    static const ScratchFolder folder;
    return folder;
}

}  // namespace vantiro::fuzz
