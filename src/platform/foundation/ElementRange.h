// Bounds checks for elements a file places in a buffer (glTF accessors):
// offsets, counts and strides are the file's word and may be absurd, so
// these sums and products never wrap around to a small, harmless-looking end.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>

namespace vantiro {

// a + b, or nullopt where it does not fit a size_t.
constexpr std::optional<std::size_t> addSizes(std::size_t a, std::size_t b) {
    if (a > std::numeric_limits<std::size_t>::max() - b) return std::nullopt;
    return a + b;
}

// Whether `count` elements of `elementSize` bytes, each `stride` bytes after
// the one before and the first at byte `start`, all end by byte `end`.
constexpr bool elementsFit(std::size_t start, std::size_t count, std::size_t stride, std::size_t elementSize,
                           std::size_t end) {
    if (count == 0) return start <= end;
    if (start > end || elementSize > end - start) return false;
    const std::size_t room = end - start - elementSize;  // bytes left for the steps after the first element
    return stride == 0 || count - 1 <= room / stride;
}

}  // namespace vantiro
