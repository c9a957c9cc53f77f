// The runner's scripts: `vantiro --headless --script FILE` reads the whole
// file and parses it before the first line runs. Any bytes must come back as
// a script or as an error naming a line, never a crash.
#include "app/ScriptParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    auto parsed = vantiro::script::parseScript(source, "fuzz.vsc");
    if (const auto* error = std::get_if<vantiro::script::ParseError>(&parsed)) {
        // An error points into the script: a line that exists.
        if (error->line < 1) __builtin_trap();
    }
    return 0;
}
