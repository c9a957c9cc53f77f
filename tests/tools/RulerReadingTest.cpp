// The ruler's arithmetic: the reading's rounding and wording, and the line
// that joins two points whatever way they lie.
#include "tools/MeasurementNodes.h"
#include "tools/RulerReading.h"

#include "platform/scene/Geometry.h"
#include "platform/scene/Node.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

// Checks the ruler's calculations directly, with no controller or device. One test turns pairs of
// points into readings in both units; the others build the node that joins two points and read
// back its shape, colour and place. The points are given as plain vectors, so a failure here lies
// in the arithmetic or the geometry and not in the pointer.
struct ReadingCase {
    const char* name;
    float metres;
    const char* centimetres;
    const char* inches;
};

TEST(RulerReadingTest, RoundsToTheMillimetreThenToHundredthsOfTheUnit) {
    // Rounding to the millimetre comes first and shows in the inches: 0.0254 m becomes 0.025 m and
    // reads 0.98 IN, where the unrounded length would read 1.00.
    const ReadingCase cases[] = {
        {"nothing", 0.0f, "0.0 CM", "0.0 IN"},
        {"one metre", 1.0f, "100.0 CM", "39.37 IN"},
        {"table depth", 0.6f, "60.0 CM", "23.62 IN"},
        {"below half a millimetre", 0.12349f, "12.3 CM", "4.84 IN"},
        {"an inch, rounded to the millimetre", 0.0254f, "2.5 CM", "0.98 IN"},
        {"long", 12.3456f, "1234.6 CM", "486.06 IN"},
    };
    for (const auto& c : cases) {
        const Vector3 a(0.3f, -1.0f, 2.0f);
        const Vector3 b = a + Vector3(0.0f, 0.0f, -c.metres);
        // The points are swapped between the two calls, so the reading must not depend on their
        // order.
        EXPECT_EQ(formatRulerReading(a, b, true), c.centimetres) << c.name;
        EXPECT_EQ(formatRulerReading(b, a, false), c.inches) << c.name;
    }
}

TEST(RulerReadingTest, TheLineRunsFromAToBWhateverItsDirection) {
    const Vector3 a(0.2f, -1.0f, -1.5f);
    // Straight up and straight down are the delicate cases, since the cylinder's own axis is y and
    // a cross product with it is zero. The last vector is not of unit length, so its line is
    // shorter than 0.75 m.
    const Vector3 directions[] = {{1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, -1}, {0.6f, -0.8f, 0}, {-0.3f, 0.4f, 0.2f}};
    for (const Vector3& direction : directions) {
        const Vector3 b = a + direction * 0.75f;
        NodePtr line = makeLineNode(a, b, 0.0035f, rulerColour::grey, Node::make());
        ASSERT_EQ(line->geometry()->kind(), GeometryKind::cylinder);
        const float length = glm::length(b - a);
        EXPECT_FLOAT_EQ(line->geometry()->dimensions().y, length);
        // The cylinder's ends (its own y = -h/2 and +h/2) land on A and B.
        const Matrix4& m = line->transform();
        const Vector3 bottom = Vector3(m * glm::vec4(0, -length / 2, 0, 1));
        const Vector3 top = Vector3(m * glm::vec4(0, length / 2, 0, 1));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(bottom[axis], a[axis], 1e-5f) << "direction " << direction.x << " " << direction.y;
            EXPECT_NEAR(top[axis], b[axis], 1e-5f) << "direction " << direction.x << " " << direction.y;
        }
        EXPECT_EQ(rulerColourName(*line), "grey");
    }
}

TEST(RulerReadingTest, AZeroLengthLineIsAYellowDotAtA) {
    const Vector3 a(0.2f, -1.0f, -1.5f);
    // Grey is asked for, but coinciding points give no direction to lay a cylinder along, so a
    // yellow sphere takes its place.
    NodePtr line = makeLineNode(a, a, 0.0035f, rulerColour::grey, Node::make());
    ASSERT_EQ(line->geometry()->kind(), GeometryKind::sphere);
    EXPECT_FLOAT_EQ(line->geometry()->dimensions().x, 0.0035f);
    EXPECT_EQ(rulerColourName(*line), "yellow");
    EXPECT_EQ(line->position(), a);
}

}  // namespace
}  // namespace vantiro
