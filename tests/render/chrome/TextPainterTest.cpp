// The FreeType text painter: line breaking, the ellipsis where lines run
// out, the glyph cache, and the reusable drawText helper.
#include "LayerProbe.h"

#include "platform/foundation/PlatformLog.h"
#include "render/chrome/TextPainter.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

using test::countCovered;
using test::countCoveredOutside;

class TextPainterTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can use painter_
    // without checking it for null.
    void SetUp() override {
        painter_ = defaultTextPainter();
        ASSERT_NE(painter_, nullptr) << "DejaVu Sans (fonts-dejavu-core) must be installed";
    }
    // Borrowed from defaultTextPainter() and not freed by the fixture.
    TextPainter* painter_ = nullptr;
};

TEST_F(TextPainterTest, BreaksBetweenWordsAndKeepsEveryLineInsideTheWidth) {
    // The final 0 sets no line limit, whereas the ellipsis test passes 1 to keep a single line.
    const auto lines = painter_->layout("Place decorations on floors walls or in the air", 17.0f, 120.0f, 0);
    ASSERT_GT(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_LE(line.width, 120.0f);
        EXPECT_FALSE(line.text.empty());
        EXPECT_NE(line.text.front(), U' ');
        EXPECT_NE(line.text.back(), U' ');
    }
    // No word was split: every line starts a word of the text.
    EXPECT_EQ(lines[0].text.substr(0, 5), U"Place");
}

TEST_F(TextPainterTest, ExplicitLineBreaksAndOverlongWords) {
    EXPECT_EQ(painter_->layout("one\ntwo", 17.0f, 300.0f, 0).size(), 2u);
    // With no space to break at, the width limit wins and the word is split inside itself.
    const auto pieces = painter_->layout("Supercalifragilisticexpialidocious", 17.0f, 60.0f, 0);
    ASSERT_GT(pieces.size(), 1u);
    for (const auto& line : pieces) EXPECT_LE(line.width, 60.0f);
}

TEST_F(TextPainterTest, LastKeptLineEndsInAnEllipsisWhenTextIsCut) {
    const auto lines = painter_->layout("Developer View On and a good deal more", 17.0f, 100.0f, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.back(), U'\u2026');
    // The ellipsis counts towards the width, so text has to give way to make room for it.
    EXPECT_LE(lines[0].width, 100.0f);

    const auto fits = painter_->layout("Bookbag", 17.0f, 300.0f, 1);
    ASSERT_EQ(fits.size(), 1u);
    EXPECT_EQ(fits[0].text, U"Bookbag");
}

TEST_F(TextPainterTest, GlyphsAreCachedPerSize) {
    Image image(200, 40);
    ASSERT_TRUE(drawText(image, {0, 0, 200, 40}, "Cache me", 17.0f, Color::white()));
    // Counts are compared with each other, not with a fixed number, so glyphs cached earlier do no
    // harm here. The 34-point check does need some glyph of this text not yet cached at that size.
    const std::size_t afterFirst = painter_->cachedGlyphCount();
    ASSERT_TRUE(drawText(image, {0, 0, 200, 40}, "Cache me", 17.0f, Color::white()));
    EXPECT_EQ(painter_->cachedGlyphCount(), afterFirst);
    ASSERT_TRUE(drawText(image, {0, 0, 200, 40}, "Cache me", 34.0f, Color::white()));
    EXPECT_GT(painter_->cachedGlyphCount(), afterFirst);
}

TEST_F(TextPainterTest, DrawTextHelperInksInsideItsBoxOnly) {
    Image image(300, 100);
    const PixelRect box{50, 30, 120, 30};
    ASSERT_TRUE(drawText(image, box, "Help \u2026 and a line far too long for the box", 20.0f, Color::white(),
                         TextAlignment::center));
    // Guards the next check, which would also pass if nothing were drawn.
    EXPECT_GT(countCovered(image, box), 50);
    EXPECT_EQ(countCoveredOutside(image, box), 0);
}

TEST_F(TextPainterTest, UnreadableFontFileIsRefused) {
    // The capture has to exist before the call whose message it checks.
    ScopedPlatformLogCapture log;
    EXPECT_EQ(TextPainter::fromFile("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.contains("TextPainter::fromFile()"));
}

}  // namespace
}  // namespace vantiro
