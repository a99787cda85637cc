// The math functions every build shares: musl's, where glibc's round the last bit otherwise.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// Inputs through a volatile, so that the compiler calls the library rather than folding.
volatile float inF = 0;
volatile double inD = 0;

float F(float x) {
    inF = x;
    return inF;
}
double D(double x) {
    inD = x;
    return inD;
}

TEST(SameMathTest, FunctionsRoundAsMuslDoes) {
    struct Case {
        const char* what;
        uint64_t got;
        uint64_t musl;  // glibc 2.36 gives one more or one less in the last place
    };
    float s = 0, c = 0;
    ::sincosf(F(11 / 64.0f), &s, &c);
    const Case cases[] = {
        {"sinf(11/64)", std::bit_cast<uint32_t>(std::sin(F(11 / 64.0f))), 0x3e2f227e},
        {"sincosf(11/64) sine", std::bit_cast<uint32_t>(s), 0x3e2f227e},
        {"atan2f(40/64, 1.5)", std::bit_cast<uint32_t>(std::atan2(F(40 / 64.0f), F(1.5f))),
         0x3eca2210},
        {"acosf(708/4096)", std::bit_cast<uint32_t>(std::acos(F(708 / 4096.0f))), 0x3fb2d344},
        {"sin(7/64)", std::bit_cast<uint64_t>(std::sin(D(7 / 64.0))), 0x3fbbf1b78568391e},
        {"atan2(1/64, 1.5)", std::bit_cast<uint64_t>(std::atan2(D(1 / 64.0), D(1.5))),
         0x3f855522c4cb1901},
        {"pow(671/64, 1.7)", std::bit_cast<uint64_t>(std::pow(D(671 / 64.0), D(1.7))),
         0x404b285c5929f4b6},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.got, k.musl) << k.what << ": not musl's result (glibc's math linked?)";
}

}  // namespace
