#include "SceneContentReset.h"

#include "Node.h"
#include "Scene.h"

#include <memory>
#include <vector>

namespace vantiro {

std::size_t removeAllContentKeepingPointOfView(Scene& scene) {
    // The chain from the point of view up to the root's child that holds it.
    std::vector<std::shared_ptr<Node>> keptChain;
    const std::shared_ptr<Node>& root = scene.rootNode();
    for (auto node = scene.pointOfView(); node && node != root; node = node->parent()) keptChain.push_back(node);
    if (!keptChain.empty() && keptChain.back()->parent() != root) keptChain.clear();  // not in this scene

    std::size_t removed = 0;
    // Level by level from the root down: every child except the one on the
    // way to the point of view leaves; the point of view's own subtree stays.
    std::shared_ptr<Node> parent = root;
    for (auto step = keptChain.rbegin();; ++step) {
        const std::shared_ptr<Node> keep = step == keptChain.rend() ? nullptr : *step;
        const std::vector<std::shared_ptr<Node>> children = parent->childNodes();  // a copy: removal edits the list
        for (const auto& child : children) {
            if (child == keep) continue;
            child->removeFromParentNode();
            ++removed;
        }
        if (!keep || keep == scene.pointOfView()) break;
        parent = keep;
    }
    return removed;
}

}  // namespace vantiro
