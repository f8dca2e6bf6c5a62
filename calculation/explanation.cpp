#include "calculation/explanation.h"

#include "calculation/decimal_conversions.h"
#include "calculation/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>

namespace {

// A number at least 0 as decimal digits: digits × 10^exponent, the digits
// with no leading zero ("" for zero).
struct Decimal {
    std::string digits;
    long exponent = 0;
};

Decimal trimmed(std::string digits, long exponent)
{
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    digits.erase(0, first);
    return {std::move(digits), exponent};
}

// A three-decimal text at least 0: "12.345" is 12345 × 10^-3.
Decimal fromFixed3(std::string_view text)
{
    std::string digits;
    digits.reserve(text.size());
    for (char c : text) {
        if (c != '.')
            digits.push_back(c);
    }
    return trimmed(std::move(digits), -3);
}

// The double as its shortest decimal, which is how it was typed.
Decimal fromDouble(double value)
{
    const ShortestDecimal shortest = DecimalConversions::shortest(value);
    std::array<char, 20> buffer;
    char *const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), shortest.significand).ptr;
    return trimmed(std::string(buffer.data(), end), shortest.exponent);
}

Decimal times(const Decimal &value, std::uint64_t factor)
{
    // Each digit times a factor of at most 10^15, plus a carry below it,
    // stays far inside 64 bits.
    std::string digits(value.digits.size() + 20, '0');
    std::uint64_t carry = 0;
    std::size_t out = digits.size();
    for (std::size_t i = value.digits.size(); i-- > 0;) {
        const std::uint64_t t = static_cast<std::uint64_t>(value.digits[i] - '0') * factor + carry;
        digits[--out] = static_cast<char>('0' + t % 10);
        carry = t / 10;
    }
    while (carry) {
        digits[--out] = static_cast<char>('0' + carry % 10);
        carry /= 10;
    }
    return trimmed(std::move(digits), value.exponent);
}

// -1, 0 or 1 as a is less than, equal to or greater than b.
int compare(const Decimal &a, const Decimal &b)
{
    if (a.digits.empty() || b.digits.empty())
        return a.digits.empty() ? (b.digits.empty() ? 0 : -1) : 1;
    // The place of the leading digit decides, then the digits in turn.
    const long aTop = static_cast<long>(a.digits.size()) + a.exponent;
    const long bTop = static_cast<long>(b.digits.size()) + b.exponent;
    if (aTop != bTop)
        return aTop < bTop ? -1 : 1;
    const std::size_t length = std::max(a.digits.size(), b.digits.size());
    for (std::size_t i = 0; i < length; ++i) {
        const char x = i < a.digits.size() ? a.digits[i] : '0';
        const char y = i < b.digits.size() ? b.digits[i] : '0';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// True where the three-decimal text shows a value above zero.
bool positive(std::string_view text)
{
    return !text.starts_with('-') && text.find_first_not_of("0.") != std::string_view::npos;
}

// The number a three-decimal text shows, as readFormattedNumber reads it.
// Up to 2^53 thousandths the text is an exact integer of thousandths, and
// one division by 1000 rounds it as reading the decimal would; the chart
// reads two of these for each of its points.
double shownValue(std::string_view text)
{
    constexpr std::uint64_t exactLimit = std::uint64_t{1} << 53;
    const bool negative = text.starts_with('-');
    std::uint64_t thousandths = 0;
    for (char c : text.substr(negative ? 1 : 0)) {
        if (c == '.')
            continue;
        thousandths = thousandths * 10 + static_cast<std::uint64_t>(c - '0');
        if (thousandths >= exactLimit)
            return readFormattedNumber(text);
    }
    const double value = static_cast<double>(thousandths) / 1000;
    return negative ? -value : value;
}

}  // namespace

void fillOutcome(const DamageInputs &inputs, DamageOutcome &outcome)
{
    outcome.failure.reset();
    try {
        fillDamageSteps(inputs, outcome.steps);
        return;
    } catch (const CalculationError &e) {
        outcome.failure = e.kind();
    }
    const DamageSteps &s = outcome.steps;
    outcome.failedStep = s.minRaw.empty()      ? DamageStep::MinRaw
                         : s.maxRaw.empty()    ? DamageStep::MaxRaw
                         : s.reduction.empty() ? DamageStep::Reduction
                         : s.minFinal.empty()  ? DamageStep::MinFinal
                                               : DamageStep::MaxFinal;
}

std::string percentText(std::string_view reduction)
{
    // Thousandths are tenths of a percent: the digits without the point,
    // with the point put back before the last one.
    const bool negative = reduction.starts_with('-');
    std::string digits;
    for (char c : reduction.substr(negative ? 1 : 0)) {
        if (c != '.')
            digits.push_back(c);
    }
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 2);
    std::string text = negative ? "-" : "";
    text.append(digits, first, digits.size() - 1 - first).append(".").append(1, digits.back()).append("%");
    return text;
}

HitsToKill hitsToKill(std::string_view damage, double health)
{
    if (!positive(damage))
        return {HitsToKill::Kind::Never, 0};
    const Decimal hit = fromFixed3(damage);
    const Decimal target = fromDouble(health);
    if (compare(times(hit, mostHitsCounted), target) < 0)
        return {HitsToKill::Kind::TooMany, 0};
    // The quotient in doubles is within a hit or two of the count; the
    // exact comparisons settle it.
    const double estimate = std::ceil(health / readFormattedNumber(damage));
    std::uint64_t n = estimate >= 1 ? static_cast<std::uint64_t>(std::min(estimate, double(mostHitsCounted))) : 1;
    while (n > 1 && compare(times(hit, n - 1), target) >= 0)
        --n;
    while (compare(times(hit, n), target) < 0)
        ++n;
    return {HitsToKill::Kind::Count, n};
}

HealthFigures healthFigures(const DamageSteps &steps, double health)
{
    HealthFigures figures;
    figures.atHighest = hitsToKill(steps.maxFinal, health);
    figures.atLowest = hitsToKill(steps.minFinal, health);
    const double keep = 1 - readFormattedNumber(steps.reduction);
    if (keep > 0) {
        try {
            const double effective = health / keep;
            figures.effectiveHealth = formatFixed3(effective);
        } catch (const CalculationError &) {
            figures.effectiveHealthOverflows = true;
        }
    }
    return figures;
}

Explanation explainDamage(const DamageInputs &inputs)
{
    Explanation explanation;
    fillOutcome(inputs, explanation.outcome);

    // The table: its fixed armor values and the current one, in order.
    const double current = inputs.armor;
    std::array<double, tableArmors.size() + 1> armors;
    const auto place = std::lower_bound(tableArmors.begin(), tableArmors.end(), current);
    *std::copy(tableArmors.begin(), place, armors.begin()) = current;
    std::copy(place, tableArmors.end(), armors.begin() + (place - tableArmors.begin()) + 1);
    const auto last = std::unique(armors.begin(), armors.end());
    explanation.table.resize(static_cast<std::size_t>(last - armors.begin()));
    DamageInputs at = inputs;
    for (std::size_t i = 0; i < explanation.table.size(); ++i) {
        ArmorRow &row = explanation.table[i];
        row.armor = at.armor = armors[i];
        row.current = armors[i] == current;
        fillOutcome(at, row.outcome);
    }

    // The chart: even steps over the range, with the table's values and the
    // current armor among them, so that each row is a point.
    const double low = std::min(tableArmors.front(), current);
    const double high = std::max(tableArmors.back(), current);
    std::array<double, chartIntervals + 1> even;
    for (int i = 0; i <= chartIntervals; ++i)
        even[static_cast<std::size_t>(i)] = i == chartIntervals ? high : low + (high - low) / chartIntervals * i;
    std::vector<double> points(even.size() + static_cast<std::size_t>(last - armors.begin()));
    points.erase(std::unique(points.begin(), std::merge(even.begin(), even.end(), armors.begin(), last, points.begin())),
                 points.end());
    explanation.chart.resize(points.size());
    DamageOutcome scratch;
    for (std::size_t i = 0; i < points.size(); ++i) {
        ChartPoint &point = explanation.chart[i];
        point.armor = at.armor = points[i];
        fillOutcome(at, scratch);
        point.gap = scratch.failure.has_value();
        point.inTable = std::binary_search(armors.begin(), last, points[i]);
        if (!point.gap) {
            point.lowest = shownValue(scratch.steps.minFinal);
            point.highest = shownValue(scratch.steps.maxFinal);
        }
    }
    return explanation;
}

ChartBox chartBox(const std::vector<ChartPoint> &points)
{
    ChartBox box;
    if (points.empty())
        return box;
    box.left = points.front().armor;
    box.right = points.back().armor > box.left ? points.back().armor : box.left + 1;
    const bool tableDrawn = std::any_of(points.begin(), points.end(), [](const ChartPoint &p) { return p.inTable && !p.gap; });
    box.bottom = box.top = 0;
    for (const ChartPoint &p : points) {
        if (!p.gap && (p.inTable || !tableDrawn)) {
            box.bottom = std::min({box.bottom, p.lowest, p.highest});
            box.top = std::max({box.top, p.lowest, p.highest});
        }
    }
    if (box.top == box.bottom)
        box.top = box.bottom + 1;
    for (const ChartPoint &p : points) {
        if (!p.gap && (std::min(p.lowest, p.highest) < box.bottom || std::max(p.lowest, p.highest) > box.top))
            box.clipped = true;
    }
    return box;
}
