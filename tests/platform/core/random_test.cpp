/*
 * Checks the random generator for repeatable sequences and for the bounds of its integer, float
 * and sphere draws, by drawing many values from fixed seeds.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"

using namespace Platform;

TEST(RandomTest, OneSeedRepeatsExactly) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // Other seeds may agree on single draws, so one difference in a hundred is enough.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, IntegerRangeBounds) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The upper bound is left out: -2, -1, 0, 1 and 2 must all turn up.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(r.Range(4, 4), 4);
    // Reversed bounds: (b, a].
    for (int i = 0; i < 200; ++i) {
        int v = r.Range(5, 2);
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 5);
    }
}

TEST(RandomTest, FloatRangesAndSphere) {
    Random r(9);
    for (int i = 0; i < 2000; ++i) {
        float v = r.Range(1.5f, 2.5f);
        ASSERT_GE(v, 1.5f);
        ASSERT_LE(v, 2.5f);
        float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        ASSERT_LE(r.InsideUnitSphere().SqrMagnitude(), 1.0f);
    }
}
