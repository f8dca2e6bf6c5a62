/*
 * Checks the damage calculation against its expected stored results. Each case goes through
 * computeDamageSteps for the five stored texts and through computeDamageRange for the joined line.
 * Rule-book rows and failure rows come from test_rows and are read as a click reads them.
 * Hand-written cases cover what no typed text gives. Failure cases check the kind thrown by
 * computeDamageRange and, through fillOutcome, the step that failed and which earlier results were
 * kept.
 */
#include "calculation/damage.h"
#include "calculation/explanation.h"
#include "calculation/number_text.h"
#include "rows.h"
#include "tests/utf8.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace {

// A row's texts as a click reads them, in field order.
DamageInputs inputsOf(const test_rows::Texts &texts)
{
    // Each text is decoded from UTF-8 and read by readLeadingNumber, so a rule-book row tests the
    // whole path from typed text to result, not only the arithmetic.
    std::array<double, 6> v{};
    for (std::size_t n = 0; n < v.size(); ++n)
        v[n] = readLeadingNumber(decodeUtf8(reinterpret_cast<const std::uint8_t *>(texts[n].data()), texts[n].size()));
    // DamageInputs is filled by position, so the texts must be in the order base, dice count,
    // faces, armor factor, armor, type.
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

struct StepsCase {
    std::string name;
    DamageInputs inputs;
    DamageSteps expected;
};

// Makes gtest print a failing case by its name rather than as a dump of the struct's bytes.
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
    // The range line is the lowest and the highest joined by a hyphen with a U+3000 space on each
    // side. Checking it against the expected texts ties computeDamageRange to the same results
    // that computeDamageSteps stores.
    EXPECT_EQ(computeDamageRange(c.inputs),
              c.expected.minFinal + "\u3000-\u3000" + c.expected.maxFinal);
}

// One case per rule-book row. The last lambda turns each row's name into the test's name, so every
// name must be unique and valid as a gtest parameter name.
INSTANTIATE_TEST_SUITE_P(
    RuleBook, DamageStepsTest, testing::ValuesIn([] {
        std::vector<StepsCase> cases;
        for (const test_rows::Row &r : test_rows::ruleBook)
            cases.push_back({std::string(r.name), inputsOf(r.texts),
                             {std::string(r.minRaw), std::string(r.maxRaw), std::string(r.reduction),
                              std::string(r.lowest), std::string(r.highest)}});
        return cases;
    }()),
    [](const auto &info) { return info.param.name; });

// Inputs in field order: base, dice count, faces, armor factor, armor, type.
INSTANTIATE_TEST_SUITE_P(
    Table, DamageStepsTest,
    testing::Values(
        // An exact tie in step 6 rounds away from zero.
        StepsCase{"TieRoundsAwayFromZero", {0, 1, 1, 0.06, 0, 0.0625},
                  {"1.000", "1.000", "0.000", "0.063", "0.063"}},
        // Every field cleared: step 7 is (-1 * 1) * 0, negative zero,
        // which shows without a sign.
        StepsCase{"AllFieldsCleared", {0, 0, 0, 0, 0, 0},
                  {"0.000", "-1.000", "0.000", "0.000", "0.000"}}),
    [](const auto &info) { return info.param.name; });

struct FailureCase {
    std::string name;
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
        // Reached only if no CalculationError was thrown, so a case that computes normally fails
        // instead of passing silently.
        FAIL() << "no failure";
    } catch (const CalculationError &e) {
        EXPECT_EQ(e.kind(), c.kind) << e.what();
    }
    DamageOutcome outcome;
    // fillOutcome reports the failure in the outcome instead of throwing, which lets the test see
    // the failing step and the results kept before it.
    fillOutcome(c.inputs, outcome);
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(*outcome.failure, c.kind);
    EXPECT_EQ(outcome.failedStep, c.step);
    // minRaw is expected empty only when the failure is at MinRaw or before it, and reduction only
    // at Reduction or before it. This relies on DamageStep's order following the calculation's
    // order.
    EXPECT_EQ(outcome.steps.minRaw.empty(), c.step <= DamageStep::MinRaw);
    EXPECT_EQ(outcome.steps.reduction.empty(), c.step <= DamageStep::Reduction);
}

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr CalculationError::Kind overflow = CalculationError::Kind::Overflow;

INSTANTIATE_TEST_SUITE_P(
    Failures, DamageFailureTest, testing::ValuesIn([] {
        std::vector<FailureCase> cases;
        for (const test_rows::Failure &f : test_rows::failures)
            cases.push_back({std::string(f.name), inputsOf(f.texts), f.kind, f.step});
        return cases;
    }()),
    [](const auto &info) { return info.param.name; });

// What no field's text can give.
INSTANTIATE_TEST_SUITE_P(
    Table, DamageFailureTest,
    testing::Values(FailureCase{"InfiniteInput", {0, 1, 1, 0.06, 1, inf}, overflow, DamageStep::MinFinal},
                    FailureCase{"NaNInput", {nan, 1, 1, 0.06, 1, 1}, overflow, DamageStep::MinRaw}),
    [](const auto &info) { return info.param.name; });

}  // namespace
