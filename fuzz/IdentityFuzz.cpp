// The identity file: "data/identity.json" under the content roots, read by
// Identity::load through the content locator. Any bytes must give an
// identity (the built-in values where the file gives none), never a crash.
#include "core/Identity.h"

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"

using vantiro::fuzz::scratch;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantiro::fuzz::silencePlatformLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scratch().write(vantiro::Identity::contentName, data, size);
    const vantiro::Identity identity = vantiro::Identity::load(vantiro::ContentLocator({scratch().path()}));
    // The credits name the same maker as the rest of the identity.
    if (identity.credits.makerName != identity.makerName) __builtin_trap();
    return 0;
}
