// UTF-8 text to code points for the text painter. Labels carry characters
// beyond ASCII (the ellipsis U+2026, accented names), and text may come from
// data files, so malformed bytes must not stop the drawing.
#pragma once

#include <string_view>
#include <vector>

namespace vantiro {

inline constexpr char32_t replacementCharacter = U'\uFFFD';

// Every malformed sequence (stray continuation byte, truncated sequence,
// overlong form, surrogate, value past U+10FFFF) becomes one U+FFFD and
// decoding resumes at the next byte.
std::vector<char32_t> decodeUtf8(std::string_view utf8);

}  // namespace vantiro
