// vantiro_make_images OUTPUT_DIR [--list]: draws every interface image and
// sticker into OUTPUT_DIR/images/<asset name>.png (or lists the names).
#include <cstdio>
#include <filesystem>
#include <string>

#include "images/ImageCatalogue.h"

int main(int argc, char** argv) {
    using namespace vantiro::content;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR | --list\n", argv[0]);
        return 2;
    }
    const std::string arg = argv[1];
    std::vector<ImageEntry> all = buttonImages();
    const std::vector<ImageEntry> stickers = stickerImages();
    all.insert(all.end(), stickers.begin(), stickers.end());
    if (arg == "--list") {
        for (const ImageEntry& entry : all) std::printf("%s\n", entry.name.c_str());
        return 0;
    }
    // Start clean so a renamed image leaves no stale file behind.
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(arg) / "images", ec);
    int failures = 0;
    for (const ImageEntry& entry : all) {
        std::string error;
        if (!entry.draw().writePng(std::filesystem::path(arg) / "images" / (entry.name + ".png"), &error)) {
            std::fprintf(stderr, "vantiro_make_images: %s: %s\n", entry.name.c_str(), error.c_str());
            ++failures;
        }
    }
    std::printf("vantiro_make_images: wrote %zu images\n", all.size() - static_cast<std::size_t>(failures));
    return failures == 0 ? 0 : 1;
}
