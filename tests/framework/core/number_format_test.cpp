/*
 * Pins down the exact text FormatNumber returns for number patterns. Tables of value, pattern and
 * expected text go through one helper, which picks the float or the double overload for the whole
 * table. The standard letter patterns run as float and the custom digit patterns as double. A last
 * test covers NaN, infinity and patterns that are rejected with a logged error.
 */
#include "framework/core/number_format.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

using namespace Vorn;
using Platform::LogCapture;
using Platform::LogLevel;

namespace {

struct Case {
    double value;
    const char* pattern;
    const char* text;
};

// The cast decides which overload runs and how many digits survive. As a float, 123456789 becomes
// 123456792, and the shortest digits that still identify that float give "123456790".
void ExpectAll(const std::vector<Case>& cases, bool asFloat) {
    for (const Case& c : cases) {
        std::string got = asFloat ? FormatNumber(static_cast<float>(c.value), c.pattern)
                                  : FormatNumber(c.value, c.pattern);
        EXPECT_EQ(got, c.text) << c.value << " with \"" << c.pattern << "\"";
    }
}

// Halves round away from zero, so 12.5 with F0 gives 13 and -12.5 gives -13. A result that rounds
// to zero loses its sign, as -0.001 with F2 does.
TEST(NumberFormatTest, StandardPatterns) {
    ExpectAll(
        {
            {12.5, "", "12.5"},
            {10, "", "10"},
            {-60, "", "-60"},
            {0.1, "", "0.1"},
            {0, "", "0"},
            {0.0001, "", "0.0001"},
            {0.00001, "", "1E-05"},
            {1e20, "", "1E+20"},
            {123456789, "", "123456790"},
            {12.5, "F1", "12.5"},
            {12.5, "F2", "12.50"},
            {12.5, "F", "12.50"},
            {12.5, "F0", "13"},
            {-12.5, "F0", "-13"},
            {0.125, "F2", "0.13"},
            {9.996, "F2", "10.00"},
            {-0.001, "F2", "0.00"},
            {1234567.5, "N2", "1,234,567.50"},
            {999.5, "N0", "1,000"},
            {-1234.5, "n1", "-1,234.5"},
            {12.345, "G3", "12.3"},
            {1234.5, "G3", "1.23E+03"},
            {1234.5, "g3", "1.23e+03"},
            {0.5, "G", "0.5"},
            {0.1, "R", "0.1"},
            {1234.5, "E2", "1.23E+003"},
            {-0.00012345, "e3", "-1.235e-004"},
            {0.125, "P1", "12.5 %"},
            {0.5, "P0", "50 %"},
        },
        true);
}

// A comma after the last digit place divides by 1000: "#,##0,K" turns 1234567 into 1234.567, then
// "1,235K". The section is chosen by the rounded value, so 0.01 under "0.0;(0.0);zero" rounds to
// 0.0 and takes the third one.
TEST(NumberFormatTest, CustomPatterns) {
    ExpectAll(
        {
            {12.5, "0.0", "12.5"},
            {5, "00.0", "05.0"},
            {5, "##.#", "5"},
            {0.5, "#.##", ".5"},
            {0.5, "0.##", "0.5"},
            {1, "0.##", "1"},
            {0, "#", ""},
            {1234.567, "0", "1235"},
            {1234567.891, "#,##0.00", "1,234,567.89"},
            {1234567, "#,#", "1,234,567"},
            {1234567, "0,,", "1"},
            {1234567, "#,##0,K", "1,235K"},
            {0.256, "0%", "26%"},
            {1234, "00-00", "12-34"},
            {5, "00-00", "00-05"},
            {-5, "0.0", "-5.0"},
            {-5, "0.0;(0.0)", "(5.0)"},
            {0, "0.0;(0.0);zero", "zero"},
            {0.01, "0.0;(0.0);zero", "zero"},
            {3, "'#'0 \"pts\"", "#3 pts"},
            {7, "\\#0", "#7"},
            {-0.04, "0.0", "0.0"},
        },
        false);
}

TEST(NumberFormatTest, SpecialValuesAndUnknownPatterns) {
    EXPECT_EQ(FormatNumber(std::numeric_limits<float>::quiet_NaN(), "F2"), "NaN");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<float>::infinity(), "0.0"), "-Infinity");

    LogCapture log;
    // A rejected pattern still yields the plain text of the number, and each of the two calls logs
    // one error.
    EXPECT_EQ(FormatNumber(2.5f, "Q2"), "2.5");
    EXPECT_EQ(FormatNumber(2.5f, "F100"), "2.5");
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Q2\" is not supported"));
}

}  // namespace
