/*
 * Answers follow-up questions about a finished calculation: damage per second, rounds and seconds
 * to kill, how far a field must rise before the hits change, and signed differences between two
 * shown figures. Rates read the shown three-decimal texts back with readFormattedNumber and write
 * them with formatFixed3, and fixed3Figure turns any overflow into a flag. nextBreakpoint runs
 * fillOutcome once for each candidate on a copy of the inputs. fixed3Change never passes through a
 * double: both texts become digit strings of thousandths, which are added or subtracted digit by
 * digit, so figures of any length stay exact.
 */
#include "calculation/planner.h"

#include "calculation/calculation_error.h"
#include "calculation/number_text.h"

#include <algorithm>
#include <cmath>

namespace {

// A figure written with formatFixed3, or its overflow.
template <typename Compute>
Fixed3Figure fixed3Figure(Compute compute)
{
    // compute() runs inside the try, so an overflow from reading a figure back is caught as well
    // as one from formatting a value that is not finite.
    try {
        return {formatFixed3(compute()), false};
    } catch (const CalculationError &) {
        return {{}, true};
    }
}

// The rounds `attackers` striking together need for `hits`.
HitsToKill rounds(HitsToKill hits, std::uint32_t attackers)
{
    // Ceiling division: 7 hits shared by 3 attackers is (7 + 2) / 3 = 3 rounds. attackers must be
    // at least 1, and Never and TooMany pass through unchanged.
    if (hits.kind == HitsToKill::Kind::Count)
        hits.count = (hits.count + attackers - 1) / attackers;
    return hits;
}

// A three-decimal text as a whole number of thousandths: its sign and the
// digits of its size, with no leading zeros ("0" for zero, never negative).
struct Thousandths {
    bool negative = false;
    std::string digits;
};

Thousandths thousandths(std::string_view text)
{
    Thousandths t;
    // The sign is taken off and noted, and the point is dropped, so "-0.057" becomes negative
    // "0057", which is then stripped to "57".
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        t.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    for (char c : text) {
        if (c != '.')
            t.digits += c;
    }
    t.digits.erase(0, std::min(t.digits.find_first_not_of('0'), t.digits.size()));
    // An all-zero text becomes "0" and positive, so zero compares and prints one way whatever sign
    // it was written with.
    if (t.digits.empty()) {
        t.digits = "0";
        t.negative = false;
    }
    return t;
}

int compareSizes(const std::string &a, const std::string &b)
{
    // Without leading zeros, the longer string is the larger number. Strings of equal length
    // compare character by character, which is numeric order for digits.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string addSizes(const std::string &a, const std::string &b)
{
    std::string sum;
    int carry = 0;
    // Digits are added from the last one, and the loop goes on while a carry is left: "999" + "1"
    // gives "1000".
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        const int d = carry + (i < a.size() ? a[a.size() - 1 - i] - '0' : 0) + (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        sum.insert(sum.begin(), static_cast<char>('0' + d % 10));
        carry = d / 10;
    }
    return sum;
}

// a − b, where a is at least b.
std::string subtractSizes(const std::string &a, const std::string &b)
{
    std::string difference;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int d = a[a.size() - 1 - i] - '0' - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = d < 0;
        d += borrow * 10;
        difference.insert(difference.begin(), static_cast<char>('0' + d));
    }
    // Leading zeros are dropped but the last digit is kept, so equal inputs give "0" rather than
    // an empty string.
    difference.erase(0, std::min(difference.find_first_not_of('0'), difference.size() - 1));
    return difference;
}

}  // namespace

Attackers readAttackers(std::u16string_view text)
{
    if (text.empty())
        return {};
    try {
        bool whole = false;
        const double n = readLeadingNumber(text, whole);
        // The text must be a single whole number within range; "2.5", "0" and "3 men" all become 1
        // with readAsTyped false.
        if (whole && n >= 1 && n <= mostAttackers && n == std::floor(n))
            return {static_cast<std::uint32_t>(n), true};
    } catch (const CalculationError &) {
        // Beyond a double: not a number of attackers either.
    }
    return {1, false};
}

RateFigures rateFigures(const DamageSteps &steps, double health, double interval, std::uint32_t attackers)
{
    RateFigures r;
    // These comparisons are false for NaN, so a NaN interval or health counts as not given.
    const bool timed = std::isfinite(interval) && interval > 0;
    const bool target = health > 0;
    const double many = attackers;
    if (timed) {
        r.perSecondLowest = fixed3Figure([&] { return (many * readFormattedNumber(steps.minFinal)) / interval; });
        r.perSecondHighest = fixed3Figure([&] { return (many * readFormattedNumber(steps.maxFinal)) / interval; });
    }
    if (target) {
        const HealthFigures hits = healthFigures(steps, health);
        r.volleysAtHighest = rounds(hits.atHighest, attackers);
        r.volleysAtLowest = rounds(hits.atLowest, attackers);
        const auto seconds = [&](const HitsToKill &volleys) -> std::optional<Fixed3Figure> {
            // The first round lands at 0 s, so 3 rounds at an interval of 1.5 take (3 − 1) × 1.5 =
            // 3.000.
            if (!timed || volleys.kind != HitsToKill::Kind::Count)
                return std::nullopt;
            return fixed3Figure([&] { return (static_cast<double>(volleys.count) - 1) * interval; });
        };
        r.secondsAtHighest = seconds(*r.volleysAtHighest);
        r.secondsAtLowest = seconds(*r.volleysAtLowest);
    }
    return r;
}

std::optional<Breakpoint> nextBreakpoint(const DamageInputs &inputs, double health, BreakpointField field)
{
    if (!(health > 0))
        return std::nullopt;
    DamageOutcome outcome;
    fillOutcome(inputs, outcome);
    if (outcome.failure)
        return std::nullopt;
    const HitsToKill highest = hitsToKill(outcome.steps.maxFinal, health);
    const HitsToKill lowest = hitsToKill(outcome.steps.minFinal, health);
    if (highest.kind != HitsToKill::Kind::Count || lowest.kind != HitsToKill::Kind::Count)
        return std::nullopt;
    DamageInputs at = inputs;
    // moved refers into the copy at, so only that copy's chosen field changes and the given inputs
    // stay as they are.
    double &moved = field == BreakpointField::BaseDamage ? at.baseDamage : at.armor;
    const double from = moved;
    for (int k = 1; k <= furthestBreakpoint; ++k) {
        // Each candidate is from + k rather than a running sum, so it carries one rounding instead
        // of k.
        moved = from + k;
        fillOutcome(at, outcome);
        if (outcome.failure)
            return Breakpoint{k, outcome.failure, {}, {}};
        const HitsToKill nowHighest = hitsToKill(outcome.steps.maxFinal, health);
        const HitsToKill nowLowest = hitsToKill(outcome.steps.minFinal, health);
        // The defaulted == compares both kind and count, so a change of kind also counts as a
        // breakpoint.
        if (nowHighest != highest || nowLowest != lowest)
            return Breakpoint{k, std::nullopt, nowHighest, nowLowest};
    }
    return Breakpoint{};
}

std::string fixed3Change(std::string_view later, std::string_view earlier)
{
    Thousandths a = thousandths(later), b = thousandths(earlier);
    // The subtraction is done as adding the negated earlier value; a zero stays unsigned.
    b.negative = !b.negative && b.digits != "0";
    // a + b, with b's sign turned.
    Thousandths sum;
    if (a.negative == b.negative) {
        sum = {a.negative, addSizes(a.digits, b.digits)};
    } else {
        // When the signs differ, the smaller size is subtracted from the larger and the result
        // takes the larger's sign. For "1.500" − "2.000", 2000 − 1500 = 500, negative, written
        // "-0.500".
        const int order = compareSizes(a.digits, b.digits);
        sum = order >= 0 ? Thousandths{a.negative, subtractSizes(a.digits, b.digits)}
                         : Thousandths{b.negative, subtractSizes(b.digits, a.digits)};
    }
    const bool zero = sum.digits == "0";
    std::string digits = sum.digits;
    // Padding to at least four digits leaves one digit before the point: "5" becomes "0005", then
    // "0.005".
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), '0');
    digits.insert(digits.size() - 3, 1, '.');
    return zero ? digits : (sum.negative ? "-" : "+") + digits;
}

std::string countChange(std::uint64_t later, std::uint64_t earlier)
{
    if (later == earlier)
        return "0";
    // The smaller count is always subtracted from the larger, so the unsigned difference cannot
    // wrap.
    return later > earlier ? "+" + std::to_string(later - earlier) : "-" + std::to_string(earlier - later);
}
