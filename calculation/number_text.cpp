#include "calculation/number_text.h"

#include "calculation/calculation_error.h"
#include "calculation/decimal_conversions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace {

// Unicode White_Space, as far as it lies in the Basic Multilingual Plane
// (it all does).
bool isWhiteSpace(char16_t c)
{
    switch (c) {
    case u'\t': case u'\n': case u'\v': case u'\f': case u'\r': case u' ':
    case u'\u0085': case u'\u00A0': case u'\u1680':
    case u'\u2028': case u'\u2029': case u'\u202F': case u'\u205F': case u'\u3000':
        return true;
    default:
        return c >= u'\u2000' && c <= u'\u200A';
    }
}

// The ASCII character that a code unit stands for in a number, or '\0' for
// one that can never be part of a number.
char numberChar(char16_t c)
{
    if (c < 0x80)
        return static_cast<char>(c);
    switch (c) {
    case u'\uFF0B': return '+';
    case u'\uFF0D': return '-';
    case u'\uFF0E': return '.';
    default:
        return c >= u'\uFF10' && c <= u'\uFF19' ? static_cast<char>('0' + (c - u'\uFF10')) : '\0';
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A field's text seen as the characters numbers are written with.
class NumberScanner {
public:
    explicit NumberScanner(std::u16string_view text) : text_(text) {}

    char at(std::size_t i) const { return i < text_.size() ? numberChar(text_[i]) : '\0'; }

    std::size_t skipDigits(std::size_t i) const
    {
        while (isDigit(at(i)))
            ++i;
        return i;
    }

    std::size_t skipWhiteSpace(std::size_t i) const
    {
        while (i < text_.size() && isWhiteSpace(text_[i]))
            ++i;
        return i;
    }

    void appendRange(std::string &out, std::size_t from, std::size_t to) const
    {
        for (std::size_t i = from; i < to; ++i)
            out.push_back(at(i));
    }

private:
    std::u16string_view text_;
};

// The exponent as written, saturated far beyond anything a double can use,
// so a megabyte of exponent digits cannot wrap around.
std::int64_t saturatedExponent(std::string_view digits, bool negative)
{
    constexpr std::int64_t limit = 100'000'000'000'000'000;
    std::int64_t value = 0;
    for (char c : digits) {
        value = std::min(limit, value * 10 + (c - '0'));
    }
    return negative ? -value : value;
}

}  // namespace

double readLeadingNumber(std::u16string_view text)
{
    const NumberScanner scan(text);
    std::size_t i = scan.skipWhiteSpace(0);

    bool negative = false;
    if (scan.at(i) == '+' || scan.at(i) == '-') {
        negative = scan.at(i) == '-';
        ++i;
    }
    const std::size_t intBegin = i;
    const std::size_t intEnd = i = scan.skipDigits(i);
    std::size_t fracBegin = i, fracEnd = i;
    if (scan.at(i) == '.') {
        fracBegin = i + 1;
        fracEnd = i = scan.skipDigits(fracBegin);
    }
    if (intBegin == intEnd && fracBegin == fracEnd)
        return 0.0;

    std::size_t expBegin = i, expEnd = i;
    if (scan.at(i) == 'e' || scan.at(i) == 'E') {
        std::size_t digits = i + 1;
        if (scan.at(digits) == '+' || scan.at(digits) == '-')
            ++digits;
        const std::size_t end = scan.skipDigits(digits);
        if (end > digits) {
            expBegin = i;
            expEnd = end;
        }
    }

    // from_chars needs contiguous ASCII: copy just the number, once.
    std::string number;
    number.reserve(2 + (intEnd - intBegin) + (fracEnd - fracBegin) + (expEnd - expBegin));
    if (negative)
        number.push_back('-');
    scan.appendRange(number, intBegin, intEnd);
    const std::size_t fracAt = number.size() + 1;
    number.push_back('.');
    scan.appendRange(number, fracBegin, fracEnd);
    const std::size_t expAt = number.size();
    scan.appendRange(number, expBegin, expEnd);

    double value = 0.0;
    const auto [end, ec] = parseDecimal(number.data(), number.data() + number.size(), value, std::chars_format::general);
    if (ec == std::errc())
        return value;

    // Out of range: decide between overflow and underflow by the decimal
    // position of the first significant digit.
    const std::string_view all(number);
    const std::string_view intDigits = all.substr(negative ? 1 : 0, fracAt - 1 - (negative ? 1 : 0));
    const std::string_view fracDigits = all.substr(fracAt, expAt - fracAt);
    std::int64_t exponent = 0;
    if (expAt < all.size()) {
        std::string_view exp = all.substr(expAt + 1);
        bool expNegative = false;
        if (exp.front() == '+' || exp.front() == '-') {
            expNegative = exp.front() == '-';
            exp.remove_prefix(1);
        }
        exponent = saturatedExponent(exp, expNegative);
    }
    const std::size_t firstInt = intDigits.find_first_not_of('0');
    const std::int64_t magnitude = firstInt != std::string_view::npos
        ? static_cast<std::int64_t>(intDigits.size() - firstInt) - 1 + exponent
        : -static_cast<std::int64_t>(fracDigits.find_first_not_of('0')) - 1 + exponent;
    if (magnitude >= 0)
        throw CalculationError(CalculationError::Kind::Overflow);
    return negative ? -0.0 : 0.0;
}

std::string formatFixed3(double value)
{
    if (!std::isfinite(value))
        throw CalculationError(CalculationError::Kind::Overflow);

    const ShortestDigits shortest = shortestDigits(std::fabs(value));
    const auto &digits = shortest.digits;
    const int digitCount = shortest.count;
    const int exponent = shortest.exponent;

    // The first digit stands at 10^exponent. Lay out the digits from the
    // highest integer place down to 10^-3, behind two spare places for a
    // carry and a sign, with room for the decimal point at the end.
    const int intPlaces = std::max(exponent + 1, 1);
    const int places = intPlaces + 3;
    std::array<char, 2 + 309 + 3 + 1> text;
    char *const first = text.data() + 2;
    const auto digitAt = [&](int index) { return index >= 0 && index < digitCount ? digits[index] : '0'; };
    // Place k (0 = the highest) is 10^(intPlaces - 1 - k).
    const int offset = exponent - (intPlaces - 1);
    for (int k = 0; k < places; ++k)
        first[k] = digitAt(k + offset);

    char *begin = first;
    char *end = first + places;
    if (digitAt(places + offset) >= '5') {
        char *c = end - 1;
        for (; c >= first && *c == '9'; --c)
            *c = '0';
        if (c >= first)
            ++*c;
        else
            *--begin = '1';
    }
    if (std::all_of(begin, end, [](char c) { return c == '0'; }))
        return "0.000";

    std::copy_backward(end - 3, end, end + 1);
    *(end - 3) = '.';
    ++end;
    if (std::signbit(value))
        *--begin = '-';
    return std::string(begin, end);
}

double readFormattedNumber(std::string_view text)
{
    double value = 0.0;
    const auto [end, ec] = parseDecimal(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range)
        throw CalculationError(CalculationError::Kind::Overflow);
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("not a three-decimal number");
    return value;
}
