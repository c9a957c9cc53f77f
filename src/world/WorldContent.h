// The user's room content as world-map records: every stroke, sticker,
// decoration, pinned photo, finished measurement and agent gets an app
// anchor where it stands and a record placed relative to that anchor, so a
// map loaded later puts it back where it was in the room. Content of a
// virtual world stays out: it belongs to the world, not the room.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

#include "platform/ar/ARWorldMap.h"

#include <vector>

namespace vantiro {

// Pinned photos travel at most this size on their long side.
inline constexpr int kRecordedPhotoLongSide = 512;

class WorldContent : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    // Adds one app anchor per piece of room content to the session and
    // returns the records that go with them.
    std::vector<WorldMapRecord> capture();
    // Takes the anchors `capture` added out of the session again.
    void releaseAnchors(const std::vector<WorldMapRecord>& records);

    // Builds each record again under its anchor as the session holds it now
    // and lists it where the tools keep such content. A record whose anchor
    // or data is missing is skipped with a console line; the count built is returned.
    std::size_t restore(const std::vector<WorldMapRecord>& records);

    // Every piece of room content the lists hold.
    std::vector<NodePtr> roomContentNodes() const;
    // Takes the room content out of the scene and the lists.
    void clear();
};

}  // namespace vantiro
