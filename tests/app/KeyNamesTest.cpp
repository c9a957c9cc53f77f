// The key table names keys as SDL does; a misspelt name would leave a
// control dead in the window without any other sign.
#include "app/desktop/Controls.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace vantiro {
namespace {

TEST(KeyNames, EveryBoundKeyIsAKeySdlKnows) {
    for (const auto& binding : keyBindings()) {
        const std::string name(binding.key);
        const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
        EXPECT_NE(code, SDL_SCANCODE_UNKNOWN) << name;
        // And the window's lookup by the event's scancode finds the same control.
        EXPECT_EQ(controlForKey(SDL_GetScancodeName(code)), binding.control) << name;
    }
}

}  // namespace
}  // namespace vantiro
