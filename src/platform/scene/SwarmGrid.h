// The swarm's broadphase: finds every pair of spheres within a slack of
// touching, each pair once, in a grid rebuilt from scratch each step.
//
// Members are counting-sorted by cell into packed arrays of centres and
// radii. Cells are laid out row by row (x within a row, rows by z, then y),
// so the cells a sphere reaches within one row are one run of the packed
// arrays, tested four at a time; a member only looks at members sorted after
// it, which finds each pair once. When the occupied cells fit the bucket
// table the layout is exact (a crowd on a floor); when they do not (a
// sparse swarm, or one far from the rest), rows start at hashed buckets,
// and a run may take in members of other cells, which only cost tests.
#pragma once

#include "SwarmWorker.h"
#include "platform/foundation/Math.h"

#include <cstdint>
#include <vector>

namespace vantiro {

class SwarmGrid {
public:
    struct Pair {
        std::uint32_t low, high;  // member indices, low < high
        bool operator==(const Pair&) const = default;
    };

    // Sorts the members (index = position in both vectors) into cells wide
    // enough for any two spheres within `slack` of touching. With a worker,
    // each thread sorts half of the members, into the same layout.
    void build(const std::vector<Vector3>& centers, const std::vector<float>& radii, float slack, SwarmWorker* worker = nullptr);

    // Every pair whose centres are closer than their radii and the slack
    // together, ordered by the lower member, then the higher one: the order
    // does not depend on where the members lie or how the grid is laid out,
    // nor on whether a worker searched half of the members.
    void findPairs(std::vector<Pair>& pairs, SwarmWorker* worker = nullptr);

    // How the last build laid out its cells (for tests of both layouts).
    bool exactLayout() const { return exact_; }

private:
    std::uint32_t bucketOf(int x, int y, int z) const;
    void findPairsOf(std::uint32_t slot, std::vector<Pair>& found) const;
    void orderPairs(std::vector<Pair>& pairs, SwarmWorker* worker);

    float slack_ = 0.0f;
    float largestRadius_ = 0.0f;
    float inverseCellSize_ = 1.0f;
    glm::ivec3 low_{0};   // the occupied cells lie between these
    glm::ivec3 high_{0};
    bool exact_ = true;
    std::uint32_t mask_ = 0;  // of the bucket table, a power of two long
    std::vector<std::uint32_t> bucketOfMember_;
    std::vector<std::uint32_t> bucketStart_;
    // By bucket, for each half of the members: counted, then where the
    // half's next member in that bucket goes.
    std::vector<std::uint32_t> cursor_[2];
    // Packed in bucket order, padded so that four can always be read.
    std::vector<float> x_, y_, z_, radius_;
    std::vector<std::uint32_t> memberAt_;
    // Pairs as found by each half (this thread's, the worker's), then by lower member.
    HalfVector<Pair> found_[2];
    std::vector<std::uint32_t> pairStart_;
};

}  // namespace vantiro
