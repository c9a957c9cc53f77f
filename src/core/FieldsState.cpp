// Every field that is not an interface element, as JSON by its name: values
// as they are, absent optionals as null, lists of strings as arrays, other
// lists as their length, string maps as objects, enumerations by case name,
// timers as {"valid": bool}, scene nodes as their description (name,
// attachment, transform, geometry, material, children; describeNode), floats
// as the shortest decimal that reads back as the same float. The names
// come from the field tables of the core and of each subsystem's struct.
#include "core/ViewController.h"

#include "agents/AgentFactory.h"
#include "tools/MeasurementNodes.h"
#include "weapons/Weapon.h"

#include "platform/Platform.h"
#include "platform/foundation/ShortestFloat.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/NodeDescription.h"

#include <filesystem>

namespace vantiro {

namespace {

using json = nlohmann::json;

// One overload per kind of field; the generic ones come last.
json fieldJson(bool value) { return value; }
json fieldJson(std::int64_t value) { return value; }
json fieldJson(double value) { return value; }
// Widening 0.1f straight to a double would print 0.10000000149011612; the shortest decimal keeps
// it at 0.1.
json fieldJson(float value) { return shortestDecimal(value); }
json fieldJson(const std::string& value) { return value; }
json fieldJson(microapps value) { return std::string(microappName(value)); }
json fieldJson(const std::filesystem::path& value) { return value.string(); }
// This exact overload wins over the vector template below, so lists of strings keep their contents
// where other lists shrink to a count.
json fieldJson(const std::vector<std::string>& value) { return value; }
json fieldJson(const std::map<std::string, std::string>& value) { return value; }
// A timer that was never made and one that is no longer valid both read as false.
json fieldJson(const std::shared_ptr<Timer>& timer) { return {{"valid", timer && timer->isValid()}}; }

json fieldJson(const NodePtr& node) {
    if (!node) return nullptr;
    return describeNode(*node);
}

// A plain overload beats the optional template, which would need a fieldJson for a bare Date, and
// there is none.
json fieldJson(const std::optional<Date>& date) { return date ? json(date->iso8601()) : json(nullptr); }

// Only the size is written, so the dump stays small whatever the picture holds.
json fieldJson(const std::optional<Image>& image) {
    return image ? json{{"width", image->width}, {"height", image->height}} : json(nullptr);
}

template <typename T>
json fieldJson(const std::optional<T>& value) {
    // Hands the content to the overload for its own type, so that overload has to be declared
    // above this template. An empty optional is null, which keeps it apart from an empty string or
    // a zero.
    return value ? fieldJson(*value) : json(nullptr);
}

template <typename T>
json fieldJson(const std::vector<T>& list) {
    // A list of three nodes reads as 3. Where scripts need the contents, the detail functions
    // further down write them out.
    return list.size();
}

// The option sets are written as their raw bits, so several options that are on together show as
// one number.
json fieldJson(const ARWorldTrackingConfiguration& configuration) {
    return {{"planeDetection", static_cast<unsigned>(configuration.planeDetection)},
            {"frameSemantics", static_cast<unsigned>(configuration.frameSemantics)}};
}

json fieldJson(const Decoration& decoration) {
    return {{"name", decoration.name},
            {"model", fieldJson(decoration.model)},
            {"scale", decoration.scale},
            {"maxScale", decoration.maxScale},
            {"minScale", decoration.minScale},
            {"anchoring", decoration.anchoring ? json(std::string(caseName(*decoration.anchoring))) : json(nullptr)},
            {"description", fieldJson(decoration.description)}};
}

json fieldJson(const MusicPlayer& radio) {
    return {{"launcherEnabled", radio.launcherEnabled},
            {"currentState", std::string(caseName(radio.currentState))},
            {"songs", radio.songs.size()},
            {"currentSong", radio.currentSong}};
}

json fieldJson(const std::unique_ptr<SerialQueue>& queue) {
    return queue ? json{{"label", queue->label()}} : json(nullptr);
}

// By name only, which keeps the body's node tree out of the dump. A nameless agent gives an object
// with a null name, a missing agent gives plain null.
json fieldJson(const std::shared_ptr<Agent>& agent) {
    return agent ? json{{"name", fieldJson(agent->name)}} : json(nullptr);
}

json fieldJson(const std::map<std::string, Brains>& brains) {
    // Starting from an explicit object makes an empty map print as {} and not as null.
    json out = json::object();
    for (const auto& [model, brain] : brains) out[model] = std::string(caseName(brain));
    return out;
}

json fieldJson(const std::map<std::string, std::shared_ptr<Agent>>& registry) {
    json out = json::object();
    // Here a null agent and an agent without a name look the same: the id stays as a key with null
    // beside it.
    for (const auto& [id, agent] : registry) out[id] = agent ? fieldJson(agent->name) : json(nullptr);
    return out;
}

// A weapon by the counts a player watches; null for an empty hand.
json fieldJson(const std::shared_ptr<Weapon>& weapon) {
    if (!weapon) return nullptr;
    // Type and hand stay null until the weapon has them, so a script can tell "not set" from a
    // real case.
    json type = nullptr;
    if (weapon->type) type = *weapon->type == weaponType::Gun ? "Gun" : "Grenade";
    json hand = nullptr;
    if (weapon->weaponPosition) hand = std::string(weaponPositionName(*weapon->weaponPosition));
    return {{"name", fieldJson(weapon->name)},
            {"maxAmmo", weapon->maxAmmo ? json(*weapon->maxAmmo) : json(nullptr)},
            {"currentAmmo", weapon->currentAmmo},
            {"totalAmmo", weapon->totalAmmo},
            {"isReloading", weapon->isReloading},
            {"longPressingTrigger", weapon->longPressingTrigger},
            {"reloadTime", weapon->reloadTime},
            {"attackRate", weapon->attackRate},
            {"type", type},
            {"weaponPosition", hand}};
}

// Chosen over the vector template, so a bag lists its weapons and not just their number. Null
// entries are kept as null, so positions in the array match positions in the bag.
json fieldJson(const std::vector<std::shared_ptr<Weapon>>& bag) {
    json out = json::array();
    for (const auto& weapon : bag) out.push_back(fieldJson(weapon));
    return out;
}

// Where a node hangs: "root" under the scene's root, else its parent's name.
json parentName(const Node& node, const Node& root) {
    const NodePtr parent = node.parent();
    if (!parent) return nullptr;
    // The root is recognised by address, not by its name. A node without a parent gives null,
    // which is how a detached node shows.
    return parent.get() == &root ? json("root") : json(parent->name());
}

// The detail scripts read about the art in the room: each stroke's node
// count (oldest first), the live pointer, each placed sticker, and the
// names of the decoration book's entries in order.
void addArtDetail(json& out, const ArtState& art, const PointerState& pointers, const Node& root) {
    json strokeNodes = json::array();
    // Two strokes of 3 and 5 copies give [3, 5], where the generic list form would say only 2.
    for (const stroke& painted : art.penStrokes) strokeNodes.push_back(painted.nodes.size());
    out["penStrokeNodes"] = std::move(strokeNodes);

    json live = nullptr;
    // The last pointer in the list counts as the live one. The empty check has to come before
    // back(), and a null last entry leaves the result null.
    if (!pointers.pointersInScene.empty() && pointers.pointersInScene.back()) {
        const Node& node = *pointers.pointersInScene.back();
        live = describeNode(node);
        live["parent"] = parentName(node, root);
    }
    out["pointer"] = std::move(live);

    json stickers = json::array();
    for (const NodePtr& sticker : art.stickersInScene) {
        // Null stickers are left out, so this array can be shorter than stickersInScene and its
        // indices need not match.
        if (!sticker) continue;
        const auto& geometry = sticker->geometry();
        stickers.push_back({{"parent", parentName(*sticker, root)},
                            {"width", geometry ? shortestDecimal(geometry->dimensions().x) : 0.0},
                            {"constraints", sticker->constraints().size()}});
    }
    out["stickers"] = std::move(stickers);

    json bookNames = json::array();
    for (const Decoration& entry : art.decorationBook) bookNames.push_back(entry.name);
    out["decorationBookNames"] = std::move(bookNames);
}

// The agents in list order as scripts read them, the carried one, and the treats.
void addAgentDetail(json& out, const AgentState& agents) {
    json list = json::array();
    for (const auto& agent : agents.agentsInScene) {
        if (!agent) continue;
        // An agent without a body gets an empty id, and one without a nametag counts as having it
        // hidden, so these keys are present for every agent listed.
        json entry = {{"id", agent->body ? readAgentID(*agent->body) : std::string()},
                      {"name", fieldJson(agent->name)},
                      {"brain", agent->brain ? json(std::string(caseName(*agent->brain))) : json(nullptr)},
                      {"modelID", fieldJson(agent->modelID)},
                      {"health", agent->health},
                      {"targetSelected", fieldJson(agent->targetSelected)},
                      {"nametagEnabled", agent->nametagEnabled},
                      {"nametagHidden", !agent->nametag || agent->nametag->isHidden()},
                      {"finalPosition", describeVector(agent->finalPosition)}};
        // These four keys exist only for an agent with a body, so a reader must check for them.
        // inScene asks just for a parent of some kind, not for a path up to the scene's root.
        if (agent->body) {
            entry["position"] = describeVector(agent->body->worldPosition());
            entry["eulerAngles"] = describeVector(agent->body->eulerAngles());
            entry["categoryBitMask"] = agent->body->categoryBitMask();
            entry["inScene"] = agent->body->parent() != nullptr;
        }
        list.push_back(std::move(entry));
    }
    out["agents"] = std::move(list);
    const auto& grabbed = agents.grabbedAgent;
    // Null means nothing is being carried; an agent that is carried but has no body still shows,
    // with an empty id.
    out["grabbedAgent"] = grabbed ? json{{"id", grabbed->body ? readAgentID(*grabbed->body) : std::string()},
                                         {"name", fieldJson(grabbed->name)}}
                                  : json(nullptr);
    json treats = json::array();
    for (const NodePtr& treat : agents.treatsInScene) {
        if (treat) treats.push_back(describeVector(treat->worldPosition()));
    }
    out["treatsInScene"] = std::move(treats);
}

// The camera's pinned photos as nodes, oldest first, and the ruler's
// pointer and line with their named colours.
void addToolDetail(json& out, const CameraState& camera, const RulerState& ruler, const Node& root) {
    json photos = json::array();
    for (const NodePtr& photo : camera.photosInScene) {
        if (!photo) continue;
        json entry = describeNode(*photo);
        entry["parent"] = parentName(*photo, root);
        photos.push_back(std::move(entry));
    }
    out["photosInSceneNodes"] = std::move(photos);
    // Adds to entries that are already in the dump, so the ruler's fields must have been written
    // before this runs. The loop holds pointers to the two node handles and so copies neither.
    for (const auto& [key, node] : {std::pair{"currentRulerPointer", &ruler.currentRulerPointer},
                                    std::pair{"measurementLine", &ruler.measurementLine}}) {
        // The null test comes first: indexing a missing key of a JSON object would insert it. An
        // entry that is not an object has no room for the extra keys and is passed over.
        if (!*node || !out[key].is_object()) continue;
        const auto colour = rulerColourName(**node);
        out[key]["colour"] = colour ? json(*colour) : json(nullptr);
        out[key]["parent"] = parentName(**node, root);
    }
}

template <typename State>
void addFields(json& out, const State& state) {
    // All structs write into one flat object, so field names must be unique across them: with a
    // repeated name the later struct's value replaces the earlier one. The matching fieldJson is
    // picked at compile time, so a field of a new type needs an overload above this point.
    forEachField(state, [&out](std::string_view name, const auto& value) { out[std::string(name)] = fieldJson(value); });
}

}  // namespace

// Builds the dump in three passes: the few values without a table entry by hand, then each
// struct's field table, then the details. Nothing in the controller is changed. The scene view and
// both constraints are read without a null check, so they must exist before this is called.
json ViewController::fieldsState() const {
    json f = json::object();
    f["sceneView"] = {{"debugOptions", sceneView->debugOptions},
                      {"autoenablesDefaultLighting", sceneView->autoenablesDefaultLighting},
                      {"automaticallyUpdatesLighting", sceneView->automaticallyUpdatesLighting},
                      {"rendersCameraGrain", sceneView->rendersCameraGrain},
                      {"technique", sceneView->technique.has_value()}};
    f["audioSession"] = {{"category", audioSession.category},
                         {"mode", audioSession.mode},
                         {"active", audioSession.active}};
    f["billboardConstraint"] = {{"freeAxes", billboardConstraint->freeAxes}};
    f["freeConstraint"] = {{"freeAxes", freeConstraint->freeAxes}};

    addFields(f, *this);
    addFields(f, pointer);
    addFields(f, art);
    addFields(f, agents);
    addFields(f, weapons);
    addFields(f, camera);
    addFields(f, plantID);
    addFields(f, cinematic);
    addFields(f, ruler);
    addFields(f, clock);
    addFields(f, saves);
    addFields(f, vr);
    addFields(f, media);
    addFields(f, tutorials);
    // The details come last for two reasons: addToolDetail extends the ruler entries written
    // above, and a detail such as treatsInScene takes the place of a table field with the same
    // name, giving positions where the table gives a count.
    addArtDetail(f, art, pointer, *platform_.scene().rootNode());
    addAgentDetail(f, agents);
    addToolDetail(f, camera, ruler, *platform_.scene().rootNode());
    return f;
}

}  // namespace vantiro
