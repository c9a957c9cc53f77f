// The highlight technique: how nodes whose category bit mask matches are
// drawn (an outline of `width` screen pixels in `color` around their
// silhouette, and/or `glow` added to their emission). Read from the JSON
// the content ships as data/NodeTechnique.json:
//   {"highlight": {"categoryBitMask": 2, "style": "outline",
//                  "color": [r, g, b, a], "width": 3.0, "glow": 0.35}}
// `style` is "outline" (outline plus glow) or "glow" (glow only).
#pragma once

#include "platform/foundation/ContentLocator.h"
#include "platform/foundation/Math.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace vantiro {

struct HighlightStyle {
    std::uint32_t categoryBitMask = 2;
    bool outline = true;
    Vector4 color{0.25f, 0.95f, 1.0f, 1.0f};  // linear RGBA
    float width = 3.0f;                       // pixels at scale 1 (points)
    float glow = 0.35f;                       // 0..1, added to emission
};

// nullopt, with the reason in `error`, for a technique that does not describe a highlight.
std::optional<HighlightStyle> parseHighlightStyle(const nlohmann::json& technique, std::string* error = nullptr);

// The shipped technique ("data/NodeTechnique.json"), or nullopt when it is
// absent or unreadable (then nothing is highlighted).
std::optional<nlohmann::json> loadNodeTechnique(const ContentLocator& content);

}  // namespace vantiro
