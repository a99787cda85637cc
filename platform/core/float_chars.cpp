/*
 * Converts floats and doubles to their shortest round-trip text and back. Where __cpp_lib_to_chars
 * is defined the public calls forward to <charconv>; otherwise they go to the FloatChars half,
 * which is compiled either way. Printing searches for a digit string and exponent, lays them out
 * as fixed or scientific text, and copies the result to the caller's buffer in one last step.
 * Parsing first measures how much of the input is a number, then gives exactly that much to strtof
 * or strtod.
 */
#include "platform/core/float_chars.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace Platform {

#if defined(__cpp_lib_to_chars)
// The standard library has them all.
std::to_chars_result ToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format) {
    return std::to_chars(first, last, value, format);
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format) {
    return std::to_chars(first, last, value, format);
}
std::from_chars_result FromCharsFloating(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FromCharsFloating(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
std::to_chars_result ToChars(char* first, char* last, float value) {
    // The widening to double is exact, but the float flag must stay true: 0.1f then prints as 0.1
    // instead of the longer digits that tell its double value apart. With `plain` true the format
    // argument is ignored.
    return FloatChars::Print(first, last, value, true, true, std::chars_format::general);
}
std::to_chars_result ToChars(char* first, char* last, double value) {
    return FloatChars::Print(first, last, value, false, true, std::chars_format::general);
}
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format) {
    return FloatChars::Print(first, last, value, true, false, format);
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format) {
    return FloatChars::Print(first, last, value, false, false, format);
}
std::from_chars_result FromCharsFloating(const char* first, const char* last, float& value) {
    return FloatChars::Parse(first, last, value);
}
std::from_chars_result FromCharsFloating(const char* first, const char* last, double& value) {
    return FloatChars::Parse(first, last, value);
}
#endif

namespace FloatChars {

namespace {

// A positive finite value as digits d0 d1 ... (no leading zero) times 10^(exponent - n + 1).
struct Decimal {
    // 1234.5 is held as digits "12345" and exponent 3: the exponent belongs to the first digit,
    // not the last.
    std::string digits;
    int exponent = 0;
};

bool ReadsBack(const Decimal& d, double value, bool isFloat) {
    std::string text =
        d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" + std::to_string(d.exponent);
    // A float is read with strtof directly, since going through strtod would round twice and could
    // land on a neighbour.
    if (isFloat) return std::strtof(text.c_str(), nullptr) == static_cast<float>(value);
    return std::strtod(text.c_str(), nullptr) == value;
}

// The value rounded to `count` significant digits (printf rounds exactly).
Decimal Rounded(double value, int count) {
    char text[64];
    // The precision of %e counts the digits after the point, hence count - 1. For 1234.5 and a
    // count of 2 the text is "1.2e+03", which becomes digits "12" and exponent 3.
    std::snprintf(text, sizeof text, "%.*e", count - 1, value);
    Decimal d;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

// One unit of the last digit up or down, the same number of digits kept.
Decimal Step(Decimal d, int direction) {
    std::string& s = d.digits;
    if (direction > 0) {
        int i = static_cast<int>(s.size()) - 1;
        while (i >= 0 && s[static_cast<size_t>(i)] == '9')
            s[static_cast<size_t>(i--)] = '0';
        // Every digit was a 9 and is now 0: "999" with exponent 2 becomes "100" with exponent 3,
        // its length unchanged.
        if (i < 0) {
            s.insert(s.begin(), '1');
            s.pop_back();
            ++d.exponent;
        } else {
            ++s[static_cast<size_t>(i)];
        }
    } else {
        int i = static_cast<int>(s.size()) - 1;
        // The borrow stops at the first digit at the latest, because that digit is not zero.
        while (i >= 0 && s[static_cast<size_t>(i)] == '0')
            s[static_cast<size_t>(i--)] = '9';
        --s[static_cast<size_t>(i)];
        if (s[0] == '0') {  // 10...0 went down to 9...9, one place lower
            s.erase(s.begin());
            s.push_back('9');
            --d.exponent;
        }
    }
    return d;
}

// The fewest digits that read back as the value; of those, the nearest to it.
Decimal Shortest(double value, bool isFloat) {
    // 9 digits identify any float and 17 any double, so the last resort after the loop needs no
    // read-back check.
    const int most = isFloat ? 9 : 17;
    for (int count = 1; count < most; ++count) {
        Decimal d = Rounded(value, count);
        if (ReadsBack(d, value, isFloat)) return d;
        // The nearest falls outside the values that read back only where the gap below the
        // value is half the gap above it (a power of two): the next one up may still fit.
        for (int direction : {1, -1}) {
            Decimal n = Step(d, direction);
            if (n.digits.size() == static_cast<size_t>(count) && ReadsBack(n, value, isFloat))
                return n;
        }
    }
    return Rounded(value, most);
}

void TrimZeros(Decimal& d) {
    // Trailing zeros can go without touching the exponent: "1200" and "12" with exponent 3 are
    // both 1200. One digit has to remain for the layouts below.
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
}

std::string Scientific(const Decimal& d) {
    std::string out = d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    // The exponent has at least two digits, as printf writes it: "15" with exponent -7 gives
    // "1.5e-07".
    const int e = std::abs(d.exponent);
    out += d.exponent < 0 ? "e-" : "e+";
    if (e < 10) out += '0';
    return out + std::to_string(e);
}

// A whole number is printed with its exact digits, never padded with zeros.
std::string Fixed(const Decimal& d, double magnitude) {
    const int n = static_cast<int>(d.digits.size());
    // Digits "123" with exponent -3 need two zeros after the point: 0.00123.
    if (d.exponent < 0)
        return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    // All digits lie before the point. The double nearest 1e23 has the single digit "1" but prints
    // as 99999999999999991611392. The largest double has 309 digits, so the buffer holds any of
    // them.
    if (n <= d.exponent + 1) {
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", magnitude);
        return text;
    }
    return d.digits.substr(0, static_cast<size_t>(d.exponent + 1)) + "." +
           d.digits.substr(static_cast<size_t>(d.exponent + 1));
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
    // Text that does not fit leaves the buffer untouched; an exact fit is accepted. No terminating
    // zero is written, so the caller must use the returned end.
    if (last - first < static_cast<std::ptrdiff_t>(text.size()))
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

bool SameLetters(const char* p, const char* last, const char* word) {
    // `word` must be lower case; setting bit 0x20 lowers the input's letters. The end is tested
    // before each read, as the input need not be zero-terminated.
    for (; *word; ++p, ++word)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

// The end of the longest prefix in from_chars' general format, or `first` when none.
const char* Scan(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (SameLetters(p, last, "inf")) return SameLetters(p, last, "infinity") ? p + 8 : p + 3;
    if (SameLetters(p, last, "nan")) {
        const char* q = p + 3;
        if (q != last && *q == '(') {
            const char* r = q + 1;
            while (r != last && (std::isalnum(static_cast<unsigned char>(*r)) || *r == '_'))
                ++r;
            // Without the closing parenthesis only "nan" counts and the rest is left to the
            // caller.
            if (r != last && *r == ')') return r + 1;
        }
        return q;
    }
    const char* digits = p;
    while (p != last && *p >= '0' && *p <= '9')
        ++p;
    bool any = p != digits;
    if (p != last && *p == '.') {
        const char* q = p + 1;
        while (q != last && *q >= '0' && *q <= '9')
            ++q;
        // Digits on either side of the point are enough: "5." and ".5" are numbers, "." is not.
        any = any || q != p + 1;
        p = q;
    }
    if (!any) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        const char* e = q;
        while (q != last && *q >= '0' && *q <= '9')
            ++q;
        // An exponent counts only when it has digits, so "1e+" ends after the "1".
        if (q != e) p = q;
    }
    return p;
}

template <class F>
std::from_chars_result ParseAny(const char* first, const char* last, F& value) {
    const char* end = Scan(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    // The copy gives strtod its terminating zero and keeps it from reading past the scanned part:
    // from "0x10" it sees only "0".
    const std::string text(first, end);
    // A successful strtod leaves errno alone, so an earlier ERANGE would otherwise be taken for
    // this call's.
    errno = 0;
    char* stop = nullptr;
    F parsed;
    if constexpr (std::is_same_v<F, float>)
        parsed = std::strtof(text.c_str(), &stop);
    else
        parsed = std::strtod(text.c_str(), &stop);
    if (stop != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
    // Beyond the range: too big for the type, or a non-zero number that reads as zero.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
        return {end, std::errc::result_out_of_range};
    // A written "inf" arrives here because it raises no ERANGE, and so does a tiny subnormal
    // number, whose result is not zero even if ERANGE was set.
    value = parsed;
    return {end, std::errc()};
}

}  // namespace

std::to_chars_result Print(char* first, char* last, double value, bool isFloat, bool plain,
                           std::chars_format format) {
    // signbit also sees the sign of negative zero and of a NaN, which a comparison with 0 would
    // miss: -0.0 prints as "-0".
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return Put(first, last, sign + "nan");
    if (std::isinf(value)) return Put(first, last, sign + "inf");
    // Zero has no leading non-zero digit, so it must be handled before the digit search.
    if (value == 0) {
        const bool scientific = !plain && format == std::chars_format::scientific;
        return Put(first, last, sign + (scientific ? "0e+00" : "0"));
    }
    const double magnitude = std::fabs(value);
    Decimal d = Shortest(magnitude, isFloat);
    TrimZeros(d);
    std::string text;
    if (plain) {
        const std::string fixed = Fixed(d, magnitude), scientific = Scientific(d);
        // A tie goes to fixed: 10000 stays "10000" against "1e+04", while 100000 becomes "1e+05".
        text = fixed.size() <= scientific.size() ? fixed : scientific;
    } else if (format == std::chars_format::scientific) {
        text = Scientific(d);
    } else if (format == std::chars_format::fixed) {
        text = Fixed(d, magnitude);
    } else {
        // printf's %g choice at its default precision, with the shortest digits.
        text = d.exponent < -4 || d.exponent >= 6 ? Scientific(d) : Fixed(d, magnitude);
    }
    return Put(first, last, sign + text);
}

std::from_chars_result Parse(const char* first, const char* last, double& value) {
    return ParseAny(first, last, value);
}

std::from_chars_result Parse(const char* first, const char* last, float& value) {
    return ParseAny(first, last, value);
}

}  // namespace FloatChars

}  // namespace Platform
