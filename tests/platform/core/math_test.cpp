/*
 * Pins down the conventions of the maths types: the range of Euler angles, the order in which
 * rotations apply, how angles wrap and which edges belong to a rectangle. Rotations are judged by
 * where they take a vector or by the angle between them, because different numbers can describe
 * the same rotation.
 */
#include <gtest/gtest.h>

#include "platform/core/mathf.h"
#include "platform/core/quat.h"
#include "platform/core/rect.h"

using namespace Platform;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(QuatTest, EulerRoundTripsIntoZeroTo360) {
    const Vec3 cases[] = {{0, 0, 0},    {30, 0, 0},  {0, 45, 0},  {0, 0, 60},
                          {10, 20, 30}, {-30, 0, 0}, {0, -90, 0}, {350, 270, 100}};
    for (Vec3 e : cases) {
        Vec3 back = Quat::Euler(e).EulerAngles();
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        // Same rotation, whatever the representation.
        EXPECT_LT(Quat::Angle(Quat::Euler(back), Quat::Euler(e)), 0.05f) << e.x << " " << e.y;
    }
    // Negative angles come back in the range from 0 up to 360: -30 is read as 330.
    ExpectNear(Quat::Euler(-30, 0, 0).EulerAngles(), {330, 0, 0}, 1e-3f);
}

TEST(QuatTest, RotationOrderIsZThenXThenY) {
    // Roll 90 then yaw 90: +x goes to +y under the roll, and +y stays +y under the yaw.
    ExpectNear(Quat::Euler(0, 90, 90) * Vec3::Right(), Vec3::Up());
    // Pitch 90 takes forward to down; the yaw after it leaves down alone.
    ExpectNear(Quat::Euler(90, 90, 0) * Vec3::Forward(), Vec3::Down());
}

TEST(QuatTest, LookRotationAndFromTo) {
    ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec3::Forward(), {1, 0, 0});
    ExpectNear(Quat::LookRotation({0, 0, -1}) * Vec3::Up(), {0, 1, 0});
    ExpectNear(Quat::FromToRotation({0, 1, 0}, {1, 0, 0}) * Vec3::Up(), {1, 0, 0});
    // Opposite directions have a zero cross product and so no single axis to turn about; any
    // perpendicular one will do.
    ExpectNear(Quat::FromToRotation({0, 1, 0}, {0, -1, 0}) * Vec3::Up(), {0, -1, 0});
}

TEST(MathfTest, AnglesWrap) {
    EXPECT_FLOAT_EQ(Mathf::Repeat360(-90), 270);
    EXPECT_FLOAT_EQ(Mathf::Repeat360(720), 0);
    // Adding 360 to so small a negative number rounds to exactly 360 in a float, which must still
    // wrap to 0.
    EXPECT_FLOAT_EQ(Mathf::Repeat360(-1e-7f), 0);
    // The signed short way round: from 350 up through 0 to 10 is 20, not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_NEAR(Vec3::Angle({1, 0, 0}, {0, 1, 0}), 90, 1e-4);
}

TEST(RectTest, ContainsIncludesMinimumEdgeOnly) {
    Rect r{10, 20, 100, 50};
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Contains({109.9f, 69.9f}));
    EXPECT_FALSE(r.Contains({110, 30}));
    EXPECT_FALSE(r.Contains({50, 70}));
}

}  // namespace
