// Every image the generators make, by asset name. An image named N is
// written to "images/N.png" under the output folder; an asset name that the
// code writes with ".png" ("Camera Final.png") is the same image.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Raster.h"

namespace vantiro::content {

struct ImageEntry {
    std::string name;
    std::function<Canvas()> draw;
};

std::vector<ImageEntry> buttonImages();   // chrome, tools, cursor and info images
std::vector<ImageEntry> stickerImages();  // "Sticker 1" .. "Sticker 15" and textures

}  // namespace vantiro::content
