#pragma once

#include <charconv>
#include <system_error>
#include <type_traits>
#include <version>

namespace Platform {

/// Floating-point text for every build: the standard library's `<charconv>` where it has the
/// floating-point overloads, else FloatChars below, which prints the same text. Both builds of
/// the game must print a value with the same digits (shortest round-trip form).
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format);
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format);
std::from_chars_result FromCharsFloating(const char* first, const char* last, float& value);
std::from_chars_result FromCharsFloating(const char* first, const char* last, double& value);

/// std::from_chars for any arithmetic type (floating point through the portable path).
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>)
        return FromCharsFloating(first, last, value);
    else
        return std::from_chars(first, last, value);
}

/// The portable implementation, built on every tool chain (so that the native tests hold it
/// to the standard library's text): shortest round-trip digits found with the C library's
/// correctly rounded printf and strtod. `format` is scientific, fixed, general or, with
/// `plain`, the shorter of fixed and scientific as to_chars without a format prints.
namespace FloatChars {
std::to_chars_result Print(char* first, char* last, double value, bool isFloat, bool plain,
                           std::chars_format format);
/// The general format of from_chars: [-]digits[.digits][e[+-]digits], inf, infinity, nan,
/// nan(chars); no leading space or '+'. A value beyond the type's range is out of range and
/// leaves `value` untouched.
std::from_chars_result Parse(const char* first, const char* last, double& value);
std::from_chars_result Parse(const char* first, const char* last, float& value);
}  // namespace FloatChars

}  // namespace Platform
