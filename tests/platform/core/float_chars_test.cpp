/*
 * Holds FloatChars, a portable printer and parser of floating-point text, against std::to_chars
 * and std::from_chars. For printing, Floats and Doubles supply the values and ExpectSameText
 * prints each one through both Standard and Portable and compares the text. For reading, both
 * parsers get the same list of awkward strings and must agree on value, error and stopping point.
 * These comparisons are built only where the standard library has the floating-point functions;
 * the check of a short buffer needs no reference and is always built.
 */
#include "platform/core/float_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace Platform {
namespace {

// The portable printing is what the web build prints; the native standard library is the
// reference it must match character for character.
#if defined(__cpp_lib_to_chars)

std::string Standard(double v, bool isFloat, bool plain, std::chars_format format) {
    // Room enough for the forms compared here: within the limits that ExpectSameText sets, the
    // longest fixed text is a tiny double, with a sign, "0.", 29 zeros and up to 17 digits.
    char text[64];
    std::to_chars_result r;
    // The type decides how many digits are needed: 0.1f prints as 0.1 when passed as a float, but
    // as 0.10000000149011612 once widened to a double.
    if (isFloat)
        r = plain ? std::to_chars(text, text + sizeof text, static_cast<float>(v))
                  : std::to_chars(text, text + sizeof text, static_cast<float>(v), format);
    else
        r = plain ? std::to_chars(text, text + sizeof text, v)
                  : std::to_chars(text, text + sizeof text, v, format);
    return std::string(text, r.ptr);
}

// The value travels as a double even for floats. Widening a float is exact, so nothing is lost,
// and isFloat tells the printer which precision to print for.
std::string Portable(double v, bool isFloat, bool plain, std::chars_format format) {
    char text[64];
    auto r = FloatChars::Print(text, text + sizeof text, v, isFloat, plain, format);
    return std::string(text, r.ptr);
}

// Every value in every form, counted by the first few that differ.
void ExpectSameText(const std::vector<double>& values, bool isFloat) {
    int shown = 0;
    for (double v : values) {
        for (int form = 0; form < 4; ++form) {
            // Form 0 leaves the choice of notation to the printer, and Standard then passes no
            // format at all; forms 1 to 3 each force one.
            const bool plain = form == 0;
            const std::chars_format format = form == 1   ? std::chars_format::scientific
                                             : form == 2 ? std::chars_format::fixed
                                                         : std::chars_format::general;
            // The fixed form of huge and tiny doubles is hundreds of digits: not ours to print.
            if (format == std::chars_format::fixed && !plain &&
                (std::fabs(v) > 1e30 || std::fabs(v) < 1e-30))
                continue;
            const std::string want = Standard(v, isFloat, plain, format);
            const std::string got = Portable(v, isFloat, plain, format);
            // The count goes up at every difference, but only the first ten are reported, so a
            // broken printer does not flood the log. The final check on zero still sees them all.
            if (want != got && shown++ < 10)
                ADD_FAILURE() << (isFloat ? "float " : "double ") << "form " << form << ": want "
                              << want << ", got " << got;
        }
    }
    EXPECT_EQ(shown, 0);
}

std::vector<double> Floats() {
    std::vector<double> out;
    // A fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int i = 0; i < 60000; ++i) {
        // Random bit patterns reach all exponents about equally, which random numbers from a plain
        // range would not. Infinities and NaNs also turn up this way and are dropped.
        const float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (std::isfinite(f)) out.push_back(f);
    }
    // Powers of two (the uneven gaps), whole numbers, the decimals a game writes.
    for (int e = -149; e <= 127; ++e)
        out.push_back(std::ldexp(1.0f, e));
    for (int i = -3000; i <= 3000; ++i) {
        out.push_back(static_cast<float>(i));
        out.push_back(static_cast<float>(i) / 1000.0f);
        out.push_back(static_cast<float>(i) * 0.1f);
        out.push_back(static_cast<float>(i) * 1e7f);
    }
    // The edges of the type: both zeros, the largest, the smallest normal and the smallest
    // subnormal. Whole floats stop being exact at 2^24, so 16777217.0f rounds to 16777216.
    for (float f :
         {0.0f, -0.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
          std::numeric_limits<float>::denorm_min(), 16777216.0f, 16777217.0f, 3.4e38f})
        out.push_back(f);
    return out;
}

std::vector<double> Doubles() {
    std::vector<double> out;
    std::mt19937_64 random(2);
    for (int i = 0; i < 60000; ++i) {
        const double d = std::bit_cast<double>(static_cast<uint64_t>(random()));
        if (std::isfinite(d)) out.push_back(d);
    }
    // From the smallest subnormal, 2^-1074, up to the largest power of two a double holds.
    for (int e = -1074; e <= 1023; ++e)
        out.push_back(std::ldexp(1.0, e));
    for (int i = -3000; i <= 3000; ++i) {
        out.push_back(i);
        out.push_back(i / 1000.0);
        // Multiplying carries the error of 0.1 along: 3 * 0.1 prints as 0.30000000000000004, where
        // 300 / 1000.0 prints as 0.3.
        out.push_back(i * 0.1);
        out.push_back(i / 60.0);
        out.push_back(i * 1e15);
    }
    // 1e23 lies exactly midway between two doubles, so printing it that short depends on ties
    // rounding to even.
    for (double d :
         {0.0, -0.0, std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
          std::numeric_limits<double>::denorm_min(), 9007199254740992.0, 1e23, 5e-324})
        out.push_back(d);
    return out;
}

TEST(FloatChars, PrintsFloatsAsTheStandardLibraryDoes) {
    ExpectSameText(Floats(), true);
}

TEST(FloatChars, PrintsDoublesAsTheStandardLibraryDoes) {
    ExpectSameText(Doubles(), false);
}

TEST(FloatChars, ReadsAsTheStandardLibraryDoes) {
    const char* cases[] = {"0",
                           "-0",
                           "1.5",
                           "-2.25e3",
                           "1e-3",
                           ".5",
                           "5.",
                           "1e",
                           "1e+",
                           "1e+2x",
                           "+1",
                           " 1",
                           "",
                           "-",
                           ".",
                           "inf",
                           "-INF",
                           "infinity",
                           "infinit",
                           "nan",
                           "nan(x1)",
                           "nan(",
                           "1e999",
                           "-1e999",
                           "1e-999",
                           "0x1p3",
                           "12abc",
                           "0.000001",
                           "3.4028235e38",
                           "3.5e38",
                           "1e-46",
                           "1.4e-45",
                           "123456789012345678901234"};
    for (const char* text : cases) {
        const char* last = text + std::char_traits<char>::length(text);
        // Both results start at the same odd value, so a parser that writes something on failure,
        // where the standard one leaves its result alone, is caught.
        double want = 7, got = 7;
        float wantF = 7, gotF = 7;
        auto a = std::from_chars(text, last, want);
        auto b = FloatChars::Parse(text, last, got);
        // Floats are read separately because their range differs: 3.5e38 is an ordinary double but
        // too large for a float.
        auto c = std::from_chars(text, last, wantF);
        auto d = FloatChars::Parse(text, last, gotF);
        // The stopping point matters as much as the value: "12abc" ends after two characters, and
        // "1e" after one, since an exponent without digits is not part of the number.
        EXPECT_EQ(a.ptr - text, b.ptr - text) << '"' << text << '"';
        EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
        EXPECT_EQ(c.ptr - text, d.ptr - text) << '"' << text << "\" as float";
        EXPECT_EQ(c.ec, d.ec) << '"' << text << "\" as float";
        // A NaN never equals itself, so for those only the stopping point and the error are
        // compared.
        if (!std::isnan(want)) {
            EXPECT_EQ(want, got) << '"' << text << '"';
        }
        if (!std::isnan(wantF)) {
            EXPECT_EQ(wantF, gotF) << '"' << text << "\" as float";
        }
    }
}

#endif

// 0.125 needs five characters and the buffer has four, so the printer must report the error
// instead of writing past the end.
TEST(FloatChars, RefusesATooShortBuffer) {
    char text[4];
    EXPECT_EQ(
        FloatChars::Print(text, text + sizeof text, 0.125, false, true, std::chars_format::general)
            .ec,
        std::errc::value_too_large);
}

}  // namespace
}  // namespace Platform
