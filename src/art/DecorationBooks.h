// The four decoration books: each entry's model file (under "art.scnassets/",
// without ".scn"), its display name and where it may stand.
#pragma once

#include "core/ControllerTypes.h"

#include <string>
#include <vector>

namespace vantiro {

struct DecorationEntry {
    std::string modelPath;
    std::string name;
    Surface anchoring;
};

// "3D Decorations", 33 entries: the book at start-up and after a reset.
const std::vector<DecorationEntry>& defaultDecorationBook();
// "Plants", 21 entries.
const std::vector<DecorationEntry>& plantsDecorationBook();
// "Landscape", 14 entries.
const std::vector<DecorationEntry>& landscapeDecorationBook();
// "Items", 7 entries.
const std::vector<DecorationEntry>& itemsDecorationBook();

}  // namespace vantiro
