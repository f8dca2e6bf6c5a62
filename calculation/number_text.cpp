#include "calculation/number_text.h"

#include "calculation/calculation_error.h"
#include "calculation/number_text_impl.h"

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

    // Writes the characters from `from` to `to` at `out`; returns the end.
    char *copyRange(char *out, std::size_t from, std::size_t to) const
    {
        for (std::size_t i = from; i < to; ++i)
            *out++ = at(i);
        return out;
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

std::string number_text_detail::leadingNumber(std::u16string_view text, std::size_t *end)
{
    if (end)
        *end = 0;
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
        return {};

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

    if (end)
        *end = expEnd;
    // A parser needs contiguous ASCII: copy just the number, once.
    std::string number((negative ? 1 : 0) + (intEnd - intBegin) + 1 + (fracEnd - fracBegin) + (expEnd - expBegin), '.');
    char *out = number.data();
    if (negative)
        *out++ = '-';
    out = scan.copyRange(out, intBegin, intEnd);
    ++out;  // the point
    out = scan.copyRange(out, fracBegin, fracEnd);
    scan.copyRange(out, expBegin, expEnd);
    return number;
}

double number_text_detail::outOfRange(std::string_view number)
{
    // Too large or too small is told by the decimal position of the first
    // significant digit.
    const bool negative = number.front() == '-';
    if (negative)
        number.remove_prefix(1);
    const std::size_t point = number.find('.');
    const std::size_t expAt = std::min(number.find_first_of("eE"), number.size());
    const std::string_view intDigits = number.substr(0, point);
    const std::string_view fracDigits = number.substr(point + 1, expAt - point - 1);
    std::int64_t exponent = 0;
    if (expAt < number.size()) {
        std::string_view exp = number.substr(expAt + 1);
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

std::string number_text_detail::fixed3(ShortestDecimal shortest, bool negative)
{
    // 10^0 to 10^19, every power that fits in 64 bits.
    constexpr auto powersOf10 = [] {
        std::array<std::uint64_t, 20> powers{1};
        for (std::size_t k = 1; k < powers.size(); ++k)
            powers[k] = powers[k - 1] * 10;
        return powers;
    }();

    const int shift = shortest.exponent + 3;  // from the significand's unit to thousandths
    if (shift >= 0 && (shift >= 20 || shortest.significand > UINT64_MAX / powersOf10[shift])) {
        // Too many thousandths for 64 bits, and a whole number: its digits,
        // then zeros.
        std::array<char, 20> digits;
        char *const digitsEnd = std::to_chars(digits.data(), digits.data() + digits.size(), shortest.significand).ptr;
        std::string text = negative ? "-" : "";
        text.append(digits.data(), digitsEnd - digits.data()).append(shortest.exponent, '0').append(".000");
        return text;
    }

    std::uint64_t thousandths = 0;
    if (shift >= 0) {
        thousandths = shortest.significand * powersOf10[shift];
    } else if (-shift < 18) {
        // Round away the digits below a thousandth, ties away from zero. A
        // significand has at most 17 digits, so from 18 places down it is
        // less than half the unit, and the value shows as zero.
        const std::uint64_t unit = powersOf10[-shift];
        thousandths = shortest.significand / unit + (shortest.significand % unit >= unit / 2 ? 1 : 0);
    }
    if (thousandths == 0)
        return "0.000";

    // Sign, up to 20 integer digits, the point and three decimals.
    std::array<char, 1 + 20 + 1 + 3> text;
    char *const begin = text.data() + (negative ? 0 : 1);
    text[0] = '-';
    char *end = std::to_chars(text.data() + 1, text.data() + text.size(), thousandths / 1000).ptr;
    const auto decimals = static_cast<unsigned>(thousandths % 1000);
    *end++ = '.';
    *end++ = static_cast<char>('0' + decimals / 100);
    *end++ = static_cast<char>('0' + decimals / 10 % 10);
    *end++ = static_cast<char>('0' + decimals % 10);
    return std::string(begin, end);
}

double readLeadingNumber(std::u16string_view text)
{
    return readLeadingNumber<DecimalConversions>(text);
}

double readLeadingNumber(std::u16string_view text, bool &readWhole)
{
    std::size_t end = 0;
    readWhole = false;
    const double value = readLeadingNumber<DecimalConversions>(text, &end);
    readWhole = end > 0 && NumberScanner(text).skipWhiteSpace(end) == text.size();
    return value;
}

bool readsWhole(std::u16string_view text)
{
    std::size_t end = 0;
    number_text_detail::leadingNumber(text, &end);
    return end > 0 && NumberScanner(text).skipWhiteSpace(end) == text.size();
}

bool beginsWithNumber(std::u16string_view text)
{
    std::size_t end = 0;
    number_text_detail::leadingNumber(text, &end);
    return end > 0;
}

std::string formatDecimal(std::string_view digits, int exponent, bool negative)
{
    // Where the point falls, counted from the first digit.
    const int point = static_cast<int>(digits.size()) + exponent;
    std::string text = negative ? "-" : "";
    if (point > 21 || point < -5) {
        // Too long written out: one digit, the rest after the point, and
        // the power of ten.
        text.append(digits.substr(0, 1));
        if (digits.size() > 1)
            text.append(".").append(digits.substr(1));
        text.append(point - 1 < 0 ? "e-" : "e+").append(std::to_string(std::abs(point - 1)));
    } else if (point <= 0) {
        text.append("0.").append(static_cast<std::size_t>(-point), '0').append(digits);
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        text.append(digits).append(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        text.append(digits.substr(0, static_cast<std::size_t>(point))).append(".").append(digits.substr(static_cast<std::size_t>(point)));
    }
    return text;
}

std::string formatShortest(double value)
{
    if (!std::isfinite(value))
        throw CalculationError(CalculationError::Kind::Overflow);
    const ShortestDecimal shortest = DecimalConversions::shortest(std::fabs(value));
    std::array<char, 20> buffer;
    const char *const digitsEnd = std::to_chars(buffer.data(), buffer.data() + buffer.size(), shortest.significand).ptr;
    const std::string_view digits(buffer.data(), static_cast<std::size_t>(digitsEnd - buffer.data()));
    return formatDecimal(digits, shortest.exponent, std::signbit(value) && value != 0);
}

std::string formatFixed3(double value)
{
    return formatFixed3<DecimalConversions>(value);
}

double readFormattedNumber(std::string_view text)
{
    return readFormattedNumber<DecimalConversions>(text);
}
