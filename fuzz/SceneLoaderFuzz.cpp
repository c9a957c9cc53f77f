// glTF 2.0 files, the two readers that take them: the scene loader (models,
// agents, decorations: loadSceneFile reads the file whole and hands its
// bytes to loadSceneData) and the rooms' prop reader (furniture models,
// through loadPropMeshes). Input starting with the binary magic "glTF" goes
// in as a .glb file, anything else as .gltf JSON. Any bytes must give a
// scene, or a prop's surfaces, or a reason, never a crash.
#include "platform/ar/Room.h"
#include "platform/scene/SceneLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "FuzzSupport.h"

using vantiro::fuzz::scratch;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantiro::fuzz::silencePlatformLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
    const std::string model = binary ? "rooms/props/fuzz.glb" : "rooms/props/fuzz.gltf";
    // The file also sits in the scratch folder, where the prop reader finds
    // it; URIs inside it resolve there too, to nothing else.
    scratch().write(model, data, size);

    const auto scene = vantiro::loadSceneData(std::span(data, size), binary, scratch().path() / "rooms/props", model);
    if (!scene && scene.error.empty()) __builtin_trap();  // a failure always says why

    vantiro::Room room;
    room.name = "fuzz";
    vantiro::RoomProp prop;
    prop.name = "prop";
    prop.model = model;
    prop.min = vantiro::Vector3(-0.5f, 0.0f, -0.5f);
    prop.max = vantiro::Vector3(0.5f, 0.75f, 0.5f);
    room.props.push_back(prop);
    std::string why;
    if (!vantiro::loadPropMeshes(room, vantiro::ContentLocator({scratch().path()}), &why) && why.empty()) __builtin_trap();
    return 0;
}
