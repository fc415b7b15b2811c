// Numbers to and from text as std::to_chars / std::from_chars do (no locale, no leading space or
// '+', text that reads back as the same value). The browser build's standard library (libc++ 14)
// has only the integer forms; there the floating-point ones go through the C library (whose only
// locale is "C"): see floatFromCharsC and floatToCharsC.
#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
#define ENG_FLOAT_CHARS_FALLBACK 1
#endif

namespace eng {

// std::from_chars for float and double over strtod: the same text accepted and refused, out of
// range when the value does not fit the type (overflow, or a non-zero value that rounds to zero).
template <typename T>
std::from_chars_result floatFromCharsC(const char* first, const char* last, T& value) {
    static_assert(std::is_floating_point_v<T>);
    // What strtod takes beyond from_chars: leading space, a '+' and hexadecimal (from_chars reads
    // "0x10" as the 0 before the x).
    std::string text(first, last);
    text = text.substr(0, text.find_first_of("xX"));
    if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])))
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    bool overflow = errno == ERANGE && std::isinf(v);
    bool underflow = errno == ERANGE && !std::isinf(v) && v == 0;
    if constexpr (std::is_same_v<T, float>) {
        if (!std::isinf(v) && !std::isnan(v)) {
            // A float rounds to infinity from half an ulp above its largest value up.
            double rounding = (2.0 - std::ldexp(1.0, -24)) * std::ldexp(1.0, 127);
            overflow = std::fabs(v) >= rounding;
            underflow = underflow || (!overflow && v != 0 && static_cast<float>(v) == 0);
        }
    }
    if (overflow || underflow) return {ptr, std::errc::result_out_of_range};
    value = static_cast<T>(v);
    return {ptr, std::errc()};
}

// std::to_chars for float and double over snprintf: the fewest significant digits that read back
// as the same value (the text may differ from std::to_chars's, e.g. "1e+02" for 100).
template <typename T>
std::to_chars_result floatToCharsC(char* first, char* last, T value) {
    static_assert(std::is_floating_point_v<T>);
    char buf[64];
    int n = 0;
    for (int digits = 1; digits <= 17; ++digits) {
        n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (std::isnan(value) || static_cast<T>(std::strtod(buf, nullptr)) == value) break;
    }
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = buf[i];
    return {first + n, std::errc()};
}

template <typename T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
#ifdef ENG_FLOAT_CHARS_FALLBACK
    if constexpr (std::is_floating_point_v<T>)
        return floatFromCharsC(first, last, value);
    else
#endif
        return std::from_chars(first, last, value);
}

template <typename T>
std::to_chars_result toChars(char* first, char* last, T value) {
#ifdef ENG_FLOAT_CHARS_FALLBACK
    if constexpr (std::is_floating_point_v<T>)
        return floatToCharsC(first, last, value);
    else
#endif
        return std::to_chars(first, last, value);
}

}  // namespace eng
