#pragma once

// The C++ library's own floating-point from_chars and to_chars, in the shape
// of DecimalConversions: the oracle the calculation's conversions are
// checked against, where the library has them (not in emscripten's libc++).

#include "calculation/decimal_conversions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#if defined(__cpp_lib_to_chars)
#define HAVE_LIBRARY_CONVERSIONS 1

struct LibraryConversions {
    static std::from_chars_result parse(const char *first, const char *last, double &value, std::chars_format format)
    {
        return std::from_chars(first, last, value, format);
    }

    static ShortestDecimal shortest(double value)
    {
        // Scientific form: d[.ddd]e±XX, with no trailing zero but in "0e+00".
        std::array<char, 32> sci;
        const char *const end = std::to_chars(sci.data(), sci.data() + sci.size(), value, std::chars_format::scientific).ptr;
        ShortestDecimal shortest;
        int fractionDigits = 0;
        const char *p = sci.data();
        for (; *p != 'e'; ++p) {
            if (*p != '.') {
                shortest.significand = shortest.significand * 10 + static_cast<unsigned>(*p - '0');
                fractionDigits += p > sci.data() ? 1 : 0;
            }
        }
        int exponent = 0;
        std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
        shortest.exponent = exponent - fractionDigits;
        return shortest;
    }
};

// formatFixed3 worked out another way, as the oracle of its rounding: the
// library's shortest digits as text, rounded to three places digit by digit.
// Only for finite values.
inline std::string libraryFixed3(double value)
{
    const ShortestDecimal shortest = LibraryConversions::shortest(std::fabs(value));
    const std::string digits = std::to_string(shortest.significand);
    const int exponent = shortest.exponent + static_cast<int>(digits.size()) - 1;  // of the first digit

    // Every place from the highest integer one down to thousandths, then
    // the digit that decides the rounding.
    const int intPlaces = std::max(exponent + 1, 1);
    const auto digitAt = [&](int index) {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
    };
    const int offset = exponent - (intPlaces - 1);
    std::string text;
    for (int k = 0; k < intPlaces + 3; ++k)
        text.push_back(digitAt(k + offset));
    if (digitAt(intPlaces + 3 + offset) >= '5') {
        int c = static_cast<int>(text.size()) - 1;
        for (; c >= 0 && text[c] == '9'; --c)
            text[c] = '0';
        if (c >= 0)
            ++text[c];
        else
            text.insert(text.begin(), '1');
    }
    if (text.find_first_not_of('0') == std::string::npos)
        return "0.000";
    text.insert(text.end() - 3, '.');
    return std::signbit(value) ? "-" + text : text;
}

#endif
