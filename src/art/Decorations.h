// Decorations: the catalogue's books, the current entry previewed where the
// device looks and placed by its anchoring rule, the palette that switches
// books, and undo of the newest placed piece.
#pragma once

#include "art/DecorationBooks.h"
#include "core/ControllerTool.h"
#include "core/ViewController.h"

#include <optional>
#include <string_view>
#include <vector>

namespace vantiro {

class Decorations : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchDecoration();
    void launchPalette();
    // A sub-panel showing the rotation item hands the exit to that item;
    // false then: the mode was not left, and the exit's haptic is the item's.
    bool exitDecoration();
    void exitPalette();

    // One entry appended to the book. With a size the model starts at that
    // size and may be pinched between a tenth and ten times it. A model that
    // does not load leaves its entry without a model, so the book keeps its
    // length and the preview skips that entry.
    void addDecoration(std::string_view modelPath, std::string_view name, Surface anchoring,
                       std::optional<double> size = std::nullopt);
    // The book at start-up: the default book, replacing what was loaded.
    void fillDefaultBook();
    void loadPlantsBook();
    void loadLandscapeBook();
    void loadItemsBook();
    // Back to the default book, and out of the palette.
    void resetDecorationBook();

    void nextDecoration();
    void previousDecoration();
    // The side buttons step through the book, mirrored for the left hand:
    // whichever shows "Next Button" steps forward.
    void leftButtonTapped();
    void rightButtonTapped();

    // The main button: the preview is copied where it stands, after the
    // current event, and only where its anchoring rule lets it stand.
    void placeDecorationSoon();
    void placeDecoration();
    // The newest placed piece leaves the room.
    void deleteLastDecoration();

    // The fourth left item: the sub-panel first, the palette when it is open.
    void openEditorOrPalette();
    // A tap closes the sub-panel and brings the panel buttons back.
    void tap();
    // A tab of the palette's board, else its name for 3 s.
    void paletteTap(UIGestureRecognizer& sender);
    // "Top Left", "Top Right", "Bottom Left" or "Bottom Right" of the board:
    // the book switches after the "Loading.." text has shown.
    void paletteTabTapped(std::string_view tab);
    // Pinch and pan act on the current entry's model, the preview.
    void scalePreview(UIGestureRecognizer& pinch);
    void rotatePreview(UIGestureRecognizer& pan);

    // The frame step: the catalogue entry's model at the pointer, placed and
    // dimmed by its anchoring rule.
    void updateDecorationPreview();
    // The current catalogue entry's name.
    ModeStatusText statusText() const;

private:
    // The entry at `currentDeco`, or null when the index is outside the book.
    Decoration* currentEntry() const;
    void switchBook(const std::vector<DecorationEntry>& book, const std::string& title);
    void replaceBook(const std::vector<DecorationEntry>& book);
    void showCurrentName();
};

}  // namespace vantiro
