/*
 * Runs a table of byte strings through decodeUtf8 and compares the resulting code points, with
 * SCOPED_TRACE naming the row that fails.
 */
#include "render/chrome/Utf8.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

TEST(Utf8Test, DecodesValidTextAndReplacesEachMalformedSequence) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<char32_t> expected;
    };
    // In these rows a rejected sequence costs one replacementCharacter per byte: E2 80 at the end
    // gives two, ED A0 80 gives three. The stray continuation literal is split because a hex
    // escape takes in following hex digits, and b is one.
    const Case cases[] = {
        {"ascii", "OK", {U'O', U'K'}},
        {"ellipsis", "Relocalizing\xE2\x80\xA6", {U'R', U'e', U'l', U'o', U'c', U'a', U'l', U'i', U'z', U'i', U'n', U'g', U'\u2026'}},
        {"two and four bytes", "\xC3\xA9\xF0\x9F\x8C\xB5", {U'\u00E9', U'\U0001F335'}},
        {"stray continuation", "a\x80" "b", {U'a', replacementCharacter, U'b'}},
        {"truncated at the end", "a\xE2\x80", {U'a', replacementCharacter, replacementCharacter}},
        {"overlong slash", "\xC0\xAF", {replacementCharacter, replacementCharacter}},
        {"surrogate", "\xED\xA0\x80", {replacementCharacter, replacementCharacter, replacementCharacter}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {replacementCharacter, replacementCharacter, replacementCharacter, replacementCharacter}},
        {"invalid lead byte", "\xFFz", {replacementCharacter, U'z'}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodeUtf8(c.bytes), c.expected);
    }
}

}  // namespace
}  // namespace vantiro
