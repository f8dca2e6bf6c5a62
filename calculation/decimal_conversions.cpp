#include "calculation/decimal_conversions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <system_error>

#if defined(PORTABLE_NUMBER_CONVERSIONS) || !defined(__cpp_lib_to_chars)
#define USE_NUMBER_LIBRARIES 1
#include <dragonbox/dragonbox.h>
#include <fast_float/fast_float.h>
#endif

#ifdef USE_NUMBER_LIBRARIES

std::from_chars_result parseDecimal(const char *first, const char *last, double &value, std::chars_format format)
{
    const auto result = fast_float::from_chars(
        first, last, value, format == std::chars_format::fixed ? fast_float::chars_format::fixed
                                                               : fast_float::chars_format::general);
    if (result.ec != std::errc())
        return {result.ptr, result.ec};
    // fast_float gives infinity or zero where the standard reports the range.
    const bool nonZeroDigit = std::any_of(first, std::find_if(first, result.ptr, [](char c) { return c == 'e' || c == 'E'; }),
                                          [](char c) { return c >= '1' && c <= '9'; });
    if (std::isinf(value) || (value == 0 && nonZeroDigit))
        return {result.ptr, std::errc::result_out_of_range};
    return {result.ptr, std::errc()};
}

ShortestDigits shortestDigits(double value)
{
    ShortestDigits shortest;
    if (value == 0) {
        shortest.digits[0] = '0';
        shortest.count = 1;
        return shortest;
    }
    const auto decimal = jkj::dragonbox::to_decimal(value, jkj::dragonbox::policy::sign::ignore);
    std::uint64_t significand = decimal.significand;
    char reversed[20];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + significand % 10);
        significand /= 10;
    } while (significand != 0);
    std::reverse_copy(reversed, reversed + count, shortest.digits.begin());
    shortest.count = count;
    shortest.exponent = decimal.exponent + count - 1;
    return shortest;
}

#else

std::from_chars_result parseDecimal(const char *first, const char *last, double &value, std::chars_format format)
{
    return std::from_chars(first, last, value, format);
}

ShortestDigits shortestDigits(double value)
{
    // Scientific form: d[.ddd]e±XX.
    std::array<char, 32> sci;
    const char *const end = std::to_chars(sci.data(), sci.data() + sci.size(), value, std::chars_format::scientific).ptr;
    ShortestDigits shortest;
    const char *p = sci.data();
    shortest.digits[shortest.count++] = *p++;
    if (*p == '.') {
        for (++p; *p != 'e'; ++p)
            shortest.digits[shortest.count++] = *p;
    }
    const bool negativeExponent = *++p == '-';
    for (++p; p != end; ++p)
        shortest.exponent = shortest.exponent * 10 + (*p - '0');
    if (negativeExponent)
        shortest.exponent = -shortest.exponent;
    return shortest;
}

#endif
