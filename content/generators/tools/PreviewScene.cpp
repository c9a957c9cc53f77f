// vantiro_preview_scene IN.gltf OUT.png [yawDegrees] [pitchDegrees] [inside]:
// draws one generated scene file with the shared preview renderer, from
// outside (or, with "inside", from the viewer's place looking out, for the
// worlds), so a change to a model can be looked at without the app. A
// developer tool; the build does not run it.
#include <cstdio>
#include <string>

#include "PreviewRenderer.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s IN.gltf OUT.png [yawDegrees] [pitchDegrees] [inside]\n", argv[0]);
        return 2;
    }
    std::string error;
    const auto model = vantiro::content::loadPreviewModel(argv[1], &error);
    if (!model) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    vantiro::content::PreviewView view;
    try {
        if (argc > 3) view.yawDegrees = std::stof(argv[3]);
        if (argc > 4) view.pitchDegrees = std::stof(argv[4]);
    } catch (const std::exception&) {
        std::fprintf(stderr, "yaw and pitch are numbers of degrees\n");
        return 2;
    }
    view.inside = argc > 5 && std::string(argv[5]) == "inside";
    const auto image = vantiro::content::renderPreview(*model, view, 512);
    if (!vantiro::content::writePreviewPng(image, argv[2], &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%zu triangles\n", model->triangles.size());
    return 0;
}
