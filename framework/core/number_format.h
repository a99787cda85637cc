#pragma once

#include <string>
#include <string_view>

namespace Vorn {

/// Formats a number with a numeric format pattern, as labels set in the scene content use them.
/// The decimal separator is "." and the group separator ",".
///
/// Standard patterns: one letter and an optional precision of 0 to 99 digits.
///   F  fixed point, 2 decimals unless given             12.5, "F2"  -> "12.50"
///   N  fixed point with group separators, 2 decimals    1234.5, "N1" -> "1,234.5"
///   G  general: the shorter of fixed and scientific; without a precision the shortest text
///      that reads back as the same number (also for an empty pattern)
///   R  the shortest text that reads back as the same number
///   E  scientific, 6 decimals unless given              1234.5, "E2" -> "1.23E+003"
///   P  percent (times 100), 2 decimals unless given     0.125, "P1" -> "12.5 %"
/// A lower-case letter gives a lower-case exponent sign ("e"). Any other letter followed only by
/// digits is not a pattern: it is reported at error level and the general form is used.
///
/// Custom patterns: anything else.
///   0  a digit, or 0 when there is none           5, "00.0" -> "05.0"
///   #  a digit if there is one                    5, "##.#" -> "5"
///   .  the decimal separator (first one only)
///   ,  between digit places: group by thousands; right before the separator or the end:
///      divide by 1000
///   %  multiply by 100 and show "%"
///   ;  separates sections for positive;negative;zero values (the negative section shows no sign)
///   'text', "text", \c   literal text
/// Other characters are copied as they are.
///
/// Rounding is half away from zero on the shortest decimal text of the value, so 0.125f with
/// "F2" gives "0.13". A value that shows only zeros carries no minus sign.
std::string FormatNumber(float value, std::string_view pattern);
std::string FormatNumber(double value, std::string_view pattern);

}  // namespace Vorn
