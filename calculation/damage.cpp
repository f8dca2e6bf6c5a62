#include "calculation/damage.h"

#include "calculation/number_text.h"

#include <cmath>

namespace {

// Each operation is one double operation, checked as the game's own
// arithmetic checks it: a result beyond the range of a double is an overflow.
double checked(double result)
{
    if (!std::isfinite(result))
        throw CalculationError(CalculationError::Kind::Overflow);
    return result;
}

double add(double left, double right) { return checked(left + right); }
double subtract(double left, double right) { return checked(left - right); }
double multiply(double left, double right) { return checked(left * right); }

double divide(double left, double right)
{
    if (right == 0.0)
        throw CalculationError(CalculationError::Kind::DivisionByZero);
    return checked(left / right);
}

// The separator between the lowest and the highest value.
constexpr std::string_view rangeSeparator = "\u3000-\u3000";

}  // namespace

DamageSteps computeDamageSteps(const DamageInputs &in)
{
    DamageSteps steps;
    const double facesLess1 = subtract(in.diceFaces, 1);
    steps.minRaw = formatFixed3(add(in.baseDamage, in.diceCount));
    const double minRaw = readFormattedNumber(steps.minRaw);
    // The upper bound adds one die's extra faces once, whatever the number
    // of dice: that is how the game rolls it.
    steps.maxRaw = formatFixed3(add(minRaw, facesLess1));

    // p and q are one product with its operands swapped, so they are equal:
    // the divisor is zero only when p is -1, and 0 / 0 cannot arise.
    const double p = multiply(in.armor, in.armorFactor);
    const double q = multiply(in.armorFactor, in.armor);
    const double divisor = add(1, q);
    steps.reduction = formatFixed3(divide(p, divisor));
    const double keep = subtract(1, readFormattedNumber(steps.reduction));

    steps.minFinal = formatFixed3(multiply(multiply(minRaw, keep), in.typePercent));
    steps.maxFinal = formatFixed3(multiply(multiply(readFormattedNumber(steps.maxRaw), keep), in.typePercent));
    return steps;
}

std::string computeDamageRange(const DamageInputs &inputs)
{
    const DamageSteps steps = computeDamageSteps(inputs);
    std::string line;
    line.reserve(steps.minFinal.size() + rangeSeparator.size() + steps.maxFinal.size());
    line.append(steps.minFinal).append(rangeSeparator).append(steps.maxFinal);
    return line;
}
