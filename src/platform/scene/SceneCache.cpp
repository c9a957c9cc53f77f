/*
 * Serves each request as a clone of one stored node, loading it on a name's first request.
 */
#include "SceneCache.h"

#include "SceneLoader.h"

namespace vantiro {

std::shared_ptr<Node> SceneCache::clone(std::string_view logicalName) {
    auto cached = loaded_.find(logicalName);
    if (cached == loaded_.end()) {
        cached = loaded_.emplace(std::string(logicalName), loadSceneNode(content_, logicalName).node).first;
        // Tagged once, before the first clone is taken.
        if (cached->second) cached->second->setSourceScene(std::string(logicalName));
    }
    return cached->second ? cached->second->clone() : nullptr;
}

}  // namespace vantiro
