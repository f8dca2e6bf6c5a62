#pragma once

#include "calculation/calculation_error.h"

#include <string>

struct DamageInputs {
    double baseDamage = 0;
    double diceCount = 0;
    double diceFaces = 0;
    double armorFactor = 0;
    double armor = 0;
    double typePercent = 0;
};

// The five stored results of one calculation, each as its three-decimal text.
struct DamageSteps {
    std::string minRaw;
    std::string maxRaw;
    std::string reduction;
    std::string minFinal;
    std::string maxFinal;
};

// Runs the calculation step by step. Every stored result is rounded to three
// decimals, and later steps compute with the rounded value read back from its
// text, so the figures match the game's own rounding to the last digit.
// Throws CalculationError.
DamageSteps computeDamageSteps(const DamageInputs &inputs);

// The same into `steps`, reusing its storage. The texts are written in the
// order above; when it throws, the first empty one names the step that
// failed and those before it hold what was reached.
void fillDamageSteps(const DamageInputs &inputs, DamageSteps &steps);

// The line the result field shows: "lowest　-　highest" (the blanks around
// the hyphen are U+3000 IDEOGRAPHIC SPACE), UTF-8 encoded.
// Throws CalculationError.
std::string computeDamageRange(const DamageInputs &inputs);
