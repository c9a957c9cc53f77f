// The session's anchors seen in the scene: every anchor gets a node under
// the scene root that follows its transform; a plane anchor's node holds a
// yellow plane visible only in developer view, a face anchor's node holds
// the face model the selfie puts its mask on.
#include "core/ViewController.h"

#include "platform/Platform.h"
#include "platform/foundation/PlatformLog.h"

#include <algorithm>

namespace vantiro {

namespace {

constexpr std::string_view faceScene = "art.scnassets/#Faces/3D Face.scn";
// Faint enough to see the room through the detected planes.
constexpr float planeOpacityInDeveloperView = 0.13f;

Vector3 planeNodePosition(const ARPlaneAnchor& plane) { return {plane.center().x, 0.0f, plane.center().z}; }

}  // namespace

void ViewController::setPlaneNodesVisible(bool visible) {
    for (const auto& plane : pointer.planesInScene) {
        if (plane) plane->setOpacity(visible ? planeOpacityInDeveloperView : 0.0f);
    }
}

void ViewController::didAddAnchor(const ARAnchorPtr& anchor) {
    if (!anchor) return;
    auto anchorNode = Node::make();
    platform_.scene().rootNode()->addChildNode(anchorNode);
    anchorNode->setWorldTransform(anchor->transform());
    anchorNodes_[anchor->identifier()] = anchorNode;

    if (anchor->kind() == ARAnchorKind::face) {
        // The face model is the first node of its scene file; without it the
        // face is still tracked, only nothing is drawn on it.
        if (NodePtr scene = cloneOfScene(faceScene); scene && !scene->childNodes().empty()) {
            // A copy of the pointer: moving the node empties its slot among the scene's children.
            const NodePtr model = scene->childNodes().front();
            anchorNode->addChildNode(model);
        } else if (scene) {
            platformLog("ViewController::didAddAnchor()", std::string(faceScene) + " holds no node");
        }
        camera.faceNode = anchorNode;
        camera.faceAnchor = anchor->identifier();
        return;
    }
    if (const auto* plane = dynamic_cast<const ARPlaneAnchor*>(anchor.get())) {
        auto geometry = Geometry::plane(plane->extent().x, plane->extent().z);
        auto material = Material::make();
        material->diffuse = MaterialContents(LinearColor(1, 1, 0, 1));
        geometry->materials = {material};
        auto planeNode = Node::make(geometry);
        planeNode->setEulerAngles({-glm::half_pi<float>(), 0.0f, 0.0f});
        planeNode->setPosition(planeNodePosition(*plane));
        planeNode->setOpacity(sceneView->debugOptions != 0 ? planeOpacityInDeveloperView : 0.0f);
        anchorNode->addChildNode(planeNode);
        pointer.planesInScene.push_back(planeNode);
    }
}

void ViewController::didUpdateAnchor(const ARAnchorPtr& anchor) {
    if (!anchor) return;
    const auto found = anchorNodes_.find(anchor->identifier());
    if (found == anchorNodes_.end()) return;  // never added: nothing of it is shown
    const NodePtr& anchorNode = found->second;
    anchorNode->setWorldTransform(anchor->transform());

    if (anchor->kind() == ARAnchorKind::face) {
        camera.faceAnchor = anchor->identifier();
        return;
    }
    const auto* plane = dynamic_cast<const ARPlaneAnchor*>(anchor.get());
    if (!plane || anchorNode->childNodes().empty()) return;
    const NodePtr& planeNode = anchorNode->childNodes().front();
    const auto& geometry = planeNode->geometry();
    if (!geometry || geometry->kind() != GeometryKind::plane) return;
    planeNode->setPosition(planeNodePosition(*plane));
    // A geometry's shape is fixed once made: a grown plane is a new geometry wearing the same material.
    auto grown = Geometry::plane(plane->extent().x, plane->extent().z);
    grown->materials = geometry->materials;
    planeNode->setGeometry(grown);
}

void ViewController::didRemoveAnchor(const ARAnchorPtr& anchor) {
    if (!anchor) return;
    const auto found = anchorNodes_.find(anchor->identifier());
    if (found == anchorNodes_.end()) return;
    const NodePtr anchorNode = found->second;
    anchorNodes_.erase(found);
    anchorNode->removeFromParentNode();
    for (const auto& child : anchorNode->childNodes()) {
        pointer.planesInScene.erase(std::remove(pointer.planesInScene.begin(), pointer.planesInScene.end(), child), pointer.planesInScene.end());
    }
    if (camera.faceAnchor == anchor->identifier()) {
        camera.faceAnchor.reset();
        camera.faceNode.reset();
    }
}

}  // namespace vantiro
