// The rest of a stream as bytes, read in large pieces: a byte-at-a-time
// iterator costs a call per byte, which a model or a world map of megabytes
// feels. It needs no seeking, so pipes and devices read alike. The caller
// checks the stream's bad() afterwards, as with any read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <vector>

namespace vantiro {

inline std::vector<std::uint8_t> readRemainingBytes(std::istream& in) {
    constexpr std::size_t piece = std::size_t{1} << 16;
    std::vector<std::uint8_t> bytes;
    while (in) {
        const std::size_t size = bytes.size();
        bytes.resize(size + piece);
        in.read(reinterpret_cast<char*>(bytes.data() + size), static_cast<std::streamsize>(piece));
        bytes.resize(size + static_cast<std::size_t>(in.gcount()));
    }
    return bytes;
}

}  // namespace vantiro
