#include "calculation/decimal_conversions.h"

#include <dragonbox/dragonbox.h>
#include <fast_float/fast_float.h>

#include <algorithm>
#include <cmath>
#include <system_error>

std::from_chars_result DecimalConversions::parse(const char *first, const char *last, double &value,
                                                 std::chars_format format)
{
    const auto result = fast_float::from_chars(
        first, last, value, format == std::chars_format::fixed ? fast_float::chars_format::fixed
                                                               : fast_float::chars_format::general);
    if (result.ec != std::errc())
        return {result.ptr, result.ec};
    // fast_float gives infinity or zero where the standard reports the range.
    const auto nonZeroDigit = [&] {
        const char *const digitsEnd = std::find_if(first, result.ptr, [](char c) { return c == 'e' || c == 'E'; });
        return std::any_of(first, digitsEnd, [](char c) { return c >= '1' && c <= '9'; });
    };
    if (std::isinf(value) || (value == 0 && nonZeroDigit()))
        return {result.ptr, std::errc::result_out_of_range};
    return {result.ptr, std::errc()};
}

namespace {

// The page downloads the calculation: there the small table, which
// computes what it leaves out, beats a 10 KB one. Both give the same digits.
#ifdef __EMSCRIPTEN__
constexpr auto cachePolicy = jkj::dragonbox::policy::cache::compact;
#else
constexpr auto cachePolicy = jkj::dragonbox::policy::cache::full;
#endif

}  // namespace

ShortestDecimal DecimalConversions::shortest(double value)
{
    if (value == 0)
        return {};
    const auto decimal = jkj::dragonbox::to_decimal(value, jkj::dragonbox::policy::sign::ignore, cachePolicy);
    return {decimal.significand, decimal.exponent};
}
