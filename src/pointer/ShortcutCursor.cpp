// The 3D cursors: the shortcut cursor a tap in Home summons (camera, art
// supplies, a new agent, music) and the prediction cursor of Predict, both
// the cursor scene file with four image buttons built here, plus the
// prediction's floating label. Scene files are loaded once and cloned.
//
// Map: scene cache | buttons | shortcut cursor | prediction cursor and
// label. The bottom button shows the Safari picture of the next agent.
#include "core/ViewController.h"

#include "agents/Safari.h"

#include "platform/Platform.h"

namespace vantiro {

namespace {

constexpr std::string_view cursorScene = "art.scnassets/#UI/3D Cursor.scn";
// Nearer than this to the camera a cursor would fill the screen, so it is pulled out.
constexpr float tooCloseToCamera = 0.24f;
constexpr float buttonSide = 0.08f;
constexpr float buttonOffset = 0.12f;
// In front of the cursor's ring, so the ring never hides a button.
constexpr float buttonLift = 0.011f;

}  // namespace

NodePtr ViewController::cloneOfScene(std::string_view logicalName) { return platform_.scenes().clone(logicalName); }

void ViewController::addCursorButtons(Node& cursor, const std::string& bottomImage, bool constantLighting) {
    struct Button {
        const char* name;
        Vector2 at;
        std::string image;
    };
    const Button buttons[] = {
        {"Top Button", {0.0f, buttonOffset}, constantLighting ? "3D Camera Button" : "Plus Button"},
        {"Right Button", {buttonOffset, 0.0f}, constantLighting ? "3D Art Supplies Button" : "Plus Button"},
        {"Bottom Button", {0.0f, -buttonOffset}, bottomImage},
        {"Left Button", {-buttonOffset, 0.0f}, constantLighting ? "Music Button" : "Plus Button"},
    };
    for (const Button& button : buttons) {
        auto plane = Geometry::plane(buttonSide, buttonSide);
        auto material = Material::make();
        material->diffuse = MaterialContents(button.image);
        if (constantLighting) material->lightingModel = LightingModel::constant;
        plane->materials = {material};
        auto node = Node::make(plane);
        node->setName(button.name);
        node->setPosition({button.at.x, button.at.y, buttonLift});
        if (constantLighting) node->setRenderingOrder(1);
        cursor.addChildNode(node);
    }
}

void ViewController::spawnShortcutCursor(float x, float y, float z) {
    // Without its scene file the cursor is only its four buttons: the shortcuts still work.
    NodePtr cursor = cloneOfScene(cursorScene);
    if (!cursor) cursor = Node::make();
    if (const std::string* model = platform_.random().randomElement(agents.mindloomModels)) agents.nextAgent = *model;
    addCursorButtons(*cursor, spawnImageFor(agents.brainMap, agents.nextAgent), /*constantLighting=*/true);

    platform_.scene().rootNode()->addChildNode(cursor);
    removeShortcutCursor();
    pointer.cursorsInScene.push_back(cursor);
    cursor->setPosition({x, y, z});

    const Matrix4& view = platform_.cameraNode()->worldTransform();
    const Vector3 cameraPosition = translationOf(view);
    if (glm::distance(cursor->worldPosition(), cameraPosition) <= tooCloseToCamera) {
        // Half a metre ahead of the device, wherever the device stands.
        cursor->setPosition(cameraPosition + forwardOf(view) * 0.5f);
    }
    playUISound("UISound - 6DOF Cursor");
}

void ViewController::spawnPredictionCursor(float x, float y, float z) {
    NodePtr cursor = cloneOfScene(cursorScene);
    if (!cursor) cursor = Node::make();
    playUISound(plantID.latestPrediction == "Plant" ? "UISound - Prediction Confirmed" : "UISound - 6DOF Cursor");
    addCursorButtons(*cursor, "Plus Button", /*constantLighting=*/false);
    cursor->addChildNode(makePredictionLabel(plantID.latestPrediction));

    platform_.scene().rootNode()->addChildNode(cursor);
    // Unlike the shortcut cursor, the list keeps the cursor it replaces.
    if (!pointer.cursorsInScene.empty() && pointer.cursorsInScene.back()) pointer.cursorsInScene.back()->removeFromParentNode();
    pointer.cursorsInScene.push_back(cursor);
    cursor->setPosition({x, y, z});
}

NodePtr ViewController::makePredictionLabel(const std::string& text) {
    TextParameters parameters;
    parameters.string = text;
    parameters.extrusionDepth = 0.01f;
    parameters.chamferRadius = 0.01f;
    parameters.fontName = "Futura";
    parameters.fontSize = 0.15f;
    auto geometry = Geometry::text(parameters);
    auto material = Material::make();
    material->diffuse = MaterialContents(LinearColor(1, 1, 1, 1));
    material->specular = MaterialContents(LinearColor(1, 1, 1, 1));
    material->doubleSided = true;
    geometry->materials = {material};

    auto textNode = Node::make(geometry);
    textNode->setScale(Vector3(0.2f));
    // Centred across, standing on its baseline, halfway through its depth.
    const BoundingBox& box = geometry->boundingBox();
    if (!box.isEmpty()) textNode->setPivot(glm::translate(Matrix4(1.0f), Vector3((box.max.x - box.min.x) / 2.0f, box.min.y, 0.005f)));

    // The wrapper turns about the vertical only, so the text stays upright as it faces the viewer.
    auto label = Node::make();
    label->setConstraints({std::make_shared<BillboardConstraint>(BillboardConstraint::Y)});
    label->addChildNode(textNode);
    return label;
}

}  // namespace vantiro
