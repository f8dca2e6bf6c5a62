#pragma once

// The conversions of number_text.h written over a choice of decimal
// conversions: a type with DecimalConversions' two members. number_text.cpp
// gives them DecimalConversions; tests and benchmarks also give them the C++
// library's own, to compare both.

#include "calculation/calculation_error.h"
#include "calculation/decimal_conversions.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace number_text_detail {

// A field's leading number as contiguous ASCII, "[-]digits.digits[e[sign]digits]"
// with either run of digits possibly empty; empty when the text begins with
// no number.
// `end`, where given, is set to the code unit after the number (0 when
// there is none).
std::string leadingNumber(std::u16string_view text, std::size_t *end = nullptr);

// What such a number beyond the range of a double reads as: an overflow is
// thrown for one too large; one too small is a zero of its sign.
double outOfRange(std::string_view number);

// The "0.000" text of a finite value from its shortest decimal.
std::string fixed3(ShortestDecimal shortest, bool negative);

}  // namespace number_text_detail

template <typename Conversions>
double readLeadingNumber(std::u16string_view text, std::size_t *numberEnd = nullptr)
{
    const std::string number = number_text_detail::leadingNumber(text, numberEnd);
    if (number.empty())
        return 0.0;
    double value = 0.0;
    const auto [end, ec] = Conversions::parse(number.data(), number.data() + number.size(), value, std::chars_format::general);
    return ec == std::errc() ? value : number_text_detail::outOfRange(number);
}

template <typename Conversions>
std::string formatFixed3(double value)
{
    if (!std::isfinite(value))
        throw CalculationError(CalculationError::Kind::Overflow);
    return number_text_detail::fixed3(Conversions::shortest(std::fabs(value)), std::signbit(value));
}

template <typename Conversions>
double readFormattedNumber(std::string_view text)
{
    double value = 0.0;
    const auto [end, ec] = Conversions::parse(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range)
        throw CalculationError(CalculationError::Kind::Overflow);
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("not a three-decimal number");
    return value;
}
