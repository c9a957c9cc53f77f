// Node trees as data, so content can be written to a file and built again:
// names, transforms, flags, primitive and text geometry with their
// materials, and children. A tree cloned from a scene file is kept as that
// file's name (its own transform and flags on top) and cloned again when
// read, so loaded models are not copied into the archive.
//
// Images held by materials are not put into the JSON: archiving hands them
// out in order, and unarchiving takes them back in the same order.
#pragma once

#include "platform/scene/Node.h"
#include "platform/scene/SceneCache.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vantiro {

nlohmann::json archiveNode(const Node& node, std::vector<std::shared_ptr<const Image>>& images);

class NodeUnarchiver {
public:
    // `scenes` clones the trees archived by scene name; `images` are the
    // archive's images in the order archiving handed them out.
    NodeUnarchiver(SceneCache& scenes, std::span<const std::shared_ptr<const Image>> images)
        : scenes_(scenes), images_(images) {}

    // nullptr, with the reason in `error()`, for data that is not a node
    // archive or names a scene that cannot load. Geometries that archive
    // alike come back as one shared geometry, as they were made.
    std::shared_ptr<Node> unarchive(const nlohmann::json& archived);
    const std::string& error() const { return error_; }

private:
    std::shared_ptr<Node> build(const nlohmann::json& archived);
    std::shared_ptr<Geometry> geometry(const nlohmann::json& archived);

    SceneCache& scenes_;
    std::span<const std::shared_ptr<const Image>> images_;
    std::map<std::string, std::shared_ptr<Geometry>> geometries_;
    std::string error_;
};

}  // namespace vantiro
