#pragma once

#include <charconv>
#include <cstdint>

// The shortest decimal that reads back as a double (finite, not negative):
// value = significand * 10^exponent, with no trailing zero in the
// significand (at most 17 digits). 0.0625 is 625 and -4; zero is 0 and 0.
struct ShortestDecimal {
    std::uint64_t significand = 0;
    int exponent = 0;
};

// The two conversions between decimal text and doubles that the calculation
// needs, correctly rounded and blind to the process locale: fast_float reads,
// Dragonbox writes. Every platform compiles these same two libraries, so
// every platform writes the same digits.
//
// The calculation is written over any type with these two members (see
// number_text_impl.h); the tests also run it over the C++ library's own
// from_chars and to_chars, where there are such, and compare.
struct DecimalConversions {
    // Reads a decimal number (digits: never "inf" or "nan") as std::from_chars
    // does, reporting a value beyond the range of a double, too large or too
    // small, as result_out_of_range.
    static std::from_chars_result parse(const char *first, const char *last, double &value, std::chars_format format);

    static ShortestDecimal shortest(double value);
};
