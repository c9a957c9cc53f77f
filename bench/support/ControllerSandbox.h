// A full controller over the living room with the recording services (or
// the ones a benchmark makes), in a fresh data folder, started and settled,
// then in the mode a benchmark measures. Run benchmarks from the build folder so the content is found (or
// set VANTIRO_CONTENT_DIR).
#pragma once

#include "core/ViewController.h"

#include "platform/DeviceServices.h"
#include "platform/Platform.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace vantiro {

struct Sandbox {
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("vantiro-bench-" + std::to_string(::getpid()));
    std::unique_ptr<Platform> platform;
    std::unique_ptr<ViewController> vc;

    using ServicesFactory = std::function<DeviceServices(const DataPaths&, const ContentLocator&)>;

    explicit Sandbox(microapps app, const ServicesFactory& makeServices = [](const DataPaths&, const ContentLocator&) {
        return makeRecordingServices();
    }) {
        std::filesystem::remove_all(dataDir);
        PlatformOptions options;
        options.dataDirectory = dataDir;
        auto created = Platform::create(std::move(options), makeServices);
        if (!std::holds_alternative<std::unique_ptr<Platform>>(created)) {
            throw std::runtime_error(std::get<std::string>(created));
        }
        platform = std::move(std::get<std::unique_ptr<Platform>>(created));
        vc = std::make_unique<ViewController>(*platform);
        vc->setConsoleEcho(false);
        vc->viewDidLoad();
        vc->viewWillAppear();
        vc->viewDidAppear();
        platform->runLoop().runFrames(90);
        vc->launch(app);
        platform->runLoop().runFrames(1);
    }
    ~Sandbox() {
        vc.reset();
        platform.reset();
        std::filesystem::remove_all(dataDir);
    }
};

}  // namespace vantiro
