// The art supplies' state: the decoration books and the shared shown or
// selected model, the brush, its strokes and colours, and the stickers.
#pragma once

#include "art/ArtGeometry.h"
#include "core/ControllerTypes.h"
#include "core/FieldTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantiro {

// The seventeen brush colours, white first.
std::vector<Vector4> defaultColorBook();
// "Sticker 1" .. "Sticker 15".
std::vector<std::string> defaultStickerBook();

struct ArtState {
    // Decorations.
    Decoration temporaryDecoration{"???", nullptr, 1.0, 4.0, 0.1, std::nullopt, std::nullopt};
    std::vector<Decoration> decorationBook;
    std::int64_t currentDeco = 0;
    std::vector<NodePtr> decosInScene;
    NodePtr decoPointer = Node::make();

    // Brush.
    std::vector<NodePtr> strokesInScene;
    std::vector<stroke> penStrokes;
    std::int64_t currentColor = 0;
    const std::vector<Vector4> colorBook = defaultColorBook();
    double brushSize = 0.03;
    std::string brushStyle = "Default";
    std::string brushShape = "Sphere";

    // Stickers.
    std::vector<std::string> stickerBook = defaultStickerBook();  // image asset names
    std::vector<NodePtr> stickersInScene;
    double stickerSize = 0.15;
    std::int64_t currentSticker = 0;
    std::string stickerStyle = "2D Mode";

    // Not state of the user's: the shared geometry of the per-frame nodes.
    GeometryMemo brushTipGeometry;
    GeometryMemo stickerGeometry;

    static constexpr auto fields() {
        using S = ArtState;
        return std::tuple{VANTIRO_FIELD(S, temporaryDecoration), VANTIRO_FIELD(S, decorationBook),
                          VANTIRO_FIELD(S, currentDeco),         VANTIRO_FIELD(S, decosInScene),
                          VANTIRO_FIELD(S, decoPointer),         VANTIRO_FIELD(S, strokesInScene),
                          VANTIRO_FIELD(S, penStrokes),          VANTIRO_FIELD(S, currentColor),
                          VANTIRO_FIELD(S, colorBook),           VANTIRO_FIELD(S, brushSize),
                          VANTIRO_FIELD(S, brushStyle),          VANTIRO_FIELD(S, brushShape),
                          VANTIRO_FIELD(S, stickerBook),         VANTIRO_FIELD(S, stickersInScene),
                          VANTIRO_FIELD(S, stickerSize),         VANTIRO_FIELD(S, currentSticker),
                          VANTIRO_FIELD(S, stickerStyle)};
    }
};

}  // namespace vantiro
