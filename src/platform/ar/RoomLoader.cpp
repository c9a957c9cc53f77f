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
//     ]
//   }
// A detectable surface must be a textured rectangle: the tracker finds
// planes through their features.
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

struct RoomError {
    std::string message;
};

[[noreturn]] void fail(const std::string& message) { throw RoomError{message}; }

const Json& member(const Json& object, const char* key, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) fail(where + ": missing \"" + key + "\"");
    return *found;
}

std::string nonEmptyString(const Json& value, const std::string& where) {
    if (!value.is_string() || value.get<std::string>().empty()) fail(where + " must be a non-empty string");
    return value.get<std::string>();
}

float finiteNumber(const Json& value, const std::string& where, float lo, float hi) {
    if (!value.is_number()) fail(where + " must be a number");
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) {
        fail(where + " must lie in [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
    }
    return static_cast<float>(v);
}

Vector3 point(const Json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 3) fail(where + " must be an array of three numbers");
    constexpr float bound = 1000.0f;
    return {finiteNumber(value[0], where, -bound, bound), finiteNumber(value[1], where, -bound, bound),
            finiteNumber(value[2], where, -bound, bound)};
}

Vector3 colour(const Json& value, const std::string& where) {
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    const bool wellFormed = text.size() == 7 && text[0] == '#' &&
                            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!wellFormed) fail(where + " must be a colour \"#rrggbb\"");
    const auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f; };
    return {channel(1), channel(3), channel(5)};
}

SurfaceKind kindOf(const Json& value, const std::string& where) {
    const std::string name = nonEmptyString(value, where);
    if (name == "floor") return SurfaceKind::floor;
    if (name == "wall") return SurfaceKind::wall;
    if (name == "ceiling") return SurfaceKind::ceiling;
    if (name == "table") return SurfaceKind::table;
    if (name == "object") return SurfaceKind::object;
    fail(where + ": unknown kind \"" + name + "\"");
}

Vector3 facingNormal(const RoomSurface& surface, int axis, const Json& object, const std::string& where) {
    Vector3 normal(0.0f);
    const auto facing = object.find("facing");
    if (facing == object.end()) {
        // Rooms are described from the device's start pose, which stands
        // inside the room: the inner side is the side of the origin.
        normal[axis] = surface.min[axis] > 0.0f ? -1.0f : 1.0f;
        return normal;
    }
    const std::string text = facing->is_string() ? facing->get<std::string>() : std::string();
    static const char* const names[] = {"x", "y", "z"};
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
    const std::string at = where + " (\"" + surface.name + "\")";
    surface.kind = kindOf(member(object, "kind", at), at + ".kind");

    const bool isRectangle = object.contains("rectangle");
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
        if (surface.min[axis] > surface.max[axis]) fail(shapeWhere + ": min exceeds max");
        if (surface.min[axis] == surface.max[axis]) {
            ++flatAxes;
            flatAxis = axis;
        }
    }
    if (isRectangle && flatAxes != 1) fail(shapeWhere + ": min and max must be equal along exactly one axis");
    if (!isRectangle && flatAxes != 0) fail(shapeWhere + ": a box needs a positive size along every axis");
    if (isRectangle) surface.normal = facingNormal(surface, flatAxis, object, at);

    const std::string textureWhere = at + ".texture";
    const Json& texture = member(object, "texture", at);
    if (!texture.is_object()) fail(textureWhere + " must be an object");
    surface.texture.pattern = nonEmptyString(member(texture, "pattern", textureWhere), textureWhere + ".pattern");
    surface.texture.baseColor = colour(member(texture, "baseColor", textureWhere), textureWhere + ".baseColor");
    surface.texture.accentColor = texture.contains("accentColor")
                                      ? colour(texture.at("accentColor"), textureWhere + ".accentColor")
                                      : surface.texture.baseColor;
    surface.texture.featureDensity =
        finiteNumber(member(texture, "featureDensity", textureWhere), textureWhere + ".featureDensity", 0.0f, 1000.0f);

    if (object.contains("detectable")) {
        if (!object.at("detectable").is_boolean()) fail(at + ".detectable must be true or false");
        surface.detectable = object.at("detectable").get<bool>();
    }
    if (surface.detectable && (!isRectangle || !surface.isTextured())) {
        fail(at + ": only a textured rectangle can be detectable (planes are found through their features)");
    }
    return surface;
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
    std::set<std::string> names;
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        room.surfaces.push_back(parseSurface(surfaces[i], "surfaces[" + std::to_string(i) + "]"));
        if (!names.insert(room.surfaces.back().name).second) {
            fail("surfaces[" + std::to_string(i) + "]: the name \"" + room.surfaces.back().name + "\" is used twice");
        }
    }
    return room;
}

}  // namespace

std::optional<Room> parseRoom(std::string_view json, std::string* error) {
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
            why = e.what();
        }
    }
    platformLog("parseRoom()", why);
    if (error) *error = why;
    return std::nullopt;
}

std::optional<Room> loadRoom(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in) {
        const std::string why = "cannot read " + path.string();
        platformLog("loadRoom()", why);
        if (error) *error = why;
        return std::nullopt;
    }
    std::string why;
    auto room = parseRoom(text.str(), &why);
    if (!room && error) *error = path.string() + ": " + why;
    return room;
}

bool isSafeRoomName(std::string_view name) {
    constexpr std::size_t maxLength = 64;
    if (name.empty() || name.size() > maxLength) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::optional<Room> roomNamed(const ContentLocator& locator, std::string_view name, std::string* error) {
    const auto refuse = [&](const std::string& why) -> std::optional<Room> {
        platformLog("roomNamed()", why);
        if (error) *error = why;
        return std::nullopt;
    };
    if (!isSafeRoomName(name)) return refuse("refused room name \"" + std::string(name) + "\"");
    const auto path = locator.resolve("rooms/" + std::string(name) + ".json");
    if (!path) return refuse("no room named \"" + std::string(name) + "\"");
    return loadRoom(*path, error);
}

}  // namespace vantiro
