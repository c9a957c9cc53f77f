// Map: what counts as room content | capture | restore | clearing.
#include "world/WorldContent.h"

#include "agents/AgentFactory.h"
#include "tools/PinnedPhoto.h"

#include "platform/Platform.h"
#include "platform/scene/NodeArchive.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <glm/gtx/matrix_decompose.hpp>

namespace vantiro {

using json = nlohmann::json;

namespace {

// A pinned photo's archive shows its picture in a few material slots; a
// record counting more is damaged.
constexpr std::size_t kMaxPhotoImageSlots = 64;

namespace kind {
// These strings do double duty: capture names each anchor with them and stores them as the
// record's kind, and restore picks its branch by comparing against them. If one changes, records
// saved with the old string fall through to the "kind is unknown" skip.
constexpr const char* stroke = "stroke";
constexpr const char* sticker = "sticker";
constexpr const char* decoration = "decoration";
constexpr const char* photo = "photo";
constexpr const char* measurement = "measurement";
constexpr const char* agent = "agent";
}  // namespace kind

// Room content hangs straight under the scene's root; anything else (a
// virtual world's content, a node already gone) is not the room's.
bool inRoom(const NodePtr& node, const NodePtr& root) { return node && node->parent() == root; }

// A node's archive with its transform taken relative to `anchor`.
json archiveRelativeTo(const Node& node, const Matrix4& anchor, std::vector<std::shared_ptr<const Image>>& images) {
    // The plain archive comes first, so that the three keys set below replace whatever placement
    // it wrote.
    json out = archiveNode(node, images);
    // The world transform is used, so the result holds whatever the node's parent is. With the
    // anchor at (1, 0, -2) and the node at (1.5, 0, -2), the stored position is (0.5, 0, 0).
    const Matrix4 local = glm::inverse(anchor) * node.worldTransform();
    Vector3 scale, translation, skew;
    Vector4 perspective;
    Quaternion rotation;
    // Only scale, rotation and translation go on into the record; skew and perspective are filled
    // because the call demands them, then dropped.
    glm::decompose(local, scale, rotation, translation, skew, perspective);
    out["position"] = {translation.x, translation.y, translation.z};
    // Written x, y, z, w, with the real part last, unlike the order of glm's quaternion
    // constructor.
    out["orientation"] = {rotation.x, rotation.y, rotation.z, rotation.w};
    out["scale"] = {scale.x, scale.y, scale.z};
    return out;
}

// An anchor without rotation at a node's place: content keeps its own turn in its record.
Matrix4 anchorAt(const Node& node) { return glm::translate(Matrix4(1.0f), node.worldPosition()); }

}  // namespace

// Returns its own vector of shared pointers, so clear can detach the nodes while walking it. Null
// entries, such as a ruler without a measurement, are passed over by inRoom.
std::vector<NodePtr> WorldContent::roomContentNodes() const {
    const NodePtr& root = vc.platform().scene().rootNode();
    std::vector<NodePtr> nodes;
    const auto take = [&](const NodePtr& node) {
        if (inRoom(node, root)) nodes.push_back(node);
    };
    for (const stroke& s : vc.art.penStrokes) std::for_each(s.nodes.begin(), s.nodes.end(), take);
    for (const auto* list : {&vc.art.stickersInScene, &vc.art.decosInScene, &vc.camera.photosInScene}) {
        std::for_each(list->begin(), list->end(), take);
    }
    // Line and label are taken one by one here, while capture wants both in the room before it
    // records a measurement.
    take(vc.ruler.measurementLine);
    take(vc.ruler.measurementValueLabelNode);
    for (const auto& agent : vc.agents.agentsInScene) {
        if (agent) take(agent->body);
    }
    return nodes;
}

// --- capture ---

std::vector<WorldMapRecord> WorldContent::capture() {
    ARSession& session = vc.platform().session();
    const NodePtr& root = vc.platform().scene().rootNode();
    std::vector<WorldMapRecord> records;
    // Every record is made here, so each has its own anchor in the session. The identifier is the
    // one link between the two: restore looks the anchor up by it, and releaseAnchors removes the
    // anchor by it.
    const auto record = [&](const char* recordKind, const Matrix4& at, json data, std::vector<std::uint8_t> blob = {}) {
        const ARAnchorPtr anchor = session.addAnchor(recordKind, at);
        records.push_back({anchor->identifier(), recordKind, data.dump(), std::move(blob)});
    };
    const auto single = [&](const char* recordKind, const NodePtr& node) {
        std::vector<std::shared_ptr<const Image>> images;
        const Matrix4 at = anchorAt(*node);
        record(recordKind, at, json{{"node", archiveRelativeTo(*node, at, images)}});
    };

    for (const stroke& s : vc.art.penStrokes) {
        std::vector<NodePtr> tips;
        // Tips no longer in the room are left out, and a stroke without any left gets no record;
        // tips.front() below needs at least one.
        std::copy_if(s.nodes.begin(), s.nodes.end(), std::back_inserter(tips),
                     [&](const NodePtr& n) { return inRoom(n, root); });
        if (tips.empty()) continue;
        const Matrix4 at = anchorAt(*tips.front());
        std::vector<std::shared_ptr<const Image>> images;
        json archived = json::array();
        // All tips are stored relative to the first one's place, so a single anchor carries the
        // whole stroke and its shape holds. Tips at (1, 0, 0) and (1.1, 0, 0) become (0, 0, 0) and
        // (0.1, 0, 0).
        for (const NodePtr& tip : tips) archived.push_back(archiveRelativeTo(*tip, at, images));
        record(kind::stroke, at, json{{"nodes", std::move(archived)}});
    }
    for (const NodePtr& node : vc.art.stickersInScene) {
        if (!inRoom(node, root)) continue;
        std::vector<std::shared_ptr<const Image>> images;
        const Matrix4 at = anchorAt(*node);
        // A flat sticker keeps facing the viewer: it comes back doing so.
        record(kind::sticker, at,
               json{{"node", archiveRelativeTo(*node, at, images)}, {"facesViewer", !node->constraints().empty()}});
    }
    for (const NodePtr& node : vc.art.decosInScene) {
        if (inRoom(node, root)) single(kind::decoration, node);
    }
    for (const NodePtr& node : vc.camera.photosInScene) {
        if (!inRoom(node, root)) continue;
        std::vector<std::shared_ptr<const Image>> images;
        const Matrix4 at = anchorAt(*node);
        json archived = archiveRelativeTo(*node, at, images);
        // The picture travels as one small PNG; every material slot that
        // showed it shows the small copy when it comes back.
        std::vector<std::uint8_t> png;
        // Without a picture, or when encoding fails, the blob stays empty and the record is still
        // written; restore then hands the unarchiver no images.
        if (auto picture = pinnedPicture(*node)) {
            if (auto encoded = encodePng(fittedPicture(*picture, kRecordedPhotoLongSide))) png = std::move(*encoded);
        }
        // The count of images is read after archiveRelativeTo has filled the list. It tells
        // restore how many slots to fill with the one picture.
        record(kind::photo, at, json{{"node", std::move(archived)}, {"images", images.size()}}, std::move(png));
    }
    const RulerState& measured = vc.ruler;
    // A measurement is recorded only as a pair, and both parts are placed relative to the line's
    // anchor, which keeps the label at its distance from the line.
    if (inRoom(measured.measurementLine, root) && inRoom(measured.measurementValueLabelNode, root)) {
        std::vector<std::shared_ptr<const Image>> images;
        const Matrix4 at = anchorAt(*measured.measurementLine);
        record(kind::measurement, at,
               json{{"line", archiveRelativeTo(*measured.measurementLine, at, images)},
                    {"label", archiveRelativeTo(*measured.measurementValueLabelNode, at, images)}});
    }
    for (const auto& agent : vc.agents.agentsInScene) {
        // An agent's node is not archived: model, name and turn are enough for the factory to
        // build it again, and the anchor supplies the position. A missing name is stored as "" and
        // turned back into no name on restore.
        if (!agent || !agent->modelID || !inRoom(agent->body, root)) continue;
        const Vector3 turn = agent->body->eulerAngles();
        record(kind::agent, anchorAt(*agent->body),
               json{{"modelID", *agent->modelID}, {"name", agent->name.value_or("")}, {"eulerAngles", {turn.x, turn.y, turn.z}}});
    }
    return records;
}

// Needs the records capture returned, since they hold the identifiers. The content stays in place,
// because its nodes hang under the scene's root and not under the anchors.
void WorldContent::releaseAnchors(const std::vector<WorldMapRecord>& records) {
    for (const auto& record : records) vc.platform().session().removeAnchor(record.anchorIdentifier);
}

// --- restore ---

std::size_t WorldContent::restore(const std::vector<WorldMapRecord>& records) {
    // Indexed once by identifier, before any record is built, so the session must already hold the
    // map's anchors when restore is called.
    std::map<std::string, ARAnchorPtr> anchors;
    for (const auto& anchor : vc.platform().session().anchors()) anchors.emplace(anchor->identifier(), anchor);
    const NodePtr& root = vc.platform().scene().rootNode();
    std::size_t built = 0;

    for (const WorldMapRecord& record : records) {
        const auto skip = [&](const std::string& why) {
            vc.consoleLine("-> Vantiro Warning: Could not restore a " + record.kind + " from the map: " + why);
        };
        const auto anchor = anchors.find(record.anchorIdentifier);
        if (anchor == anchors.end()) {
            skip("its anchor is missing");
            continue;
        }
        const Matrix4& at = anchor->second->transform();
        // With exceptions turned off, bad text gives a discarded value, which is not an object, so
        // the check below catches it along with valid JSON of another shape.
        const json data = json::parse(record.data, nullptr, false);
        if (!data.is_object()) {
            skip("its data does not parse");
            continue;
        }

        std::vector<std::shared_ptr<const Image>> images;
        if (record.kind == kind::photo && !record.blob.empty()) {
            if (auto picture = decodePng(record.blob)) {
                auto shared = std::make_shared<const Image>(std::move(*picture));
                // The count comes from the file: one that is not a count, or
                // more slots than a photo has, hands out none or only so many,
                // and an archive naming a slot beyond them does not restore.
                const auto slots = data.find("images");
                // A stored 3 gives three slots, 500 is cut to 64 on the next line, and -1, "3" or
                // a missing entry gives none. The slots all share one decoded image.
                const std::size_t count = slots != data.end() && slots->is_number_unsigned() ? slots->get<std::size_t>() : 0;
                images.assign(std::min(count, kMaxPhotoImageSlots), shared);
            }
        }
        NodeUnarchiver unarchiver(vc.platform().scenes(), images);
        // Places an archived node in the room relative to the anchor.
        const auto place = [&](const json& archived) -> NodePtr {
            NodePtr node = unarchiver.unarchive(archived);
            if (!node) return nullptr;
            // The unarchived transform is still relative to the anchor, as archiveRelativeTo
            // stored it, and must be read before setWorldTransform replaces it. With the anchor
            // now at (2, 0, 0), a stored (0.5, 0, 0) lands at (2.5, 0, 0).
            const Matrix4 local = node->transform();
            root->addChildNode(node);
            node->setWorldTransform(at * local);
            return node;
        };

        // A missing key or a value of the wrong type makes the JSON calls throw. Catching per
        // record means one damaged record costs a console line and the rest are still built.
        try {
            if (record.kind == kind::stroke) {
                stroke restored;
                for (const json& tip : data.at("nodes")) {
                    // A tip that does not unarchive is left out on its own; the stroke fails only
                    // when no tip comes back.
                    if (NodePtr node = place(tip)) restored.nodes.push_back(std::move(node));
                }
                if (restored.nodes.empty()) throw std::runtime_error(unarchiver.error());
                vc.art.penStrokes.push_back(std::move(restored));
            } else if (record.kind == kind::sticker || record.kind == kind::decoration || record.kind == kind::photo) {
                NodePtr node = place(data.at("node"));
                if (!node) throw std::runtime_error(unarchiver.error());
                auto& list = record.kind == kind::sticker      ? vc.art.stickersInScene
                             : record.kind == kind::decoration ? vc.art.decosInScene
                                                               : vc.camera.photosInScene;
                // An absent flag counts as false. The constraint is set anew from the controller's
                // own, as the record keeps only whether there was one.
                if (record.kind == kind::sticker && data.value("facesViewer", false)) {
                    node->setConstraints({vc.freeConstraint});
                }
                list.push_back(std::move(node));
            } else if (record.kind == kind::measurement) {
                NodePtr line = place(data.at("line"));
                NodePtr label = line ? place(data.at("label")) : nullptr;
                if (!label) {
                    // By now place has hung the line in the scene, so it is taken out again when
                    // the label does not unarchive.
                    if (line) line->removeFromParentNode();
                    throw std::runtime_error(unarchiver.error());
                }
                label->setConstraints({vc.billboardConstraint});
                vc.ruler.measurementLine = std::move(line);
                vc.ruler.measurementValueLabelNode = std::move(label);
            } else if (record.kind == kind::agent) {
                const Vector3 position = translationOf(at);
                const std::string name = data.at("name").get<std::string>();
                // The model ID is stored without its extension, so ".scn" is put back for the
                // factory. Nothing is pushed to a list here, because createAgent lists the agent
                // itself.
                auto agent = AgentFactory(vc).createAgent(name.empty() ? std::nullopt : std::optional<std::string>(name),
                                                          data.at("modelID").get<std::string>() + ".scn", position.x, position.y,
                                                          position.z);
                if (!agent) throw std::runtime_error("its model cannot be made");
                const json& turn = data.at("eulerAngles");
                // The anchor carries no rotation, so the turn has to be set separately.
                agent->body->setEulerAngles({turn.at(0).get<float>(), turn.at(1).get<float>(), turn.at(2).get<float>()});
            } else {
                skip("the kind is unknown");
                continue;
            }
            ++built;
        } catch (const std::exception& failure) {
            skip(failure.what());
        }
    }
    return built;
}

// --- clearing ---

void WorldContent::clear() {
    const NodePtr& root = vc.platform().scene().rootNode();
    // Detaching comes before the erasing, because gone asks whether a node still hangs under the
    // root. The ruler keeps its two pointers, but inRoom turns them down once they are detached.
    for (const NodePtr& node : roomContentNodes()) node->removeFromParentNode();
    const auto gone = [&](const NodePtr& node) { return !inRoom(node, root); };
    // all_of is true for an empty range, so a stroke without nodes is dropped too.
    std::erase_if(vc.art.penStrokes, [&](const stroke& s) { return std::all_of(s.nodes.begin(), s.nodes.end(), gone); });
    std::erase_if(vc.art.stickersInScene, gone);
    std::erase_if(vc.art.decosInScene, gone);
    std::erase_if(vc.camera.photosInScene, gone);
    std::erase_if(vc.agents.agentsInScene, [&](const std::shared_ptr<Agent>& agent) {
        if (!agent || !gone(agent->body)) return false;
        // The registry is keyed by the identifier the body carries, so its entry is erased while
        // the body is still at hand.
        vc.agents.agentIDRegistry.erase(readAgentID(*agent->body));
        return true;
    });
}

}  // namespace vantiro
