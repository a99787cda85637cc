#include "platform/animation/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Platform;

namespace {

TEST(AnimationCurveTest, FlatKeysAtZeroAndTenGiveTheSmoothStep) {
    AnimationCurve curve{{0, 0}, {1, 10}};
    for (float x : {0.0f, 0.1f, 0.25f, 0.5f, 0.7f, 0.9f, 1.0f})
        EXPECT_NEAR(curve.Evaluate(x), 10 * (3 * x * x - 2 * x * x * x), 1e-5f) << x;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5);
    // Outside its keys the curve holds its end values.
    EXPECT_EQ(curve.Evaluate(-3), 0);
    EXPECT_EQ(curve.Evaluate(7), 10);
}

TEST(AnimationCurveTest, TangentsShapeTheHermiteSegment) {
    // Slopes 10 at both ends of (0, 0)-(1, 10): the Hermite cubic is the straight line.
    EXPECT_NEAR(AnimationCurve::Linear(0, 0, 1, 10).Evaluate(0.3f), 3, 1e-5f);
    // Over a span of 2 the tangents scale with the span: p(s) with m0 = 1, m1 = -1, dt = 2.
    AnimationCurve hump{{0, 0, 0, 1}, {2, 0, -1, 0}};
    float s = 0.5f;
    float expected = (s * s * s - 2 * s * s + s) * 2 * 1 + (s * s * s - s * s) * 2 * -1;
    EXPECT_NEAR(hump.Evaluate(1), expected, 1e-6f);
    EXPECT_GT(hump.Evaluate(1), 0);
    // An infinite tangent steps.
    float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step{{0, 1, 0, inf}, {1, 5, 0, 0}};
    EXPECT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_EQ(step.Evaluate(1), 5);
}

TEST(AnimationCurveTest, KeysStayInTimeOrderAndOnePerTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(1), 0);
    EXPECT_EQ(curve.AddKey(2, 4), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 9), 1);
    EXPECT_EQ(curve.AddKey(1, 3), -1);
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.Keys()[1].value, 9);
    EXPECT_EQ(curve.Evaluate(1), 9);
    AnimationCurve single{{5, 2}};
    EXPECT_EQ(single.Evaluate(0), 2);
    EXPECT_EQ(single.Evaluate(9), 2);
}

}  // namespace
