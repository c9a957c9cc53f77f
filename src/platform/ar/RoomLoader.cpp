// Room files: JSON under content/rooms/. Format:
//   {
//     "name": "living-room",
//     "lightLevel": 0.8,                        0 dark .. 1 bright
//     "surfaces": [
//       { "name": "floor",
//         "kind": "floor",                      floor | wall | ceiling | table | object
//         "rectangle": {"min": [x,y,z], "max": [x,y,z]},   equal along one axis (the normal axis)
//           or "box": {"min": [...], "max": [...]},
//         "facing": "+y",                       optional: the side facing into the room;
//                                               default: the side towards the room origin
//         "texture": {"pattern": "carpet", "baseColor": "#7a6a58",
//                     "accentColor": "#5c4f42", "featureDensity": 40},
//         "detectable": true }                  optional, default false
//     ],
//     "props": [                                optional: furniture models
//       { "name": "coffee-table",
//         "model": "rooms/props/coffee-table.gltf",   a glTF file by content name
//         "box": {"min": [...], "max": [...]},  the model is scaled to fill it
//         "turn": 90,                           optional: 0, 90, 180 or 270 degrees about y,
//                                               counter-clockwise seen from above, before fitting
//         "featureDensity": 60,                 optional (default 0): points per square metre on it
//         "detectableTop": true,                optional: the box's top is a plane to find
//         "tracked": false }                    optional (default true): false = drawn only
//                                               (a rug: the tracker sees the floor through it)
//     ],
//     "light": {                                optional: without it, ambient light only
//       "ambient": 0.55,                        0..2, scales the light from above
//       "key": {"towards": [x,y,z], "strength": 0.6, "color": "#fff4e0"},
//                                               towards the sun or window; casts the props' shadows
//       "sky": "#9fc4e6" }                      optional: seen where no surface is
//   }
// A detectable surface must be a textured rectangle: the tracker finds
// planes through their features. A prop's top is such a rectangle, named
// like the prop and placed after the surfaces in the props' order; the
// meshes follow once loaded (RoomProps.cpp).
#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/ar/Room.h"
#include "platform/foundation/PlatformLog.h"

namespace vantiro {
namespace {

using Json = nlohmann::json;

// Carries the reason for a refusal from any depth of the parser up to parseRoom, which catches it
// and turns it into nullopt, so it does not reach that function's callers.
struct RoomError {
    std::string message;
};

// Because this never returns, the checks below work as guards: code after one may rely on the
// condition, and kindOf can end in a call to it without a return value.
[[noreturn]] void fail(const std::string& message) { throw RoomError{message}; }

// The result refers into `object` and is valid only while the parsed document lives; parseRoom
// holds that document until parsing ends. Callers check that `object` is a JSON object first, so
// that a wrong type is not reported as a missing key.
const Json& member(const Json& object, const char* key, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) fail(where + ": missing \"" + key + "\"");
    return *found;
}

std::string nonEmptyString(const Json& value, const std::string& where) {
    if (!value.is_string() || value.get<std::string>().empty()) fail(where + " must be a non-empty string");
    return value.get<std::string>();
}

// Both ends of the range are allowed. The check runs on the double, before narrowing, so an
// out-of-range value is refused rather than converted.
float finiteNumber(const Json& value, const std::string& where, float lo, float hi) {
    if (!value.is_number()) fail(where + " must be a number");
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) {
        fail(where + " must lie in [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
    }
    return static_cast<float>(v);
}

// `where` names the whole point, so a bad coordinate is reported without its index. Equal numbers
// in the file become equal floats, which the exact flat-axis comparison in parseSurface depends
// on.
Vector3 point(const Json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 3) fail(where + " must be an array of three numbers");
    constexpr float bound = 1000.0f;
    return {finiteNumber(value[0], where, -bound, bound), finiteNumber(value[1], where, -bound, bound),
            finiteNumber(value[2], where, -bound, bound)};
}

Vector3 colour(const Json& value, const std::string& where) {
    // A value that is not a string becomes empty text, which fails the length test, so wrong types
    // and malformed colours share one message.
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    const bool wellFormed = text.size() == 7 && text[0] == '#' &&
                            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!wellFormed) fail(where + " must be a colour \"#rrggbb\"");
    // The digits were checked above, so stoi cannot throw here. In "#7a6a58" the pair at 1 is 7a,
    // which is 122, giving a red of about 0.478.
    const auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f; };
    return {channel(1), channel(3), channel(5)};
}

// Names must match exactly, including lower case. A new SurfaceKind can be used in room files only
// once it has a line here.
SurfaceKind kindOf(const Json& value, const std::string& where) {
    const std::string name = nonEmptyString(value, where);
    if (name == "floor") return SurfaceKind::floor;
    if (name == "wall") return SurfaceKind::wall;
    if (name == "ceiling") return SurfaceKind::ceiling;
    if (name == "table") return SurfaceKind::table;
    if (name == "object") return SurfaceKind::object;
    fail(where + ": unknown kind \"" + name + "\"");
}

// Expects `axis` to be the rectangle's flat axis and surface.min to be filled in already. The
// result is a unit vector along that axis. parseSurface calls this for rectangles only, so
// "facing" is not read for a box.
Vector3 facingNormal(const RoomSurface& surface, int axis, const Json& object, const std::string& where) {
    Vector3 normal(0.0f);
    const auto facing = object.find("facing");
    if (facing == object.end()) {
        // Rooms are described from the device's start pose, which stands
        // inside the room: the inner side is the side of the origin.
        normal[axis] = surface.min[axis] > 0.0f ? -1.0f : 1.0f;
        // A ceiling at y = 2.4 gets -y and a wall at z = -3 gets +z. A rectangle exactly at 0 gets
        // the positive direction.
        return normal;
    }
    const std::string text = facing->is_string() ? facing->get<std::string>() : std::string();
    static const char* const names[] = {"x", "y", "z"};
    // The length is tested first so that text[0] and the rest exist, also for the empty text of a
    // non-string. A floor has axis 1, so it accepts "+y" and "-y" but not "+x".
    if (text.size() != 2 || (text[0] != '+' && text[0] != '-') || text.substr(1) != names[axis]) {
        fail(where + ".facing must be \"+" + names[axis] + "\" or \"-" + names[axis] + "\" (the rectangle's normal axis)");
    }
    normal[axis] = text[0] == '+' ? 1.0f : -1.0f;
    return normal;
}

RoomSurface parseSurface(const Json& object, const std::string& where) {
    if (!object.is_object()) fail(where + " must be an object");
    RoomSurface surface;
    surface.name = nonEmptyString(member(object, "name", where), where + ".name");
    // From here on messages carry both the index and the name, as in surfaces[2] ("floor"), so the
    // entry is easy to find in the file.
    const std::string at = where + " (\"" + surface.name + "\")";
    surface.kind = kindOf(member(object, "kind", at), at + ".kind");

    const bool isRectangle = object.contains("rectangle");
    // The two flags are equal when both keys are present and when both are absent, so one
    // comparison refuses either case.
    if (isRectangle == object.contains("box")) fail(at + ": needs exactly one of \"rectangle\" and \"box\"");
    surface.shape = isRectangle ? SurfaceShape::rectangle : SurfaceShape::box;
    const std::string shapeWhere = at + (isRectangle ? ".rectangle" : ".box");
    const Json& shape = object.at(isRectangle ? "rectangle" : "box");
    if (!shape.is_object()) fail(shapeWhere + " must be an object");
    surface.min = point(member(shape, "min", shapeWhere), shapeWhere + ".min");
    surface.max = point(member(shape, "max", shapeWhere), shapeWhere + ".max");
    int flatAxes = 0;
    int flatAxis = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // With min [-2, -1.4, -3] and max [2, -1.4, 1] only y is equal, so flatAxes is 1 and
        // flatAxis is 1. The comparison is exact: a rectangle whose two heights differ slightly is
        // refused, not flattened.
        if (surface.min[axis] > surface.max[axis]) fail(shapeWhere + ": min exceeds max");
        if (surface.min[axis] == surface.max[axis]) {
            ++flatAxes;
            flatAxis = axis;
        }
    }
    // Room.cpp finds a rectangle's normal axis by looking for the first axis with equal min and
    // max, so exactly one must exist. With two, the shape would be a line and the axis ambiguous.
    if (isRectangle && flatAxes != 1) fail(shapeWhere + ": min and max must be equal along exactly one axis");
    if (!isRectangle && flatAxes != 0) fail(shapeWhere + ": a box needs a positive size along every axis");
    if (isRectangle) surface.normal = facingNormal(surface, flatAxis, object, at);

    const std::string textureWhere = at + ".texture";
    const Json& texture = member(object, "texture", at);
    if (!texture.is_object()) fail(textureWhere + " must be an object");
    surface.texture.pattern = nonEmptyString(member(texture, "pattern", textureWhere), textureWhere + ".pattern");
    surface.texture.baseColor = colour(member(texture, "baseColor", textureWhere), textureWhere + ".baseColor");
    // Without an accent colour the base colour serves as both.
    surface.texture.accentColor = texture.contains("accentColor")
                                      ? colour(texture.at("accentColor"), textureWhere + ".accentColor")
                                      : surface.texture.baseColor;
    surface.texture.featureDensity =
        finiteNumber(member(texture, "featureDensity", textureWhere), textureWhere + ".featureDensity", 0.0f, 1000.0f);

    if (object.contains("detectable")) {
        if (!object.at("detectable").is_boolean()) fail(at + ".detectable must be true or false");
        surface.detectable = object.at("detectable").get<bool>();
    }
    // A density of 0 passes the range check above but makes isTextured() false, and
    // generateFeaturePoints skips such a surface; that combination is refused here.
    if (surface.detectable && (!isRectangle || !surface.isTextured())) {
        fail(at + ": only a textured rectangle can be detectable (planes are found through their features)");
    }
    return surface;
}

// Checks only the prop's description. The model file is not opened here, so a missing model shows
// up later, in loadPropMeshes.
RoomProp parseProp(const Json& object, const std::string& where) {
    if (!object.is_object()) fail(where + " must be an object");
    RoomProp prop;
    prop.name = nonEmptyString(member(object, "name", where), where + ".name");
    const std::string at = where + " (\"" + prop.name + "\")";
    // The mesh surfaces are named "<prop>/<material>", so a slash here would blur where the prop's
    // name ends.
    if (prop.name.find('/') != std::string::npos) fail(at + ".name must not contain '/' (it names the prop's parts)");
    prop.model = nonEmptyString(member(object, "model", at), at + ".model");
    if (!ContentLocator::isSafeLogicalName(prop.model)) fail(at + ".model must be a name inside the content folder");
    const std::string boxWhere = at + ".box";
    const Json& box = member(object, "box", at);
    if (!box.is_object()) fail(boxWhere + " must be an object");
    prop.min = point(member(box, "min", boxWhere), boxWhere + ".min");
    prop.max = point(member(box, "max", boxWhere), boxWhere + ".max");
    for (int axis = 0; axis < 3; ++axis) {
        // Refuses equal as well as reversed bounds: the model is scaled to fill this box, and a
        // zero size would flatten it.
        if (!(prop.min[axis] < prop.max[axis])) fail(boxWhere + ": a prop needs a positive size along every axis");
    }
    if (object.contains("turn")) {
        const Json& turn = object.at("turn");
        // The type is tested before the value is read as an integer, so 90.0 is refused although
        // 90 is accepted. The upper limit excludes 360, which keeps quarterTurns in 0..3: 270
        // gives 3.
        const bool quarter = turn.is_number_integer() && turn.get<long long>() >= 0 && turn.get<long long>() < 360 &&
                             turn.get<long long>() % 90 == 0;
        if (!quarter) fail(at + ".turn must be 0, 90, 180 or 270");
        prop.quarterTurns = static_cast<int>(turn.get<long long>() / 90);
    }
    if (object.contains("featureDensity")) {
        prop.featureDensity = finiteNumber(object.at("featureDensity"), at + ".featureDensity", 0.0f, 1000.0f);
    }
    // The fallback applies only when the key is absent. A key with another type, such as "true" in
    // quotes, is an error instead of silently taking the default.
    const auto flag = [&](const char* key, bool fallback) {
        if (!object.contains(key)) return fallback;
        if (!object.at(key).is_boolean()) fail(at + "." + key + " must be true or false");
        return object.at(key).get<bool>();
    };
    prop.detectableTop = flag("detectableTop", false);
    prop.tracked = flag("tracked", true);
    // The top joins the tracked surfaces, while an untracked prop is meant to be seen through by
    // the tracker; the two settings contradict each other.
    if (prop.detectableTop && !prop.tracked) fail(at + ": an untracked prop cannot have a detectable top");
    // featureDensity defaults to 0, so leaving it out together with detectableTop ends here too.
    if (prop.detectableTop && prop.featureDensity <= 0.0f) {
        fail(at + ": a detectable top needs a featureDensity above 0 (planes are found through their features)");
    }
    return prop;
}

// The rectangle the tracker finds on a prop's top. Its texture comes from the
// model's top faces when the meshes are loaded.
RoomSurface topOf(const RoomProp& prop) {
    RoomSurface top;
    top.name = prop.name;
    top.kind = SurfaceKind::table;
    top.shape = SurfaceShape::rectangle;
    // Raising min.y to max.y makes y the single flat axis: a box from y -1.4 to -0.9 yields a
    // rectangle at -0.9. The x and z extents are positive because parseProp checked them.
    top.min = {prop.min.x, prop.max.y, prop.min.z};
    top.max = prop.max;
    top.normal = {0.0f, 1.0f, 0.0f};
    top.texture.featureDensity = prop.featureDensity;
    // This surface bypasses parseSurface, so its rule that a detectable surface has features rests
    // on the density check in parseProp.
    top.detectable = true;
    return top;
}

// Once "light" is present, "ambient" is required, while "key" and "sky" may be left out. Without
// them keyStrength stays 0 and sky stays empty.
RoomLighting parseLighting(const Json& object) {
    if (!object.is_object()) fail("room.light must be an object");
    RoomLighting lighting;
    lighting.ambient = finiteNumber(member(object, "ambient", "room.light"), "room.light.ambient", 0.0f, 2.0f);
    if (object.contains("key")) {
        const Json& key = object.at("key");
        if (!key.is_object()) fail("room.light.key must be an object");
        const Vector3 towards = point(member(key, "towards", "room.light.key"), "room.light.key.towards");
        // A zero vector has no direction and normalizing it would divide by zero. Otherwise only
        // the direction counts: [0, 3, 4] becomes [0, 0.6, 0.8].
        if (glm::length(towards) < 1e-6f) fail("room.light.key.towards must not be zero");
        lighting.towardsKey = glm::normalize(towards);
        lighting.keyStrength = finiteNumber(member(key, "strength", "room.light.key"), "room.light.key.strength", 0.0f, 4.0f);
        if (key.contains("color")) lighting.keyColor = colour(key.at("color"), "room.light.key.color");
    }
    if (object.contains("sky")) lighting.sky = colour(object.at("sky"), "room.light.sky");
    return lighting;
}

Room parseRoomObject(const Json& root) {
    if (!root.is_object()) fail("a room must be a JSON object");
    Room room;
    room.name = nonEmptyString(member(root, "name", "room"), "room.name");
    room.lightLevel = finiteNumber(member(root, "lightLevel", "room"), "room.lightLevel", 0.0f, 1.0f);
    const Json& surfaces = member(root, "surfaces", "room");
    if (!surfaces.is_array() || surfaces.empty()) fail("room.surfaces must be a non-empty array");
    constexpr std::size_t maxSurfaces = 256;
    if (surfaces.size() > maxSurfaces) fail("room.surfaces has more than 256 entries");
    // Surfaces and props share one set of names, since a prop's top becomes a surface with the
    // prop's name. Feature points are seeded from the room and surface names, so a repeated name
    // would also repeat the same random sequence.
    std::set<std::string> names;
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        room.surfaces.push_back(parseSurface(surfaces[i], "surfaces[" + std::to_string(i) + "]"));
        if (!names.insert(room.surfaces.back().name).second) {
            fail("surfaces[" + std::to_string(i) + "]: the name \"" + room.surfaces.back().name + "\" is used twice");
        }
    }
    if (root.contains("props")) {
        const Json& props = root.at("props");
        if (!props.is_array()) fail("room.props must be an array");
        constexpr std::size_t maxProps = 64;
        if (props.size() > maxProps) fail("room.props has more than 64 entries");
        for (std::size_t i = 0; i < props.size(); ++i) {
            const std::string where = "props[" + std::to_string(i) + "]";
            room.props.push_back(parseProp(props[i], where));
            if (!names.insert(room.props.back().name).second) {
                fail(where + ": the name \"" + room.props.back().name + "\" is used twice");
            }
        }
    }
    // Tops go in after the file's own surfaces so that those keep their positions, which RoomHit
    // and FeaturePoint use as indices. With four surfaces and two props, of which only the second
    // has a detectable top, that top gets index 4.
    for (const RoomProp& prop : room.props) {
        if (prop.detectableTop) room.surfaces.push_back(topOf(prop));
    }
    if (root.contains("light")) room.lighting = parseLighting(root.at("light"));
    return room;
}

}  // namespace

std::optional<Room> parseRoom(std::string_view json, std::string* error) {
    // With exceptions off, broken JSON comes back as a discarded value, which must be tested
    // before anything is read from it.
    const Json root = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    std::string why;
    if (root.is_discarded()) {
        why = "not valid JSON";
    } else {
        try {
            return parseRoomObject(root);
        } catch (const RoomError& e) {
            why = e.message;
        } catch (const Json::exception& e) {
            // Covers errors the library itself raises while values are read, so they end as a
            // reason just like a failed check.
            why = e.what();
        }
    }
    // Only failures get this far, because success returns from inside the try. `error` is
    // therefore left untouched when the room is good.
    platformLog("parseRoom()", why);
    if (error) *error = why;
    return std::nullopt;
}

std::optional<Room> loadRoom(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // Tested after the read, so it catches a file that did not open. An empty file sets the fail
    // state on `text`, not on `in`, and goes on to be refused as invalid JSON.
    if (!in) {
        const std::string why = "cannot read " + path.string();
        platformLog("loadRoom()", why);
        if (error) *error = why;
        return std::nullopt;
    }
    std::string why;
    // The reason is collected locally so that the path can be put in front of it for the caller;
    // parseRoom has already logged it without the path.
    auto room = parseRoom(text.str(), &why);
    if (!room && error) *error = path.string() + ": " + why;
    return room;
}

// The name becomes part of a path, so dots and slashes are refused and "../x" cannot lead out of
// the rooms folder. Explicit ranges keep the answer independent of the locale.
bool isSafeRoomName(std::string_view name) {
    constexpr std::size_t maxLength = 64;
    if (name.empty() || name.size() > maxLength) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::optional<Room> roomNamed(const ContentLocator& locator, std::string_view name, std::string* error) {
    // For refusals decided in this function. Failures in loadRoom and loadPropMeshes write their
    // own reason through the same `error`.
    const auto refuse = [&](const std::string& why) -> std::optional<Room> {
        platformLog("roomNamed()", why);
        if (error) *error = why;
        return std::nullopt;
    };
    // Must come before the path is built from the name.
    if (!isSafeRoomName(name)) return refuse("refused room name \"" + std::string(name) + "\"");
    const auto path = locator.resolve("rooms/" + std::string(name) + ".json");
    if (!path) return refuse("no room named \"" + std::string(name) + "\"");
    auto room = loadRoom(*path, error);
    // A room whose props fail to load is dropped whole, so callers do not receive one with only
    // some of its meshes.
    if (room && !loadPropMeshes(*room, locator, error)) return std::nullopt;
    return room;
}

}  // namespace vantiro
