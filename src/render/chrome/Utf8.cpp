#include "render/chrome/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace vantiro {

namespace {

struct Lead {
    int length;         // bytes of the whole sequence, 0 for an invalid lead byte
    char32_t bits;      // the payload bits of the lead byte
    char32_t minimum;   // smallest value this length may encode (rejects overlong forms)
};

Lead classify(std::uint8_t byte) {
    if (byte < 0x80) return {1, byte, 0};
    if ((byte & 0xE0) == 0xC0) return {2, static_cast<char32_t>(byte & 0x1F), 0x80};
    if ((byte & 0xF0) == 0xE0) return {3, static_cast<char32_t>(byte & 0x0F), 0x800};
    if ((byte & 0xF8) == 0xF0) return {4, static_cast<char32_t>(byte & 0x07), 0x10000};
    return {0, 0, 0};
}

}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view utf8) {
    std::vector<char32_t> out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const Lead lead = classify(static_cast<std::uint8_t>(utf8[i]));
        if (lead.length == 0) {
            out.push_back(replacementCharacter);
            ++i;
            continue;
        }
        char32_t value = lead.bits;
        bool ok = i + static_cast<std::size_t>(lead.length) <= utf8.size();
        for (int k = 1; ok && k < lead.length; ++k) {
            const auto next = static_cast<std::uint8_t>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            value = (value << 6) | static_cast<char32_t>(next & 0x3F);
        }
        if (ok && (value < lead.minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(replacementCharacter);
            ++i;  // resume right after the bad lead byte: the rest may still be good text
            continue;
        }
        out.push_back(value);
        i += static_cast<std::size_t>(lead.length);
    }
    return out;
}

}  // namespace vantiro
