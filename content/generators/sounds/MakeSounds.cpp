// vantiro_make_sounds OUTPUT_DIR [--list]: synthesises every sound into
// OUTPUT_DIR at its logical name (or lists the names). Two worker threads
// share the list, since the songs dominate the time.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "Mp3Writer.h"
#include "SoundCatalogue.h"

int main(int argc, char** argv) {
    using namespace vantiro::content;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR | --list\n", argv[0]);
        return 2;
    }
    const std::string arg = argv[1];
    std::vector<SoundEntry> all = songs();  // longest first
    for (auto family : {ambienceLoops, uiSounds, weaponSounds}) {
        std::vector<SoundEntry> part = family();
        all.insert(all.end(), part.begin(), part.end());
    }
    if (arg == "--list") {
        for (const SoundEntry& entry : all) std::printf("%s\n", entry.logicalName.c_str());
        return 0;
    }
    // Start clean so a renamed sound leaves no stale file behind.
    for (const char* folder : {"sounds", "art.scnassets/#Ambiance", "art.scnassets/#Music", "art.scnassets/#Weapons/#SFX"}) {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(arg) / folder, ec);
    }
    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    auto work = [&] {
        for (std::size_t i = next++; i < all.size(); i = next++) {
            std::string error;
            if (!writeMp3(all[i].render(), std::filesystem::path(arg) / all[i].logicalName, all[i].kbps, &error)) {
                std::fprintf(stderr, "vantiro_make_sounds: %s: %s\n", all[i].logicalName.c_str(), error.c_str());
                ++failures;
            }
        }
    };
    std::thread helper(work);
    work();
    helper.join();
    std::printf("vantiro_make_sounds: wrote %zu sounds\n", all.size() - static_cast<std::size_t>(failures.load()));
    return failures == 0 ? 0 : 1;
}
