#include "calculation/damage.h"
#include "calculation/explanation.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

struct StepsCase {
    const char *name;
    DamageInputs inputs;
    DamageSteps expected;
};

void PrintTo(const StepsCase &c, std::ostream *os) { *os << c.name; }

class DamageStepsTest : public testing::TestWithParam<StepsCase> {};

TEST_P(DamageStepsTest, EveryStoredResultAndTheLine)
{
    const StepsCase &c = GetParam();
    const DamageSteps steps = computeDamageSteps(c.inputs);
    EXPECT_EQ(steps.minRaw, c.expected.minRaw);
    EXPECT_EQ(steps.maxRaw, c.expected.maxRaw);
    EXPECT_EQ(steps.reduction, c.expected.reduction);
    EXPECT_EQ(steps.minFinal, c.expected.minFinal);
    EXPECT_EQ(steps.maxFinal, c.expected.maxFinal);
    EXPECT_EQ(computeDamageRange(c.inputs),
              c.expected.minFinal + "\u3000-\u3000" + c.expected.maxFinal);
}

// Inputs in field order: base, dice count, faces, armor factor, armor, type.
INSTANTIATE_TEST_SUITE_P(
    Table, DamageStepsTest,
    testing::Values(
        StepsCase{"InitialFieldTexts", {0, 1, 1, 0.06, 1, 1.00},
                  {"1.000", "1.000", "0.057", "0.943", "0.943"}},
        // Unrounded, the reduction 0.0566... would give 95.283.
        StepsCase{"ReductionUsedRounded", {100, 1, 1, 0.06, 1, 1.00},
                  {"101.000", "101.000", "0.057", "95.243", "95.243"}},
        StepsCase{"TwoSixSidedDice", {10, 2, 6, 0.06, 5, 1.00},
                  {"12.000", "17.000", "0.231", "9.228", "13.073"}},
        // The upper bound adds faces - 1 once, not once per die.
        StepsCase{"NoArmorThreeFourSidedDice", {0, 3, 4, 0.06, 0, 1.00},
                  {"3.000", "6.000", "0.000", "3.000", "6.000"}},
        StepsCase{"NegativeArmorRaisesDamage", {0, 1, 1, 0.06, -2, 1.00},
                  {"1.000", "1.000", "-0.136", "1.136", "1.136"}},
        StepsCase{"FractionalBaseAndType", {5.5, 2, 3, 0.06, 2, 1.25},
                  {"7.500", "9.500", "0.107", "8.372", "10.604"}},
        // An exact tie in step 6 rounds away from zero.
        StepsCase{"TieRoundsAwayFromZero", {0, 1, 1, 0.06, 0, 0.0625},
                  {"1.000", "1.000", "0.000", "0.063", "0.063"}},
        // Every field cleared: step 7 is (-1 * 1) * 0, negative zero,
        // which shows without a sign.
        StepsCase{"AllFieldsCleared", {0, 0, 0, 0, 0, 0},
                  {"0.000", "-1.000", "0.000", "0.000", "0.000"}}),
    [](const auto &info) { return std::string(info.param.name); });

struct FailureCase {
    const char *name;
    DamageInputs inputs;
    CalculationError::Kind kind;
    DamageStep step;  // the stored result that could not be computed
};

void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.name; }

class DamageFailureTest : public testing::TestWithParam<FailureCase> {};

// The calculation fails with its kind; explained, it names the step that
// failed and keeps the results before it.
TEST_P(DamageFailureTest, FailsWithItsKindAtItsStep)
{
    const FailureCase &c = GetParam();
    try {
        computeDamageRange(c.inputs);
        FAIL() << "no failure";
    } catch (const CalculationError &e) {
        EXPECT_EQ(e.kind(), c.kind) << e.what();
    }
    DamageOutcome outcome;
    fillOutcome(c.inputs, outcome);
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(*outcome.failure, c.kind);
    EXPECT_EQ(outcome.failedStep, c.step);
    EXPECT_EQ(outcome.steps.minRaw.empty(), c.step <= DamageStep::MinRaw);
    EXPECT_EQ(outcome.steps.reduction.empty(), c.step <= DamageStep::Reduction);
}

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr CalculationError::Kind divisionByZero = CalculationError::Kind::DivisionByZero;
constexpr CalculationError::Kind overflow = CalculationError::Kind::Overflow;

INSTANTIATE_TEST_SUITE_P(
    Table, DamageFailureTest,
    testing::Values(
        FailureCase{"DivisorOnePlusFactorTimesArmorIsZero", {0, 1, 1, 0.5, -2, 1.00}, divisionByZero,
                    DamageStep::Reduction},
        FailureCase{"SumOfBaseAndDice", {1.7e308, 1.7e308, 1, 0.06, 1, 1}, overflow, DamageStep::MinRaw},
        FailureCase{"UpperBound", {1.7e308, 0, 1.7e308, 0.06, 1, 1}, overflow, DamageStep::MaxRaw},
        FailureCase{"ArmorTimesFactor", {0, 1, 1, 1e200, 1e200, 1}, overflow, DamageStep::Reduction},
        FailureCase{"FinalProduct", {1e300, 0, 1, 0.06, 0, 1e10}, overflow, DamageStep::MinFinal},
        // Many faces make the highest overflow where the lowest fits.
        FailureCase{"HighestOnly", {0, 1, 1e300, 0.06, 0, 1e10}, overflow, DamageStep::MaxFinal},
        FailureCase{"InfiniteInput", {0, 1, 1, 0.06, 1, inf}, overflow, DamageStep::MinFinal},
        FailureCase{"NaNInput", {nan, 1, 1, 0.06, 1, 1}, overflow, DamageStep::MinRaw}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
