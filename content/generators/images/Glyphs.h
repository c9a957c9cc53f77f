// The icon glyphs of the interface images, drawn with a Pen in glyph
// coordinates ([-1, 1], y up). Each glyph is one shape language: strokes of
// kStroke width with round ends, solid fills where a silhouette reads better.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "Raster.h"

namespace vantiro::content {

constexpr float kStroke = 0.14f;

using Glyph = std::function<void(Pen&)>;

// All glyphs by name ("home", "gear", "bolt", ...).
const std::map<std::string, Glyph>& glyphs();

}  // namespace vantiro::content
