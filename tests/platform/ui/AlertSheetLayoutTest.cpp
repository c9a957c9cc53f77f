// The alert sheet's boxes: centred, text above the rows, one row per action,
// and room for text that wraps.
#include "platform/ui/AlertSheetLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace vantiro {
namespace {

const Rect screen{0.0f, 0.0f, 390.0f, 844.0f};

TEST(AlertSheetLayout, RowsSitUnderTheTextInsideACentredSheet) {
    // The two alerts are opposite extremes: one has no message at all, the other has a message too
    // long for one line.
    const auto shortAlert = UIAlertController::make("Map Saved", std::nullopt);
    const auto longAlert = UIAlertController::make(
        "Switched to Left Hand Mode", "If you hold this device with your right hand, switch back to right hand mode!");
    // The list copies the shared pointers, not the alerts, so the actions land on the same objects
    // that are laid out below.
    for (const auto& alert : {shortAlert, longAlert}) {
        alert->addAction({"OK", AlertActionStyle::defaultStyle, {}});
        alert->addAction({"Cancel", AlertActionStyle::cancel, {}});
    }
    const AlertSheetLayout small = layOutAlertSheet(*shortAlert, screen);
    const AlertSheetLayout large = layOutAlertSheet(*longAlert, screen);

    for (const AlertSheetLayout* layout : {&small, &large}) {
        const Rect& sheet = layout->sheet;
        // The centre of the 390 by 844 screen is (195, 422), whatever height the text gives the
        // sheet.
        EXPECT_FLOAT_EQ(sheet.center().x, 195.0f);
        EXPECT_FLOAT_EQ(sheet.center().y, 422.0f);
        ASSERT_EQ(layout->actionRows.size(), 2u);
        EXPECT_GE(layout->actionRows[0].minY(), layout->message.maxY());
        // Checked apart from the message, whose box has no height in the short alert and so says
        // little about where the title ends.
        EXPECT_GE(layout->actionRows[0].minY(), layout->title.maxY());
        EXPECT_FLOAT_EQ(layout->actionRows[1].minY(), layout->actionRows[0].maxY());
        // The rows touch each other and the last one ends flush with the sheet, leaving no gap at
        // the bottom.
        EXPECT_FLOAT_EQ(layout->actionRows[1].maxY(), sheet.maxY());
    }
    EXPECT_EQ(small.message.height, 0.0f);
    EXPECT_GT(large.message.height, 2.0f * alertSheet::messageSize) << "the long message wraps";
    EXPECT_GT(large.sheet.height, small.sheet.height);
}

TEST(AlertSheetLayout, TextHeightCountsWrappedAndBrokenLines) {
    // One measured line serves as the unit, so the cases below count lines and do not depend on
    // the exact line height.
    const float line = estimatedTextHeight("OK", 10.0f, false, 100.0f);
    ASSERT_GT(line, 10.0f);
    // At 16 glyphs a line, the sentence splits into "words that do", "not fit on one" and "line".
    // The single word has 34 letters, which break as 16, 16 and 2.
    const struct {
        const char* text;
        float lines;
    } cases[] = {
        {"", 0.0f},
        {"one line", 1.0f},
        {"two\nlines", 2.0f},
        {"words that do not fit on one line", 3.0f},  // 16 glyphs to a line
        {"Supercalifragilisticexpialidocious", 3.0f},  // a word longer than a line breaks
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(estimatedTextHeight(c.text, 10.0f, false, 100.0f), c.lines * line) << c.text;
    }
    // Equality is allowed because wider bold glyphs add height only when they push a word onto
    // another line.
    EXPECT_GE(estimatedTextHeight("A bold title that wraps", 10.0f, true, 100.0f),
              estimatedTextHeight("A bold title that wraps", 10.0f, false, 100.0f));
}

}  // namespace
}  // namespace vantiro
