// Scene files by logical name, each read from disk once: every use gets its
// own clone, a deep copy of the node tree that shares the file's geometry
// and materials, so a second book of decorations or a thousandth agent body
// costs node copies and no parsing, and the renderer sees one mesh per model.
#pragma once

#include "Node.h"

#include "platform/foundation/ContentLocator.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vantiro {

class SceneCache {
public:
    explicit SceneCache(const ContentLocator& content) : content_(content) {}

    // Null when the file does not load; the loader's log line names it. A
    // failure is remembered too, so a broken file costs one attempt and one
    // log line however often it is asked for.
    std::shared_ptr<Node> clone(std::string_view logicalName);

    // How many names were asked for (loaded or not).
    std::size_t size() const { return loaded_.size(); }
    // Forgets every file, so the next use reads it again.
    void clear() { loaded_.clear(); }

private:
    const ContentLocator& content_;
    std::map<std::string, std::shared_ptr<Node>, std::less<>> loaded_;
};

}  // namespace vantiro
