/*
 * Turns a float or double into text by a format pattern. Format deals with NaN and infinities,
 * then Decompose turns the value into decimal digits with a scale, and from there on the work is
 * done on digits alone, so scaling and rounding add no binary error. A letter with an optional
 * precision goes to Fixed, Scientific or General; other patterns go to Custom, which splits them
 * into sections, measures the chosen one with Analyse, scales and rounds the digits to fit, and
 * writes them with Emit. Rounding has to come before the sign and the zero section are decided,
 * since it can turn a value into zero.
 */
#include "framework/core/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/core/float_chars.h"
#include "platform/core/log.h"

namespace Vorn {

namespace {

// A finite number as decimal digits: 0.<digits> x 10^scale. `digits` has no leading or
// trailing zeros; zero has none.
struct Digits {
    // May be set for zero as well, as for -0.0; Signed leaves the minus out then.
    bool negative = false;
    std::string digits;
    // When positive, the number of digits before the decimal point; when negative, the count of
    // zeros right after it. 12.5 is "125" with scale 2, and 0.00125 is "125" with scale -2.
    int scale = 0;

    bool IsZero() const { return digits.empty(); }
    int Length() const { return static_cast<int>(digits.size()); }
};

// Trailing zeros can go without touching the scale, because the digits count from the left. Zero
// gets scale 0, so it has a single form.
void Trim(Digits& d) {
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

// The shortest digits that read back as the same value.
template <class F>
Digits Decompose(F value) {
    // Ample for the shortest scientific form of a double, which takes at most 24 characters.
    char buf[64];
    auto result = Platform::ToChars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view text(buf, static_cast<size_t>(result.ptr - buf));
    Digits d;
    size_t i = 0;
    if (text[0] == '-') {
        d.negative = true;
        i = 1;
    }
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (text[i] != '.') d.digits += text[i];
    int exponent = 0;
    std::string_view exp = text.substr(i + 1);
    bool negativeExponent = exp.front() == '-';
    // The sign is taken off by hand because std::from_chars does not accept a leading plus.
    exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    if (negativeExponent) exponent = -exponent;
    // Scientific form has one digit before the point and Digits has none, hence the one: 1234.5
    // arrives as 1.2345e+03 and becomes "12345" with scale 4.
    d.scale = exponent + 1;
    size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
    } else {
        d.digits.erase(0, first);
        d.scale -= static_cast<int>(first);
    }
    Trim(d);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero.
void RoundToDigits(Digits& d, int keep) {
    // Nothing to round off; missing digits are filled with zeros by the functions that write the
    // text.
    if (keep >= d.Length()) return;
    // The first digit lies at least one place below the rounding position, so the value is under
    // half a unit: 0.0004 at two decimals gives keep = -1 and becomes zero.
    if (keep < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        // A nine that takes a carry turns into a trailing zero, which Digits does not store, so it
        // is dropped: 1.296 at two decimals goes from "129" to "12" and then "13", read as 1.3.
        while (!d.digits.empty() && d.digits.back() == '9')
            d.digits.pop_back();
        // The carry ran past the first digit, or no digit was kept. 9.996 at two decimals becomes
        // "1" with scale 2, which is 10; 0.005 becomes "1" with scale -1, which is 0.01.
        if (d.digits.empty()) {
            d.digits = "1";
            d.scale += 1;
        } else {
            ++d.digits.back();
        }
    }
    Trim(d);
}

void RoundToDecimals(Digits& d, int decimals) {
    // `scale` digits stand before the point, so this sum is the number of digits to keep; it is
    // negative for very small values.
    if (!d.IsZero()) RoundToDigits(d, d.scale + decimals);
}

// Empty for values below 1; callers add the "0" if they want one. Zeros dropped by Trim come back
// here: "12" with scale 4 gives "1200".
std::string IntegerDigits(const Digits& d) {
    if (d.scale <= 0) return {};
    std::string out = d.digits.substr(0, static_cast<size_t>(std::min(d.scale, d.Length())));
    out.append(static_cast<size_t>(std::max(0, d.scale - d.Length())), '0');
    return out;
}

// The k-th digit after the decimal separator, k from 1.
char FractionDigit(const Digits& d, int k) {
    // Outside the stored digits the answer is zero on both sides: 0.05 is "5" with scale -1, so k
    // = 1 gives index -1 and '0', and k = 2 gives '5'.
    int index = d.scale + k - 1;
    return index >= 0 && index < d.Length() ? d.digits[static_cast<size_t>(index)] : '0';
}

int FractionLength(const Digits& d) {
    return std::max(0, d.Length() - d.scale);
}

std::string Grouped(const std::string& digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        out += digits[i];
        // A comma follows a digit when a multiple of three digits remains: in "1234567" after the
        // 1 and the 4.
        size_t left = digits.size() - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

// Expects digits that are already rounded, so that -0.001 with two decimals gives "0.00" and not
// "-0.00".
std::string Signed(const Digits& d, std::string text) {
    return d.negative && !d.IsZero() ? "-" + text : text;
}

// Takes the digits by value, because rounding changes them and the caller's copy must stay as it
// was.
std::string Fixed(Digits d, int decimals, bool group) {
    RoundToDecimals(d, decimals);
    std::string integer = IntegerDigits(d);
    if (integer.empty()) integer = "0";
    std::string out = group ? Grouped(integer) : integer;
    if (decimals > 0) out += '.';
    for (int k = 1; k <= decimals; ++k)
        out += FractionDigit(d, k);
    return Signed(d, out);
}

std::string Exponent(int exponent, char e, int minDigits) {
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    return std::string(1, e) + (exponent < 0 ? "-" : "+") + digits;
}

std::string Scientific(Digits d, int decimals, char e) {
    // One digit stands before the point, so one more than the decimals is kept. A carry corrects
    // the exponent through the scale: 9.999 with two decimals gives "1.00E+001".
    RoundToDigits(d, decimals + 1);
    std::string out(1, d.IsZero() ? '0' : d.digits[0]);
    if (decimals > 0) out += '.';
    for (int k = 1; k <= decimals; ++k)
        out += k < d.Length() ? d.digits[static_cast<size_t>(k)] : '0';
    out += Exponent(d.IsZero() ? 0 : d.scale - 1, e, 3);
    return Signed(d, out);
}

// `precision` 0 is the shortest text; `roundTripDigits` keeps short values out of scientific
// form ("-60", not "-6E+01").
std::string General(Digits d, int precision, char e, int roundTripDigits) {
    int maxDigits = precision;
    if (precision > 0)
        RoundToDigits(d, precision);
    else
        maxDigits = std::max(d.Length(), roundTripDigits);
    // Returns before the first digit is taken below, which zero does not have.
    if (d.IsZero()) return "0";
    std::string out;
    // Scientific form is for numbers with more integer digits than allowed or below 0.0001: 0.0001
    // has scale -3 and stays fixed, 0.00001 has scale -4 and gives "1E-05". With precision 2,
    // 1234.5 has scale 4 and gives "1.2E+03".
    if (d.scale > maxDigits || d.scale < -3) {
        out = d.digits.substr(0, 1);
        if (d.Length() > 1) out += "." + d.digits.substr(1);
        out += Exponent(d.scale - 1, e, 2);
    } else {
        std::string rest;
        if (d.scale > 0) {
            out = IntegerDigits(d);
            if (d.scale < d.Length()) rest = d.digits.substr(static_cast<size_t>(d.scale));
        } else {
            out = "0";
            rest = std::string(static_cast<size_t>(-d.scale), '0') + d.digits;
        }
        if (!rest.empty()) out += "." + rest;
    }
    return Signed(d, out);
}

// Standard patterns ------------------------------------------------------------------------

struct Standard {
    char letter = 0;
    int precision = -1;  // -1: none given
};

// A letter followed only by digits; anything else is a custom pattern.
bool ParseStandard(std::string_view pattern, Standard& out) {
    if (pattern.empty()) return false;
    char c = pattern[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    for (char digit : pattern.substr(1))
        if (digit < '0' || digit > '9') return false;
    out.letter = c;
    if (pattern.size() > 1) {
        out.precision = 0;
        // The cap keeps a long run of digits from overflowing the int; Format refuses anything
        // above 99 anyway.
        for (char digit : pattern.substr(1))
            out.precision = std::min(out.precision * 10 + (digit - '0'), 1000);
    }
    return true;
}

// Custom patterns --------------------------------------------------------------------------

struct Token {
    enum Kind { Literal, Zero, Hash, Point, Comma, Percent } kind;
    std::string text;  // for literals
};

// Returns at least one section, empty for an empty pattern. Quoted or escaped characters become
// literals, so a ';' or '%' among them neither splits nor scales.
std::vector<std::vector<Token>> ParseSections(std::string_view pattern) {
    std::vector<std::vector<Token>> sections(1);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Fetched anew for each character, since adding a section can move the vector's elements.
        auto& tokens = sections.back();
        switch (c) {
            case '0':
                tokens.push_back({Token::Zero, {}});
                break;
            case '#':
                tokens.push_back({Token::Hash, {}});
                break;
            case '.':
                tokens.push_back({Token::Point, {}});
                break;
            case ',':
                tokens.push_back({Token::Comma, {}});
                break;
            case '%':
                tokens.push_back({Token::Percent, "%"});
                break;
            case ';':
                sections.emplace_back();
                break;
            case '\\':
                // A backslash at the very end has nothing to escape and is dropped.
                if (i + 1 < pattern.size()) tokens.push_back({Token::Literal, {pattern[++i]}});
                break;
            case '\'':
            case '"': {
                size_t end = pattern.find(c, i + 1);
                // An unclosed quote takes the rest of the pattern as literal text.
                if (end == std::string_view::npos) end = pattern.size();
                tokens.push_back({Token::Literal, std::string(pattern.substr(i + 1, end - i - 1))});
                i = end;
                break;
            }
            default:
                tokens.push_back({Token::Literal, {c}});
                break;
        }
    }
    return sections;
}

struct Layout {
    int integerPlaces = 0;
    // Integer digits to show at least, counted from the leftmost 0 to the point: "#0##" gives 3.
    int minInteger = 0;
    int fractionPlaces = 0;
    // Decimals to show at least, counted up to the last 0 after the point: ".#0#" gives 2 out of 3
    // places.
    int minFraction = 0;
    bool grouping = false;
    int thousandsDivisions = 0;
    int percents = 0;
};

Layout Analyse(const std::vector<Token>& tokens) {
    Layout l;
    bool afterPoint = false;
    int firstZero = -1;
    // What a comma means is known only later: a digit place after it makes it grouping, the point
    // or the end makes it a division by 1000. "#,##0,," therefore groups and divides twice.
    int pendingCommas = 0;
    for (const Token& t : tokens) {
        bool digit = t.kind == Token::Zero || t.kind == Token::Hash;
        // Counted before the branch on the point, so a percent sign works on either side of it.
        if (t.kind == Token::Percent) ++l.percents;
        if (afterPoint) {
            if (digit) ++l.fractionPlaces;
            if (t.kind == Token::Zero) l.minFraction = l.fractionPlaces;
            continue;
        }
        if (digit) {
            if (pendingCommas > 0) l.grouping = true;
            pendingCommas = 0;
            if (t.kind == Token::Zero && firstZero < 0) firstZero = l.integerPlaces;
            ++l.integerPlaces;
        } else if (t.kind == Token::Comma && l.integerPlaces > 0) {
            ++pendingCommas;
        } else if (t.kind == Token::Point) {
            afterPoint = true;
            l.thousandsDivisions = pendingCommas;
        }
    }
    if (!afterPoint) l.thousandsDivisions = pendingCommas;
    l.minInteger = firstZero < 0 ? 0 : l.integerPlaces - firstZero;
    return l;
}

// Expects digits already scaled and rounded for this layout; no rounding happens here.
std::string Emit(const std::vector<Token>& tokens, const Layout& l, const Digits& d, bool sign) {
    std::string integer = IntegerDigits(d);
    if (static_cast<int>(integer.size()) < l.minInteger)
        integer.insert(0, static_cast<size_t>(l.minInteger) - integer.size(), '0');
    const int length = static_cast<int>(integer.size());
    // Optional places show digits only as far as the number has them, while zeros up to the last 0
    // place are kept.
    const int fraction = std::max(l.minFraction, std::min(FractionLength(d), l.fractionPlaces));

    std::string out;
    auto emitDigit = [&](int index) {
        out += integer[static_cast<size_t>(index)];
        int left = length - 1 - index;
        if (l.grouping && left > 0 && left % 3 == 0) out += ',';
    };
    int place = 0;  // integer places passed
    int fractionPlace = 0;
    bool afterPoint = false;
    for (const Token& t : tokens) {
        switch (t.kind) {
            case Token::Zero:
            case Token::Hash:
                if (afterPoint) {
                    ++fractionPlace;
                    if (fractionPlace <= fraction) out += FractionDigit(d, fractionPlace);
                } else {
                    // Digits are right-aligned on the places; the first place takes the extra
                    // leading ones.
                    int fromRight = l.integerPlaces - 1 - place;
                    // "00-00" with 12345 has four places for five digits: the first place gets
                    // index 1 and writes "12", the rest write "3", "-", "4" and "5", giving
                    // "123-45". A negative index means the number has no digit for that place.
                    int index = length - 1 - fromRight;
                    if (place == 0)
                        for (int i = 0; i <= index; ++i)
                            emitDigit(i);
                    else if (index >= 0)
                        emitDigit(index);
                    ++place;
                }
                break;
            case Token::Point:
                // No separator without decimals after it: 5 with "##.#" gives "5".
                if (!afterPoint && fraction > 0) out += '.';
                afterPoint = true;
                break;
            case Token::Comma:
                break;
            case Token::Percent:
            case Token::Literal:
                out += t.text;
                break;
        }
    }
    // The minus goes before the whole section, literals included: -5 with "$0" gives "-$5".
    return sign ? Signed(d, out) : out;
}

std::string Custom(const Digits& value, std::string_view pattern) {
    auto sections = ParseSections(pattern);
    const std::vector<Token>* section = &sections[0];
    bool sign = true;
    // A missing or empty second section falls back to the first one, which then shows the minus.
    if (value.negative && !value.IsZero() && sections.size() >= 2 && !sections[1].empty()) {
        section = &sections[1];
        sign = false;
    }
    Layout layout = Analyse(*section);
    Digits d = value;
    // Powers of ten only move the scale: 1234567 with "#,##0,K" goes from scale 7 to 4, rounds to
    // 1235 and gives "1,235K". Zero must keep scale 0.
    if (!d.IsZero()) d.scale += 2 * layout.percents - 3 * layout.thousandsDivisions;
    RoundToDecimals(d, layout.fractionPlaces);
    // Tested after rounding, so 0.04 with "0.0;-0.0;none" shows "none". The layout is measured
    // again because this section has its own places.
    if (d.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
        section = &sections[2];
        layout = Analyse(*section);
        return Emit(*section, layout, d, false);
    }
    return Emit(*section, layout, d, sign);
}

template <class F>
std::string Format(F value, std::string_view pattern, int roundTripDigits) {
    // Decompose expects a finite number, so these values leave first, whatever the pattern.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    Digits d = Decompose(value);
    Standard s;
    if (pattern.empty()) return General(d, 0, 'E', roundTripDigits);
    if (!ParseStandard(pattern, s)) return Custom(d, pattern);
    // Clearing this bit makes an ASCII letter upper case; the original case is still needed for
    // the exponent letter.
    char upper = static_cast<char>(s.letter & ~0x20);
    char e = s.letter == upper ? 'E' : 'e';
    // Sends an excessive precision to the default branch, where it is reported like an unknown
    // letter.
    if (s.precision > 99) upper = 0;
    switch (upper) {
        case 'F':
            return Fixed(d, s.precision < 0 ? 2 : s.precision, false);
        case 'N':
            return Fixed(d, s.precision < 0 ? 2 : s.precision, true);
        case 'G':
            return General(d, std::max(s.precision, 0), e, roundTripDigits);
        case 'R':
            // A precision after R is ignored.
            return General(d, 0, e, roundTripDigits);
        case 'E':
            return Scientific(d, s.precision < 0 ? 6 : s.precision, e);
        case 'P': {
            // Multiplies by 100 exactly, without a floating-point step.
            if (!d.IsZero()) d.scale += 2;
            return Fixed(d, s.precision < 0 ? 2 : s.precision, true) + " %";
        }
        default:
            Platform::Log::Error("Number format pattern \"" + std::string(pattern) +
                                 "\" is not supported; the general form is used");
            return General(d, 0, 'E', roundTripDigits);
    }
}

}  // namespace

// A separate float version matters: widened to double first, 0.1f would show as
// 0.10000000149011612. Nine digits identify any float, and also set where the shortest form turns
// scientific: 1e9f has scale 10 and gives "1E+09".
std::string FormatNumber(float value, std::string_view pattern) {
    return Format(value, pattern, 9);
}

// Seventeen digits do the same for double: 1e16 is written out in full, 1e17 gives "1E+17".
std::string FormatNumber(double value, std::string_view pattern) {
    return Format(value, pattern, 17);
}

}  // namespace Vorn
