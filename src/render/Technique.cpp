/*
 * Reads the highlight settings from JSON and checks each one before use. loadNodeTechnique finds
 * and parses the file, and parseHighlightStyle takes such an object, starts from the defaults in
 * HighlightStyle and overwrites only the keys that are present. A wrong type, or a mask or width
 * out of range, rejects the whole style through fail, while colour channels and glow are clamped
 * to 0..1.
 */
#include "render/Technique.h"

#include "platform/foundation/PlatformLog.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace vantiro {
namespace {

// The type is tested first because get<double>() throws on a string or an object.
std::optional<float> finite(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const auto number = value.get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    return static_cast<float>(number);
}

// Returns the caller's own result type, so each refusal is a single return statement. The reason
// is logged even when no error string was passed.
std::optional<HighlightStyle> fail(const std::string& reason, std::string* error) {
    if (error) *error = reason;
    platformLog("parseHighlightStyle()", reason);
    return std::nullopt;
}

}  // namespace

std::optional<HighlightStyle> parseHighlightStyle(const nlohmann::json& technique, std::string* error) {
    // contains must come before the [] lookup, since reading a missing key of a const object is
    // undefined.
    if (!technique.is_object() || !technique.contains("highlight") || !technique["highlight"].is_object()) {
        return fail("the technique has no \"highlight\" object", error);
    }
    const auto& highlight = technique["highlight"];
    HighlightStyle style;
    if (highlight.contains("categoryBitMask")) {
        const auto& mask = highlight["categoryBitMask"];
        // Negative numbers and fractions are not unsigned and fail here. Comparing in 64 bits
        // refuses 4294967296, which would otherwise wrap to 0 in the cast below.
        if (!mask.is_number_unsigned() || mask.get<std::uint64_t>() == 0 || mask.get<std::uint64_t>() > 0xffffffffu) {
            return fail("categoryBitMask must be a positive 32-bit integer", error);
        }
        style.categoryBitMask = static_cast<std::uint32_t>(mask.get<std::uint64_t>());
    }
    if (highlight.contains("style")) {
        const auto& name = highlight["style"];
        if (name == "outline") {
            style.outline = true;
        } else if (name == "glow") {
            style.outline = false;
        } else {
            // A value that is not a string equals neither name and ends here too.
            return fail("style must be \"outline\" or \"glow\"", error);
        }
    }
    if (highlight.contains("color")) {
        const auto& colour = highlight["color"];
        if (!colour.is_array() || (colour.size() != 3 && colour.size() != 4)) return fail("color must hold 3 or 4 numbers", error);
        for (std::size_t i = 0; i < colour.size(); ++i) {
            const auto channel = finite(colour[i]);
            if (!channel) return fail("color must hold 3 or 4 numbers", error);
            style.color[static_cast<int>(i)] = std::clamp(*channel, 0.0f, 1.0f);
        }
        if (colour.size() == 3) style.color.a = 1.0f;
    }
    if (highlight.contains("width")) {
        const auto width = finite(highlight["width"]);
        // Width is refused rather than clamped: 64 passes, 65 rejects the whole style.
        if (!width || *width < 0.0f || *width > 64.0f) return fail("width must be a number of pixels from 0 to 64", error);
        style.width = *width;
    }
    if (highlight.contains("glow")) {
        const auto glow = finite(highlight["glow"]);
        if (!glow) return fail("glow must be a number", error);
        style.glow = std::clamp(*glow, 0.0f, 1.0f);
    }
    return style;
}

std::optional<nlohmann::json> loadNodeTechnique(const ContentLocator& content) {
    const auto path = content.resolve("data/NodeTechnique.json");
    if (!path) return std::nullopt;
    std::ifstream in(*path);
    // With exceptions turned off, bad syntax gives a discarded value, and so does a file that
    // could not be opened, because it reads as empty.
    auto technique = nlohmann::json::parse(in, nullptr, false);
    if (technique.is_discarded() || !technique.is_object()) {
        platformLog("loadNodeTechnique()", "unreadable " + path->string());
        return std::nullopt;
    }
    return technique;
}

}  // namespace vantiro
