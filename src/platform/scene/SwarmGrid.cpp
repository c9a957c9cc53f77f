// Map: cells and buckets -> build (bounds, layout, counting sort into packed
// arrays) -> pairs (runs of cells per row, four tests at a time, then the
// pairs put in member order).
#include "SwarmGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantiro {
namespace {

// Cells twice the widest reach (two of the largest radii and the slack): a
// sphere's reach then spans two cells along an axis, so it looks at two rows
// of two cells on a floor. A crowd of one body a square metre (spheres of
// 25 cm) has about one member a cell; narrower cells meant more rows and
// runs for fewer tests, and in a large crowd more cells than the table holds.
constexpr float kCellsPerReach = 2.0f;
// Cell coordinates stay far inside an int, even for a body flung far away.
constexpr float kFarthestCell = 1e9f;

// Rounds down without std::floor, which is a library call unless the
// target has SSE4.1. (A coordinate that is not a number goes to the lowest cell.)
int cellOf(float coordinate, float inverseCellSize) {
    const float scaled = std::max(-kFarthestCell, std::min(coordinate * inverseCellSize, kFarthestCell));
    const int truncated = static_cast<int>(scaled);
    return truncated - static_cast<int>(scaled < static_cast<float>(truncated));
}

// Which of the four packed spheres from `t` on lie within `slack` of
// touching the one at (x, y, z) with radius r: bit k for sphere t + k.
#if defined(__SSE2__)
unsigned nearOfFour(const float* xs, const float* ys, const float* zs, const float* radii, std::uint32_t t, float x, float y,
                    float z, float r, float slack) {
    const __m128 dx = _mm_sub_ps(_mm_loadu_ps(xs + t), _mm_set1_ps(x));
    const __m128 dy = _mm_sub_ps(_mm_loadu_ps(ys + t), _mm_set1_ps(y));
    const __m128 dz = _mm_sub_ps(_mm_loadu_ps(zs + t), _mm_set1_ps(z));
    const __m128 within = _mm_add_ps(_mm_add_ps(_mm_set1_ps(r), _mm_loadu_ps(radii + t)), _mm_set1_ps(slack));
    const __m128 squared = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_cmplt_ps(squared, _mm_mul_ps(within, within))));
}
#else
unsigned nearOfFour(const float* xs, const float* ys, const float* zs, const float* radii, std::uint32_t t, float x, float y,
                    float z, float r, float slack) {
    unsigned hits = 0;
    for (unsigned lane = 0; lane < 4; ++lane) {
        const float dx = xs[t + lane] - x;
        const float dy = ys[t + lane] - y;
        const float dz = zs[t + lane] - z;
        const float within = r + radii[t + lane] + slack;
        hits |= static_cast<unsigned>(dx * dx + dy * dy + dz * dz < within * within) << lane;
    }
    return hits;
}
#endif

// Where a row of cells starts when the rows do not fit the table side by side.
std::uint32_t hashRow(std::uint32_t y, std::uint32_t z) {
    std::uint32_t h = y * 0x9E3779B1u ^ z * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 13;
    return h;
}

}  // namespace

std::uint32_t SwarmGrid::bucketOf(int x, int y, int z) const {
    const auto rx = static_cast<std::uint32_t>(x - low_.x);
    const auto ry = static_cast<std::uint32_t>(y - low_.y);
    const auto rz = static_cast<std::uint32_t>(z - low_.z);
    const auto rowLength = static_cast<std::uint32_t>(high_.x - low_.x + 1);
    const auto rowsPerLayer = static_cast<std::uint32_t>(high_.z - low_.z + 1);
    const std::uint32_t rowStart = exact_ ? (ry * rowsPerLayer + rz) * rowLength : hashRow(ry, rz);
    return (rowStart + rx) & mask_;
}

void SwarmGrid::build(const std::vector<Vector3>& centers, const std::vector<float>& radii, float slack, SwarmWorker* worker) {
    const std::size_t count = centers.size();
    slack_ = slack;

    // Each half's bounds, then both: a minimum or maximum is the same
    // whichever way its values were grouped.
    struct Bounds {
        bool any = false;
        Vector3 lowest{0.0f}, highest{0.0f};
        float largestRadius = 0.0f;
    };
    Bounds halves[2];
    splitInHalves(worker, count, [&](int half, std::size_t begin, std::size_t end) {
        if (begin == end) return;
        Bounds bounds{true, centers[begin], centers[begin], 0.0f};  // in a register, not next to the other half's
        for (std::size_t i = begin; i < end; ++i) {
            bounds.lowest = glm::min(bounds.lowest, centers[i]);
            bounds.highest = glm::max(bounds.highest, centers[i]);
            bounds.largestRadius = std::max(bounds.largestRadius, radii[i]);
        }
        halves[half] = bounds;
    });
    Vector3 lowest = halves[0].lowest, highest = halves[0].highest;
    if (halves[1].any) {
        lowest = halves[0].any ? glm::min(lowest, halves[1].lowest) : halves[1].lowest;
        highest = halves[0].any ? glm::max(highest, halves[1].highest) : halves[1].highest;
    }
    largestRadius_ = std::max(halves[0].largestRadius, halves[1].largestRadius);
    const float smallestCell = std::max(kCellsPerReach * (2.0f * largestRadius_ + slack), 1e-6f);

    std::size_t buckets = 2;
    while (buckets < 2 * count) buckets *= 2;
    mask_ = static_cast<std::uint32_t>(buckets - 1);

    // A sparse swarm (small bodies far apart) fits the table with wider
    // cells, and then is laid out exactly, its rows side by side, instead of
    // at hashed places all over the table. Wider by a bounded factor only: a
    // swarm that is sparse because one member is far away stays dense
    // elsewhere, and wide cells there would each hold many members.
    const auto layOut = [&](float cellSize) {
        inverseCellSize_ = 1.0f / cellSize;
        double cells = 1.0;
        for (int axis = 0; axis < 3; ++axis) {
            low_[axis] = cellOf(lowest[axis], inverseCellSize_);
            high_[axis] = cellOf(highest[axis], inverseCellSize_);
            cells *= static_cast<double>(high_[axis]) - static_cast<double>(low_[axis]) + 1.0;
        }
        exact_ = cells <= static_cast<double>(buckets);
    };
    constexpr int kWidenings = 6;  // by 1.25 each, to about 3.8 times the smallest
    float cellSize = smallestCell;
    layOut(cellSize);
    for (int widening = 0; widening < kWidenings && !exact_; ++widening) {
        cellSize *= 1.25f;
        layOut(cellSize);
    }
    if (!exact_) layOut(smallestCell);

    // Each half counts its members by bucket; a bucket then holds the first
    // half's members before the second's, each in member order, which is
    // the order one pass over all members would have put them in.
    bucketOfMember_.resize(count);
    splitInHalves(worker, count, [&](int half, std::size_t begin, std::size_t end) {
        std::vector<std::uint32_t>& counts = cursor_[half];
        counts.assign(buckets, 0);
        for (std::size_t i = begin; i < end; ++i) {
            const Vector3& c = centers[i];
            const std::uint32_t bucket = bucketOf(cellOf(c.x, inverseCellSize_), cellOf(c.y, inverseCellSize_), cellOf(c.z, inverseCellSize_));
            bucketOfMember_[i] = bucket;
            ++counts[bucket];
        }
    });
    bucketStart_.resize(buckets + 1);
    std::uint32_t start = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
        const std::uint32_t firstHalf = cursor_[0][b];
        const std::uint32_t secondHalf = cursor_[1][b];
        bucketStart_[b] = start;
        cursor_[0][b] = start;
        cursor_[1][b] = start + firstHalf;
        start += firstHalf + secondHalf;
    }
    bucketStart_[buckets] = start;
    constexpr std::size_t kPadding = 3;
    x_.resize(count + kPadding);
    y_.resize(count + kPadding);
    z_.resize(count + kPadding);
    radius_.resize(count + kPadding);
    memberAt_.resize(count);
    splitInHalves(worker, count, [&](int half, std::size_t begin, std::size_t end) {
        std::vector<std::uint32_t>& cursor = cursor_[half];
        for (std::size_t i = begin; i < end; ++i) {
            const std::uint32_t slot = cursor[bucketOfMember_[i]]++;
            x_[slot] = centers[i].x;
            y_[slot] = centers[i].y;
            z_[slot] = centers[i].z;
            radius_[slot] = radii[i];
            memberAt_[slot] = static_cast<std::uint32_t>(i);
        }
    });
}

void SwarmGrid::findPairs(std::vector<Pair>& pairs, SwarmWorker* worker) {
    // Members are packed by cell, so the two halves of the slots are two
    // halves of the crowd, about as much work each.
    splitInHalves(worker, memberAt_.size(), [&](int half, std::size_t begin, std::size_t end) {
        std::vector<Pair>& found = found_[half].items;
        found.clear();
        for (std::size_t slot = begin; slot < end; ++slot) findPairsOf(static_cast<std::uint32_t>(slot), found);
    });
    orderPairs(pairs, worker);
}

void SwarmGrid::orderPairs(std::vector<Pair>& pairs, SwarmWorker* worker) {
    // By lower member (counted at low + 1, as the buckets are), then by
    // higher: a member's pairs are distinct, so their order is the same
    // whoever found them.
    const std::size_t count = memberAt_.size();
    pairStart_.assign(count + 1, 0);
    for (const HalfVector<Pair>& found : found_) {
        for (const Pair& pair : found.items) ++pairStart_[pair.low + 1];
    }
    std::uint32_t start = 0;
    for (std::size_t i = 1; i <= count; ++i) {
        const std::uint32_t of = pairStart_[i];
        pairStart_[i] = start;
        start += of;
    }
    pairs.resize(found_[0].items.size() + found_[1].items.size());
    for (const HalfVector<Pair>& found : found_) {
        for (const Pair& pair : found.items) pairs[pairStart_[pair.low + 1]++] = pair;
    }
    splitInHalves(worker, count, [&](int, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const auto first = pairs.begin() + pairStart_[i];
            const auto last = pairs.begin() + pairStart_[i + 1];
            if (last - first > 1) std::sort(first, last, [](const Pair& a, const Pair& b) { return a.high < b.high; });
        }
    });
}

void SwarmGrid::findPairsOf(std::uint32_t slot, std::vector<Pair>& found) const {
    const float ax = x_[slot], ay = y_[slot], az = z_[slot], ar = radius_[slot];
    const float reach = ar + largestRadius_ + slack_;
    const auto range = [&](int axis, float centre, int& first, int& last) {
        first = std::max(cellOf(centre - reach, inverseCellSize_), low_[axis]);
        last = std::min(cellOf(centre + reach, inverseCellSize_), high_[axis]);
    };
    int x0, x1, y0, y1, z0, z1;
    range(0, ax, x0, x1);
    range(1, ay, y0, y1);
    range(2, az, z0, z1);

    // The runs of packed members in reach, row by row, from after this one:
    // a member sorted before it found the pair already. A row that wraps
    // round the table's end is two runs.
    struct Run {
        std::uint32_t begin, end;
    };
    Run runs[2 * 3 * 3];
    int runCount = 0;
    const auto addRun = [&](std::uint32_t firstBucket, std::uint32_t endBucket) {
        const std::uint32_t begin = std::max(bucketStart_[firstBucket], slot + 1);
        const std::uint32_t end = bucketStart_[endBucket];
        if (begin < end) runs[runCount++] = {begin, end};
    };
    const std::uint32_t buckets = mask_ + 1;
    const auto rowCells = static_cast<std::uint32_t>(x1 - x0 + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int z = z0; z <= z1; ++z) {
            const std::uint32_t first = bucketOf(x0, y, z);
            if (first + rowCells <= buckets) {
                addRun(first, first + rowCells);
            } else {
                addRun(first, buckets);
                addRun(0, first + rowCells - buckets);
            }
        }
    }
    // Hashed rows may share buckets; a run that overlaps another is merged
    // with it, so no pair is found twice. (Exact rows never share one.)
    if (!exact_ && runCount > 1) {
        for (int r = 1; r < runCount; ++r) {
            for (int q = r; q > 0 && runs[q].begin < runs[q - 1].begin; --q) std::swap(runs[q], runs[q - 1]);
        }
        int merged = 0;
        for (int r = 1; r < runCount; ++r) {
            if (runs[r].begin <= runs[merged].end) runs[merged].end = std::max(runs[merged].end, runs[r].end);
            else runs[++merged] = runs[r];
        }
        runCount = merged + 1;
    }

    const std::uint32_t member = memberAt_[slot];
    for (int r = 0; r < runCount; ++r) {
        const Run run = runs[r];
        for (std::uint32_t t = run.begin; t < run.end; t += 4) {
            unsigned hits = nearOfFour(x_.data(), y_.data(), z_.data(), radius_.data(), t, ax, ay, az, ar, slack_);
            hits &= (1u << std::min(4u, run.end - t)) - 1u;  // lanes past the run
            for (; hits != 0; hits &= hits - 1) {
                const std::uint32_t other = memberAt_[t + static_cast<unsigned>(std::countr_zero(hits))];
                found.push_back(member < other ? Pair{member, other} : Pair{other, member});
            }
        }
    }
}

}  // namespace vantiro
