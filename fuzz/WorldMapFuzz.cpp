// Saved world maps: the save slots' files, read whole and decoded by
// ARWorldMap::decode. Any bytes must decode or come back as an error.
//
// A checksum guards the payload, so nearly every mutation of a real map
// stops at the checksum. Each input is therefore decoded twice: as it is,
// and once more with its header's size and checksum made to fit the bytes
// after it, which takes the fuzzer into the payload's decoder. A map that
// decodes must encode to bytes that decode to the same map.
#include "platform/ar/ARWorldMap.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "FuzzSupport.h"

namespace {

constexpr std::size_t kMagicSize = 8;
constexpr std::size_t kHeaderSize = kMagicSize + 4 + 8 + 4;

void putLittleEndian(std::uint8_t* at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The same bytes with the payload size and checksum the header should hold.
std::vector<std::uint8_t> sealed(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    const std::size_t payload = out.size() - kHeaderSize;
    putLittleEndian(out.data() + kMagicSize + 4, payload, 8);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data() + kHeaderSize, static_cast<uInt>(payload));
    putLittleEndian(out.data() + kMagicSize + 12, crc, 4);
    return out;
}

void decodeAndCheck(std::span<const std::uint8_t> bytes) {
    const auto decoded = vantiro::ARWorldMap::decode(bytes);
    if (!decoded) return;
    const auto encoded = decoded.map().encode();
    const auto again = vantiro::ARWorldMap::decode(encoded);
    if (!again || again.map().encode() != encoded) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantiro::fuzz::silencePlatformLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    decodeAndCheck(bytes);
    if (size >= kHeaderSize && std::memcmp(data, "VTWMAP\r\n", kMagicSize) == 0) decodeAndCheck(sealed(bytes));
    return 0;
}
