#pragma once

#include <array>
#include <charconv>

// The two conversions between decimal text and doubles that the calculation
// needs, correctly rounded and blind to the process locale. They are the
// standard library's where it has them; fast_float and Dragonbox where it
// does not (or where PORTABLE_NUMBER_CONVERSIONS forces them), so that every
// platform writes the same digits.

// Reads a decimal number as std::from_chars does, reporting a value beyond
// the range of a double, too large or too small, as result_out_of_range.
std::from_chars_result parseDecimal(const char *first, const char *last, double &value, std::chars_format format);

// The shortest digits that read back as `value` (finite, not negative), and
// the decimal exponent of the first of them: 0.0625 is "625" at -2.
struct ShortestDigits {
    std::array<char, 17> digits;
    int count = 0;
    int exponent = 0;
};
ShortestDigits shortestDigits(double value);
