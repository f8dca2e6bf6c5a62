/*
 * Instantiates the calculation templates with DecimalConversions, where fast_float reads and
 * Dragonbox writes; each function here only forwards its arguments.
 */
#include "calculation/damage.h"

#include "calculation/damage_impl.h"

DamageSteps computeDamageSteps(const DamageInputs &inputs)
{
    return computeDamageSteps<DecimalConversions>(inputs);
}

void fillDamageSteps(const DamageInputs &inputs, DamageSteps &steps)
{
    fillDamageSteps<DecimalConversions>(inputs, steps);
}

std::string computeDamageRange(const DamageInputs &inputs)
{
    return computeDamageRange<DecimalConversions>(inputs);
}
