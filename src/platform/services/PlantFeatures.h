// What the plant classifier looks at in a picture: its shape as a histogram
// of oriented gradients and its colours as a hue-saturation histogram, both
// of the picture scaled to 32 x 32. The model file is trained on exactly
// these numbers (by the content generator that writes it), so the two must
// never differ: both build this one file.
#pragma once

#include <cstdint>
#include <vector>

namespace vantiro {

inline constexpr int kPlantFeatureSide = 32;

// `rgba`: width * height RGBA8 pixels, rows top to bottom. Empty for an empty picture.
std::vector<float> plantFeatures(const std::uint8_t* rgba, int width, int height);

}  // namespace vantiro
