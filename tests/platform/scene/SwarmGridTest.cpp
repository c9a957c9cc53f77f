// The swarm's grid finds exactly the pairs a test of every two members
// finds, each once and in member order, whether its cells are laid out
// exactly or hashed, wherever the members lie relative to cell edges, and
// whether one thread or two did the work.
#include "platform/foundation/Random.h"
#include "platform/scene/SwarmGrid.h"
#include "platform/scene/SwarmWorker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vantiro {
namespace {

constexpr float kSlack = 0.02f;

struct Swarm {
    std::vector<Vector3> centers;
    std::vector<float> radii;
    void add(const Vector3& center, float radius) {
        centers.push_back(center);
        radii.push_back(radius);
    }
};

float draw(Random& random, double lo, double hi) { return static_cast<float>(random.uniform(lo, hi)); }

// Every two members, lower index first: the order the grid promises.
std::vector<SwarmGrid::Pair> pairsByTestingAll(const Swarm& swarm) {
    std::vector<SwarmGrid::Pair> pairs;
    for (std::uint32_t i = 0; i < swarm.centers.size(); ++i) {
        for (std::uint32_t j = i + 1; j < swarm.centers.size(); ++j) {
            const Vector3 d = swarm.centers[j] - swarm.centers[i];
            const float within = swarm.radii[i] + swarm.radii[j] + kSlack;
            if (glm::dot(d, d) < within * within) pairs.push_back({i, j});
        }
    }
    return pairs;
}

TEST(SwarmGrid, FindsThePairsThatTestingEveryTwoFinds) {
    struct Case {
        std::string what;
        bool exactLayout;
        std::function<void(Swarm&, Random&)> fill;
    };
    const std::vector<Case> cases = {
        {"a crowd on a floor, one a square metre", true,
         [](Swarm& s, Random& random) {
             for (int i = 0; i < 2500; ++i) s.add({draw(random, 0, 50), 0.0f, draw(random, 0, 50)}, 0.25f);
         }},
        {"a cluster in three dimensions, mixed sizes, below the origin", true,
         [](Swarm& s, Random& random) {
             for (int i = 0; i < 1500; ++i) {
                 s.add({draw(random, -9, -3), draw(random, -9, -3), draw(random, -9, -3)}, draw(random, 0.01, 0.4));
             }
         }},
        {"a cluster and one far away (hashed rows)", false,
         [](Swarm& s, Random& random) {
             for (int i = 0; i < 1500; ++i) s.add({draw(random, 0, 5), draw(random, 0, 2), draw(random, 0, 5)}, 0.1f);
             s.add({4000.0f, -300.0f, 2500.0f}, 0.1f);
         }},
        {"small boxes a few centimetres apart (wider cells, laid out exactly)", true,
         [](Swarm& s, Random& random) {
             for (int i = 0; i < 2000; ++i) s.add({draw(random, 0, 8), 0.0f, draw(random, 0, 8)}, 0.005f);
             for (int i = 0; i < 100; ++i) s.add({draw(random, 2, 2.3), 0.0f, draw(random, 2, 2.3)}, 0.005f);
         }},
        {"a sparse swarm of small boxes (hashed rows)", false,
         [](Swarm& s, Random& random) {
             for (int i = 0; i < 3000; ++i) s.add({draw(random, 0, 300), draw(random, 0, 3), draw(random, 0, 300)}, 0.005f);
             for (int i = 0; i < 200; ++i) s.add({draw(random, 0, 0.2), 1.0f, draw(random, 0, 0.2)}, 0.005f);
         }},
        // Cells are twice the widest reach (0.54 m here): every other member sits on an edge.
        {"members on cell edges and on one spot", true,
         [](Swarm& s, Random&) {
             for (int x = -10; x <= 10; ++x) {
                 for (int z = -10; z <= 10; ++z) s.add({0.27f * static_cast<float>(x), 0.0f, 0.27f * static_cast<float>(z)}, 0.125f);
             }
             for (int i = 0; i < 5; ++i) s.add({1.0f, 0.0f, 1.0f}, 0.125f);
         }},
        // Few members make a small table: the rows of a clump all fall on its few buckets.
        {"clumps far apart (hashed rows sharing buckets)", false,
         [](Swarm& s, Random& random) {
             for (int clump = 0; clump < 3; ++clump) {
                 const Vector3 at(150.0f * static_cast<float>(clump), -40.0f * static_cast<float>(clump), 90.0f);
                 for (int i = 0; i < 4; ++i) s.add(at + Vector3(draw(random, 0, 0.5), draw(random, 0, 0.5), draw(random, 0, 0.5)), 0.2f);
             }
         }},
        {"two members", true, [](Swarm& s, Random&) {
             s.add({0.0f, 0.0f, 0.0f}, 0.1f);
             s.add({0.2f, 0.0f, 0.0f}, 0.1f);
         }},
    };
    SwarmWorker worker;
    SwarmGrid grid;  // one grid for all, as the swarm keeps it from step to step
    for (const Case& c : cases) {
        Swarm swarm;
        Random random(7);
        c.fill(swarm, random);
        const std::vector<SwarmGrid::Pair> expected = pairsByTestingAll(swarm);
        EXPECT_FALSE(expected.empty()) << c.what << ": the fixture has touching members";
        // On one thread, and with the worker sorting and searching half of the members.
        for (SwarmWorker* splitWith : {static_cast<SwarmWorker*>(nullptr), &worker}) {
            SCOPED_TRACE(c.what + std::string(splitWith ? ", split with a worker" : ", on one thread"));
            grid.build(swarm.centers, swarm.radii, kSlack, splitWith);
            std::vector<SwarmGrid::Pair> pairs;
            grid.findPairs(pairs, splitWith);
            EXPECT_EQ(grid.exactLayout(), c.exactLayout);
            EXPECT_EQ(pairs, expected);
        }
    }
}

TEST(SwarmGrid, AnEmptySwarmHasNoPairs) {
    SwarmWorker worker;
    for (SwarmWorker* splitWith : {static_cast<SwarmWorker*>(nullptr), &worker}) {
        SwarmGrid grid;
        grid.build({}, {}, kSlack, splitWith);
        std::vector<SwarmGrid::Pair> pairs{{0, 1}};
        grid.findPairs(pairs, splitWith);
        EXPECT_TRUE(pairs.empty());
    }
}

}  // namespace
}  // namespace vantiro
