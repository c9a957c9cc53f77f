// Extruded text: glyph outlines from FreeType, curves flattened to
// `flatness`, faces filled with the GLU tessellator (non-zero winding, as
// font outlines are drawn), sides joining the front and back outlines.
// The text starts at x = 0 on the baseline y = 0 and spans z from 0 to
// extrusionDepth; further lines go down by the font's line height.
#pragma once

#include "Geometry.h"

#include <filesystem>
#include <string>

namespace vantiro {

// An empty mesh, with a platformLog line, when the font cannot be read.
TriangleMesh makeTextMesh(const TextParameters& parameters, const std::filesystem::path& fontFile);

}  // namespace vantiro
