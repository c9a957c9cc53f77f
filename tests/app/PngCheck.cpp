// vantiro_png_check FILE WIDTH HEIGHT: exits 0 when FILE is a PNG of that
// size whose pixels are not all one colour (a blank or failed render is);
// otherwise prints why and exits 1. The window and snapshot tests use it.
#include "platform/foundation/Image.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: vantiro_png_check FILE WIDTH HEIGHT\n");
        return 2;
    }
    std::string error;
    const auto image = vantiro::readPng(argv[1], &error);
    if (!image) {
        std::fprintf(stderr, "%s: not a readable PNG: %s\n", argv[1], error.c_str());
        return 1;
    }
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    if (image->width != width || image->height != height) {
        std::fprintf(stderr, "%s: %dx%d, wanted %dx%d\n", argv[1], image->width, image->height, width, height);
        return 1;
    }
    // A picture of the screen has many colours: the room, the chrome, text.
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < image->pixels.size() && colours.size() < 64; i += 4) {
        std::uint32_t rgba = 0;
        std::memcpy(&rgba, &image->pixels[i], 4);
        colours.insert(rgba);
    }
    if (colours.size() < 64) {
        std::fprintf(stderr, "%s: only %zu colours; the picture is blank or nearly so\n", argv[1], colours.size());
        return 1;
    }
    std::printf("%s: %dx%d, not blank\n", argv[1], width, height);
    return 0;
}
