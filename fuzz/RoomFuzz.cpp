// Room files: content/rooms/<name>.json, parsed by parseRoom (loadRoom reads
// the file whole and hands it over). Any bytes must give a room or a reason.
#include "platform/ar/Room.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantiro::fuzz::silencePlatformLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const auto room = vantiro::parseRoom(std::string_view(reinterpret_cast<const char*>(data), size), &why);
    if (!room && why.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
