#pragma once

// One calculation explained: each stored result, or the step that failed;
// the armor's share; hits to kill and effective health for a target's
// health; and the same calculation across armor values. Everything here is
// the calculator's own arithmetic: nothing is estimated or rounded anew.

#include "calculation/calculation_error.h"
#include "calculation/damage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The five stored results, in the order they are computed.
enum class DamageStep { MinRaw, MaxRaw, Reduction, MinFinal, MaxFinal };

// A calculation that may have failed. On failure, `steps` holds the results
// reached before `failedStep`.
struct DamageOutcome {
    DamageSteps steps;
    std::optional<CalculationError::Kind> failure;
    DamageStep failedStep = DamageStep::MinRaw;
};

// Runs the calculation into `outcome`, reusing its storage.
void fillOutcome(const DamageInputs &inputs, DamageOutcome &outcome);

// The armor's share of the damage in percent, one decimal, exactly from the
// reduction's three-decimal text: "0.057" gives "5.7%", "-0.136" "-13.6%".
std::string percentText(std::string_view reduction);

// Hits counted past this are not counted: the count is said to be too many.
inline constexpr std::uint64_t mostHitsCounted = 1'000'000'000'000'000;

struct HitsToKill {
    enum class Kind { Count, Never, TooMany } kind = Kind::Never;
    std::uint64_t count = 0;

    friend bool operator==(const HitsToKill &, const HitsToKill &) = default;
};

// The fewest whole hits of `damage` (a three-decimal text, as shown) whose
// total reaches `health` (greater than 0), compared exactly as decimals:
// 0.3 health at 0.100 damage is 3 hits. Damage of 0 or less never kills.
HitsToKill hitsToKill(std::string_view damage, double health);

// What a target's health means against a calculation's result.
struct HealthFigures {
    HitsToKill atHighest;  // hits at maxFinal
    HitsToKill atLowest;   // hits at minFinal
    // health ÷ (1 − reduction), three decimals; empty where 1 − reduction
    // is 0 or less (the armor takes everything, or more).
    std::string effectiveHealth;
    bool effectiveHealthOverflows = false;
};

// `steps` must be a whole calculation; `health` greater than 0.
HealthFigures healthFigures(const DamageSteps &steps, double health);

// The armor values every explanation shows, besides the current one.
inline constexpr std::array<double, 7> tableArmors{-5, 0, 5, 10, 20, 50, 100};

// How many equal intervals the chart's armor range is cut into.
inline constexpr int chartIntervals = 200;

struct ArmorRow {
    double armor = 0;
    bool current = false;
    DamageOutcome outcome;
};

// One point of the chart: the lowest and highest damage at an armor value,
// or a gap where that armor's calculation fails.
struct ChartPoint {
    double armor = 0;
    bool gap = false;
    double lowest = 0;
    double highest = 0;
    bool inTable = false;  // an armor the table shows too
};

// The box a chart of `points` is drawn in: armor from the first point to the
// last, damage from the least to the most of the table's values, 0 always
// in it; never empty, so that it can be scaled to any size. Near an armor
// that divides by zero the damage runs off towards infinity: what leaves
// the box is not drawn, and `clipped` says so. (Where no table value could
// be computed, the points drawn set the range.)
struct ChartBox {
    double left = 0, right = 1, bottom = 0, top = 1;
    bool clipped = false;
};
ChartBox chartBox(const std::vector<ChartPoint> &points);

struct Explanation {
    DamageOutcome outcome;
    std::vector<ArmorRow> table;    // in order of armor, the current one marked
    std::vector<ChartPoint> chart;  // over a range holding 0, the current armor and the table
};

// A target's health is explained against the outcome apart (healthFigures):
// it changes as it is typed, with no new calculation.
Explanation explainDamage(const DamageInputs &inputs);
