// The camera pass alone: the simulated living room drawn from a device pose
// that sees its furniture (table, sofa, shelf, plant, rug, window and their
// shadows), at 390 x 844 pixels under the headless context, finished with
// glFinish so llvmpipe's rasteriser threads are inside the timing. "bare" is
// the same room with its props and key light taken away: the room as it
// was drawn before it was furnished. The shadow map is drawn, the key
// light's visibility baked into the light map and at the props' vertices,
// the patterns baked with it into the surface atlas, and the programs built once per room, before the timed frames,
// as in the app; that first frame's time is the firstFrameMs counter.
// roomVertices and roomTriangles count the mesh drawn each frame,
// atlasTexels the surface atlas baked at load (4 bytes each),
// perPixelTriangles those whose pattern is still worked out per pixel.
#include "render/CameraPass.h"
#include "render/HeadlessGLContext.h"
#include "render/RenderTarget.h"
#include "render/RoomMesh.h"

#include "platform/foundation/Viewport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <variant>

namespace vantiro {
namespace {

constexpr int kWidth = 390;
constexpr int kHeight = 844;

Room bare(Room room) {
    std::erase_if(room.surfaces, [](const RoomSurface& s) { return s.shape == SurfaceShape::mesh; });
    room.decorations.clear();
    room.lighting = RoomLighting{};
    return room;
}

void BM_CameraPass(benchmark::State& state) {
    auto context = HeadlessGLContext::create();
    if (auto* why = std::get_if<std::string>(&context)) {
        state.SkipWithError(why->c_str());
        return;
    }
    std::string error;
    auto room = roomNamed(ContentLocator::fromEnvironment(), "living-room", &error);
    if (!room) {
        state.SkipWithError(("no living room (build vantiro_content and run from the build folder): " + error).c_str());
        return;
    }
    if (state.range(0) == 0) *room = bare(std::move(*room));
    auto pass = CameraPass::create(&error);
    if (!pass) {
        state.SkipWithError(error.c_str());
        return;
    }
    RenderTarget target{GL_SRGB8_ALPHA8, true};
    target.bind(kWidth, kHeight);
    Viewport viewport;
    viewport.width = static_cast<float>(kWidth);
    viewport.height = static_cast<float>(kHeight);
    CameraShot shot;
    shot.devicePose = glm::inverse(glm::lookAt(Vector3(0.9f, 0.0f, 0.6f), Vector3(-0.4f, -1.2f, -2.6f), Vector3(0, 1, 0)));
    shot.projection = viewport.projection();
    shot.lightLevel = room->lightLevel;
    shot.grain = true;
    // The first frame loads the room: mesh uploaded, shadow map drawn and baked, each
    // pattern's programs built and compiled by llvmpipe. Steady frames follow.
    const auto loadStart = std::chrono::steady_clock::now();
    pass->draw(*room, shot);
    glFinish();
    const std::chrono::duration<double, std::milli> load = std::chrono::steady_clock::now() - loadStart;
    state.counters["firstFrameMs"] = load.count();
    for (auto _ : state) {
        shot.frameTime += 1.0 / 60.0;  // new grain every frame, as in the app
        pass->draw(*room, shot);
        glFinish();
    }
    std::size_t triangles = 0;
    for (const auto& s : room->surfaces) triangles += s.triangles.size() / 3;
    state.counters["meshTriangles"] = static_cast<double>(triangles);
    const RoomMesh mesh = buildRoomMesh(*room);
    state.counters["roomVertices"] = static_cast<double>(mesh.vertices.size());
    state.counters["roomTriangles"] = static_cast<double>(mesh.indices.size() / 3);
    state.counters["atlasTexels"] = static_cast<double>(mesh.atlas.width) * mesh.atlas.height;
    std::size_t perPixel = 0;
    for (const RoomDrawRange& range : mesh.ranges) perPixel += range.baked ? 0 : range.count / 3;
    state.counters["perPixelTriangles"] = static_cast<double>(perPixel);
}
BENCHMARK(BM_CameraPass)->ArgName("furnished")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(2.0);

}  // namespace
}  // namespace vantiro
