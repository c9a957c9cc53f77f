/*
 * Checks how highlight settings are read from technique JSON. One test loads the technique found
 * through the content locator and parses it; the others pass literal JSON to parseHighlightStyle,
 * which returns an optional style and can fill in an error text.
 */
#include "render/Technique.h"

#include "platform/foundation/PlatformLog.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

TEST(TechniqueTest, ShippedTechniqueReadsAsAnOutline) {
    const auto technique = loadNodeTechnique(ContentLocator::fromEnvironment());
    ASSERT_TRUE(technique.has_value());
    const auto style = parseHighlightStyle(*technique);
    ASSERT_TRUE(style.has_value());
    EXPECT_EQ(style->categoryBitMask, 2u);
    EXPECT_TRUE(style->outline);
    EXPECT_FLOAT_EQ(style->width, 3.0f);
    EXPECT_FLOAT_EQ(style->glow, 0.35f);
    EXPECT_FLOAT_EQ(style->color.g, 0.95f);
}

TEST(TechniqueTest, GlowStyleHasNoOutline) {
    const auto style = parseHighlightStyle(nlohmann::json::parse(R"({"highlight": {"style": "glow", "color": [1, 0, 0]}})"));
    ASSERT_TRUE(style.has_value());
    EXPECT_FALSE(style->outline);
    // The JSON lists three colour components, and the fourth, alpha, comes out as 1.
    EXPECT_EQ(style->color, Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(style->categoryBitMask, 2u) << "default mask";
}

TEST(TechniqueTest, MalformedTechniquesAreRefused) {
    ScopedPlatformLogCapture log;
    for (const char* text : {
             R"([])",
             R"({"other": {}})",
             R"({"highlight": {"style": "sparkle"}})",
             R"({"highlight": {"categoryBitMask": 0}})",
             R"({"highlight": {"categoryBitMask": -2}})",
             R"({"highlight": {"color": [1, 0]}})",
             R"({"highlight": {"color": [1, "x", 0]}})",
             R"({"highlight": {"width": -1}})",
             R"({"highlight": {"width": "wide"}})",
         }) {
        // Declared inside the loop, so that a message left by an earlier text cannot satisfy the
        // check for this one.
        std::string error;
        EXPECT_FALSE(parseHighlightStyle(nlohmann::json::parse(text), &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace vantiro
