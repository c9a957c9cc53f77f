// Encoding, decoding, saving and loading of ARWorldMap (format in ARWorldMap.h).
// Map: ByteWriter / ByteReader, payload encode and decode, header checks,
// then the file operations.
#include "platform/ar/ARWorldMap.h"

#include <zlib.h>

#include <array>
#include <bit>
#include <cmath>
#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/PlatformLog.h"
#include "platform/foundation/StreamBytes.h"

namespace vantiro {
namespace {

constexpr std::array<char, 8> kMagic{'V', 'T', 'W', 'M', 'A', 'P', '\r', '\n'};
// Magic, version, payload size and checksum: 8 + 4 + 8 + 4 = 24 bytes, with the payload starting
// right after.
constexpr std::size_t kHeaderSize = kMagic.size() + 4 + 8 + 4;
// Sanity bounds: a checksum-valid file beyond them was written by a broken
// writer; refusing it keeps a decoder from allocating without limit.
constexpr std::uint32_t kMaxStringLength = 4096;
constexpr std::uint32_t kMaxAnchors = 100000;
constexpr std::uint32_t kMaxPoints = 10000000;
constexpr std::uint32_t kMaxRecords = 1000000;
// 256 MiB, the limit for a record's data and for its blob, each taken separately.
constexpr std::uint32_t kMaxBytesLength = 256u << 20;

// Starts from zlib's initial value and carries the running checksum from slice to slice, so the
// result equals that of one pass over the whole span. An empty span returns the initial value.
std::uint32_t crc32Of(std::span<const std::uint8_t> bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes uInt lengths: feed large payloads in slices.
    while (!bytes.empty()) {
        const auto slice = std::min<std::size_t>(bytes.size(), 1u << 30);
        crc = crc32(crc, bytes.data(), static_cast<uInt>(slice));
        bytes = bytes.subspan(slice);
    }
    return static_cast<std::uint32_t>(crc);
}

// Appends values to a growing buffer in the file's byte order. ByteReader mirrors it call for
// call, so a change to the layout of one needs the same change in the other.
class ByteWriter {
public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u32(std::uint32_t v) {
        // Shifting, rather than copying memory, makes the order little-endian on every host: 258
        // is written as 02 01 00 00.
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Stores the exact bit pattern, so a finite float comes back from a save and load unchanged.
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void vec3(const Vector3& v) {
        f32(v.x);
        f32(v.y);
        f32(v.z);
    }
    void mat4(const Matrix4& m) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) f32(m[c][r]);
    }
    // The length counts bytes, not characters, and no terminator is written.
    void string(const std::string& s) {
        u32(static_cast<std::uint32_t>(s.size()));
        // Byte by byte: GCC 12 misreads a range insert after push_back as an overflow.
        for (const char c : s) bytes_.push_back(static_cast<std::uint8_t>(c));
    }
    // Same layout as string(): a u32 length, then the raw bytes. That lets a field written here be
    // read back with ByteReader::string().
    void bytes(std::span<const std::uint8_t> b) {
        u32(static_cast<std::uint32_t>(b.size()));
        const std::size_t at = bytes_.size();
        bytes_.resize(at + b.size());
        if (!b.empty()) std::copy(b.begin(), b.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads until the first failure; every later read then fails too, so a
// decoder checks `ok()` once after a group of reads.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    // Zero after a failure, so a count compared with it cannot pass on the strength of bytes that
    // will no longer be read.
    std::size_t remaining() const { return ok_ ? bytes_.size() - at_ : 0; }

    // take() has already moved at_ past the byte, which is why the reads index backwards from it.
    std::uint8_t u8() { return take(1) ? bytes_[at_ - 1] : 0; }
    std::uint32_t u32() {
        if (!take(4)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[at_ - 4 + static_cast<std::size_t>(i)]) << (8 * i);
        return v;
    }
    std::uint64_t u64() {
        // Two separate statements fix the order, low half first; the operands of a single |
        // expression could be evaluated either way round.
        const std::uint64_t low = u32();
        const std::uint64_t high = u32();
        return low | (high << 32);
    }
    float f32() {
        const float v = std::bit_cast<float>(u32());
        // NaN and infinity count as a failed read, which keeps them out of every pose, extent and
        // feature point of a decoded map.
        if (!std::isfinite(v)) ok_ = false;
        return v;
    }
    Vector3 vec3() {
        const float x = f32();
        const float y = f32();
        const float z = f32();
        return {x, y, z};
    }
    Matrix4 mat4() {
        Matrix4 m(1.0f);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) m[c][r] = f32();
        return m;
    }
    std::string string(std::uint32_t maxLength = kMaxStringLength) {
        const std::uint32_t length = u32();
        // Both checks come before the string is built, so a damaged length cannot cause a large
        // allocation. The explicit failure is for a length over the limit, where take() is not
        // called.
        if (length > maxLength || !take(length)) {
            ok_ = false;
            return {};
        }
        return std::string(reinterpret_cast<const char*>(bytes_.data() + at_ - length), length);
    }
    std::vector<std::uint8_t> bytes() {
        const std::uint32_t length = u32();
        if (length > kMaxBytesLength || !take(length)) {
            ok_ = false;
            return {};
        }
        const auto* start = bytes_.data() + at_ - length;
        return std::vector<std::uint8_t>(start, start + length);
    }
    void fail() { ok_ = false; }

private:
    // The one place that moves the read position. It either consumes n bytes or consumes none and
    // marks the reader as failed.
    bool take(std::size_t n) {
        // at_ never exceeds the size, so the subtraction cannot wrap, whereas at_ + n could for a
        // huge n.
        if (!ok_ || bytes_.size() - at_ < n) {
            ok_ = false;
            return false;
        }
        at_ += n;
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// The field order here is the file format; decodeAnchor() must read the same fields in the same
// order under the same version tests.
void encodeAnchor(ByteWriter& out, const ARAnchor& anchor, std::uint32_t version) {
    // The dynamic type chooses the kind byte, and the same pointer decides later whether the plane
    // fields follow.
    const auto* plane = dynamic_cast<const ARPlaneAnchor*>(&anchor);
    out.u8(plane ? 1 : 0);
    out.string(anchor.identifier());
    if (version >= 2) out.string(anchor.name());
    out.mat4(anchor.transform());
    if (plane) {
        out.u8(plane->alignment() == ARPlaneAlignment::vertical ? 1 : 0);
        out.vec3(plane->center());
        out.vec3(plane->extent());
    }
}

// Returns nullptr only after marking the reader as failed. A read that fails earlier can still
// yield an anchor built from zeros, so the result counts only if in.ok() holds in the end.
ARAnchorPtr decodeAnchor(ByteReader& in, std::uint32_t version) {
    const std::uint8_t kind = in.u8();
    // Each field is read into a local first, because function arguments have no fixed evaluation
    // order and the reads must follow the file.
    std::string identifier = in.string();
    std::string name = version >= 2 ? in.string() : std::string();
    const Matrix4 transform = in.mat4();
    if (kind == 0) return std::make_shared<ARAnchor>(std::move(identifier), transform, std::move(name));
    if (kind != 1) {
        in.fail();
        return nullptr;
    }
    const std::uint8_t alignment = in.u8();
    const Vector3 center = in.vec3();
    const Vector3 extent = in.vec3();
    // The finite check in f32() lets negative sizes through, so they are refused here, as is an
    // alignment byte other than 0 or 1.
    if (alignment > 1 || extent.x < 0.0f || extent.z < 0.0f) {
        in.fail();
        return nullptr;
    }
    return std::make_shared<ARPlaneAnchor>(std::move(identifier), transform,
                                           alignment == 1 ? ARPlaneAlignment::vertical : ARPlaneAlignment::horizontal,
                                           center, extent);
}

// Logs the message before it is moved into the error; the other order would log a moved-from
// string.
ARError decodeError(ARErrorCode code, std::string message) {
    platformLog("ARWorldMap::decode()", message);
    return ARError{code, std::move(message)};
}

}  // namespace

std::vector<std::uint8_t> ARWorldMap::encode(std::uint32_t version) const {
    // The payload gets its own buffer because the header in front of it needs its final size and
    // checksum.
    ByteWriter payload;
    payload.string(roomName);
    payload.mat4(worldOrigin);
    std::uint32_t mappable = 0;
    // The count precedes the anchors in the file, so it is taken in a first pass. Its condition
    // must match the one in the writing loop, or a reader would take anchor bytes for the point
    // count. Null and face anchors are left out by both.
    for (const auto& anchor : anchors) mappable += (anchor && anchor->kind() != ARAnchorKind::face) ? 1 : 0;
    payload.u32(mappable);
    for (const auto& anchor : anchors) {
        if (anchor && anchor->kind() != ARAnchorKind::face) encodeAnchor(payload, *anchor, version);
    }
    payload.u32(static_cast<std::uint32_t>(featurePoints.size()));
    for (const auto& point : featurePoints) payload.vec3(point);
    if (version >= 2) payload.u32(static_cast<std::uint32_t>(records.size()));
    // Version 1 has neither the record count nor the records; the empty span skips the loop for
    // it.
    for (const auto& record : version >= 2 ? std::span(records) : std::span<const WorldMapRecord>()) {
        payload.string(record.anchorIdentifier);
        payload.string(record.kind);
        payload.bytes({reinterpret_cast<const std::uint8_t*>(record.data.data()), record.data.size()});
        payload.bytes(record.blob);
    }

    ByteWriter file;
    for (const char c : kMagic) file.u8(static_cast<std::uint8_t>(c));
    file.u32(version);
    file.u64(payload.bytes().size());
    file.u32(crc32Of(payload.bytes()));
    file.bytes().insert(file.bytes().end(), payload.bytes().begin(), payload.bytes().end());
    // bytes() returns a reference, so without the move the whole file would be copied.
    return std::move(file.bytes());
}

// Checks run from the outside in: magic, header length, version, payload size, checksum, then
// content. Each failure thus gets its own error code, and the payload is parsed only once its
// checksum has matched.
WorldMapResult ARWorldMap::decode(std::span<const std::uint8_t> bytes) {
    // Compares only as many bytes as there are, so a file cut off inside the magic, even an empty
    // one, is reported as truncated and not as a foreign file.
    const std::size_t magicBytes = std::min(bytes.size(), kMagic.size());
    if (!std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(magicBytes), kMagic.begin(),
                    [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); })) {
        return decodeError(ARErrorCode::notAWorldMap, "The file is not a world map.");
    }
    if (bytes.size() < kHeaderSize) {
        return decodeError(ARErrorCode::truncated, "The world map file is truncated (it ends inside its header).");
    }
    // The span holds exactly the 16 header bytes after the magic, so the three reads below cannot
    // fail.
    ByteReader header(bytes.subspan(kMagic.size(), kHeaderSize - kMagic.size()));
    const std::uint32_t version = header.u32();
    const std::uint64_t payloadSize = header.u64();
    const std::uint32_t checksum = header.u32();
    // Tested before the size and checksum, so a file from a newer format is named as such whatever
    // the rest of it holds.
    if (version < kOldestWorldMapFormatVersion || version > kWorldMapFormatVersion) {
        return decodeError(ARErrorCode::unsupportedVersion,
                           "The world map file has format version " + std::to_string(version) +
                               "; this build reads versions " + std::to_string(kOldestWorldMapFormatVersion) + " to " + std::to_string(kWorldMapFormatVersion) + ".");
    }
    const auto payload = bytes.subspan(kHeaderSize);
    if (payload.size() < payloadSize) {
        return decodeError(ARErrorCode::truncated, "The world map file is truncated (" + std::to_string(payload.size()) +
                                                       " of " + std::to_string(payloadSize) + " payload bytes).");
    }
    // The sizes must match exactly, since the checksum below is taken over everything that follows
    // the header.
    if (payload.size() > payloadSize) {
        return decodeError(ARErrorCode::corrupt, "The world map file has unexpected bytes after its payload.");
    }
    if (crc32Of(payload) != checksum) {
        return decodeError(ARErrorCode::checksumMismatch, "The world map file is damaged (checksum mismatch).");
    }

    ByteReader in(payload);
    ARWorldMap map;
    map.roomName = in.string();
    map.worldOrigin = in.mat4();
    const std::uint32_t anchorCount = in.u32();
    // Failing the reader is enough to stop: the loops below test in.ok(), later reads return zeros
    // or empty values, and the final check rejects the map.
    if (anchorCount > kMaxAnchors) in.fail();
    for (std::uint32_t i = 0; in.ok() && i < anchorCount; ++i) {
        if (auto anchor = decodeAnchor(in, version)) map.anchors.push_back(std::move(anchor));
    }
    const std::uint32_t pointCount = in.u32();
    // A point takes 12 bytes, so 1000 points need at least 12000 bytes left. Checking this first
    // ties the reserve() below to the real size of the file.
    if (pointCount > kMaxPoints || static_cast<std::size_t>(pointCount) * 12 > in.remaining()) in.fail();
    if (in.ok()) map.featurePoints.reserve(pointCount);
    for (std::uint32_t i = 0; in.ok() && i < pointCount; ++i) map.featurePoints.push_back(in.vec3());
    if (version >= 2) {
        const std::uint32_t recordCount = in.u32();
        if (recordCount > kMaxRecords) in.fail();
        for (std::uint32_t i = 0; in.ok() && i < recordCount; ++i) {
            WorldMapRecord record;
            record.anchorIdentifier = in.string();
            record.kind = in.string();
            // encode() wrote this with bytes(), whose layout string() shares; the larger limit
            // replaces the 4096 bytes allowed for names and identifiers.
            record.data = in.string(kMaxBytesLength);
            record.blob = in.bytes();
            map.records.push_back(std::move(record));
        }
    }
    // Leftover bytes are an error too: they mean the counts and the content disagree even though
    // the checksum matched.
    if (!in.ok() || in.remaining() != 0) {
        return decodeError(ARErrorCode::corrupt, "The world map file is corrupt (its content does not parse).");
    }
    return map;
}

std::optional<ARError> ARWorldMap::save(const std::filesystem::path& path) const {
    const auto fail = [&](const std::string& why) {
        platformLog("ARWorldMap::save()", why);
        return ARError{ARErrorCode::fileUnwritable, why};
    };
    // The map is encoded in full before the file is touched, always in the current format version.
    const auto bytes = encode();
    // Flushed before the rename, so neither a killed program nor a power cut
    // leaves a torn or empty map under the slot's name.
    std::string error;
    if (!writeFileAtomically(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, &error)) {
        return fail(error);
    }
    return std::nullopt;
}

WorldMapResult ARWorldMap::load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        platformLog("ARWorldMap::load()", "cannot open " + path.string());
        return ARError{ARErrorCode::fileUnreadable, "The world map file " + path.string() + " cannot be read."};
    }
    const std::vector<std::uint8_t> bytes = readRemainingBytes(in);
    // Reaching the end of the file does not set badbit, so this catches only a real read error.
    // Without it, a partial read would be reported as a truncated map.
    if (in.bad()) {
        platformLog("ARWorldMap::load()", "read error in " + path.string());
        return ARError{ARErrorCode::fileUnreadable, "The world map file " + path.string() + " cannot be read."};
    }
    return decode(bytes);
}

}  // namespace vantiro
