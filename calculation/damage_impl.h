#pragma once

// The calculation of damage.h written over a choice of decimal conversions,
// as number_text_impl.h is.

#include "calculation/damage.h"
#include "calculation/number_text_impl.h"

#include <cmath>
#include <string>
#include <string_view>

namespace damage_detail {

// Each operation is one double operation, checked as the game's own
// arithmetic checks it: a result beyond the range of a double is an overflow.
inline double checked(double result)
{
    if (!std::isfinite(result))
        throw CalculationError(CalculationError::Kind::Overflow);
    return result;
}

inline double add(double left, double right) { return checked(left + right); }
inline double subtract(double left, double right) { return checked(left - right); }
inline double multiply(double left, double right) { return checked(left * right); }

inline double divide(double left, double right)
{
    if (right == 0.0)
        throw CalculationError(CalculationError::Kind::DivisionByZero);
    return checked(left / right);
}

// The separator between the lowest and the highest value.
inline constexpr std::string_view rangeSeparator = "\u3000-\u3000";

}  // namespace damage_detail

template <typename Conversions>
void fillDamageSteps(const DamageInputs &in, DamageSteps &steps)
{
    using namespace damage_detail;
    // Filled in order: after a failure, the first empty text is the step
    // that failed.
    steps.minRaw.clear();
    steps.maxRaw.clear();
    steps.reduction.clear();
    steps.minFinal.clear();
    steps.maxFinal.clear();
    const double facesLess1 = subtract(in.diceFaces, 1);
    steps.minRaw = formatFixed3<Conversions>(add(in.baseDamage, in.diceCount));
    const double minRaw = readFormattedNumber<Conversions>(steps.minRaw);
    // The upper bound adds one die's extra faces once, whatever the number
    // of dice: that is how the game rolls it.
    steps.maxRaw = formatFixed3<Conversions>(add(minRaw, facesLess1));

    // p and q are one product with its operands swapped, so they are equal:
    // the divisor is zero only when p is -1, and 0 / 0 cannot arise.
    const double p = multiply(in.armor, in.armorFactor);
    const double q = multiply(in.armorFactor, in.armor);
    const double divisor = add(1, q);
    steps.reduction = formatFixed3<Conversions>(divide(p, divisor));
    const double keep = subtract(1, readFormattedNumber<Conversions>(steps.reduction));

    steps.minFinal = formatFixed3<Conversions>(multiply(multiply(minRaw, keep), in.typePercent));
    steps.maxFinal = formatFixed3<Conversions>(multiply(multiply(readFormattedNumber<Conversions>(steps.maxRaw), keep), in.typePercent));
}

template <typename Conversions>
DamageSteps computeDamageSteps(const DamageInputs &inputs)
{
    DamageSteps steps;
    fillDamageSteps<Conversions>(inputs, steps);
    return steps;
}

template <typename Conversions>
std::string computeDamageRange(const DamageInputs &inputs)
{
    const DamageSteps steps = computeDamageSteps<Conversions>(inputs);
    std::string line;
    line.reserve(steps.minFinal.size() + damage_detail::rangeSeparator.size() + steps.maxFinal.size());
    line.append(steps.minFinal).append(damage_detail::rangeSeparator).append(steps.maxFinal);
    return line;
}
