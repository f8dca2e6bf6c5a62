/*
 * Tests the figures that explain a result. percentText and hitsToKill turn stored three-decimal
 * texts into a percentage and a count of hits. healthFigures combines computeDamageSteps' results
 * with a target's health. explainDamage adds a table of fixed armors plus the current armor, and a
 * chart over a range of armors. chartBox chooses the box the chart is drawn in. Throughout, each
 * figure is checked to come from the values as shown, not from unrounded ones.
 */
#include "calculation/explanation.h"

#include "calculation/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Kind = HitsToKill::Kind;

// The percentage comes from moving the reduction text's point two places: "0.057" gives 5.7% and
// "12.345" gives 1234.5%, with the sign and the one remaining decimal kept as written.
TEST(PercentText, MovesThePointOfTheReductionAsShown)
{
    const struct {
        const char *reduction;
        const char *percent;
    } cases[] = {
        {"0.057", "5.7%"},  // not 5.66%: the share the calculation used
        {"0.231", "23.1%"},
        {"0.000", "0.0%"},
        {"-0.136", "-13.6%"},
        {"-0.004", "-0.4%"},
        {"1.000", "100.0%"},
        {"12.345", "1234.5%"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(percentText(c.reduction), c.percent) << c.reduction;
}

struct HitsCase {
    const char *name;
    const char *damage;
    double health;
    HitsToKill expected;
};

void PrintTo(const HitsCase &c, std::ostream *os) { *os << c.name; }

class HitsToKillTest : public testing::TestWithParam<HitsCase> {};

TEST_P(HitsToKillTest, FewestWholeHitsComparedAsDecimals)
{
    EXPECT_EQ(hitsToKill(GetParam().damage, GetParam().health), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HitsToKillTest,
    testing::Values(
        HitsCase{"HighestOfTheRuleBookRow", "13.073", 100, {Kind::Count, 8}},
        HitsCase{"LowestOfTheRuleBookRow", "9.228", 100, {Kind::Count, 11}},
        // 0.3 / 0.1 in doubles is just below 3, 1.1 / 0.1 just above 11.
        HitsCase{"TenthsAsTyped", "0.100", 0.3, {Kind::Count, 3}},
        HitsCase{"QuotientJustAboveAWholeNumber", "0.100", 1.1, {Kind::Count, 11}},
        HitsCase{"ExactlyTheHealth", "12.500", 100, {Kind::Count, 8}},
        // The health as typed, not rounded to thousandths.
        HitsCase{"HealthWithFourDecimals", "10.000", 100.0001, {Kind::Count, 11}},
        HitsCase{"OneHitIsEnough", "5.000", 0.001, {Kind::Count, 1}},
        HitsCase{"DamageFarAboveHealth", "1000000000000000000000000.000", 5, {Kind::Count, 1}},
        HitsCase{"ZeroDamage", "0.000", 100, {Kind::Never, 0}},
        HitsCase{"NegativeDamage", "-1.136", 100, {Kind::Never, 0}},
        HitsCase{"AsManyAsAreCounted", "0.001", 1e12, {Kind::Count, mostHitsCounted}},
        HitsCase{"OneMoreThanCounted", "0.001", 1000000000000.0001, {Kind::TooMany, 0}},
        HitsCase{"FarTooMany", "0.001", 1e300, {Kind::TooMany, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

// Effective health divides the health by one minus the reduction as shown. For armor -2 that is
// 100 / 1.136 = 88.028.
TEST(HealthFigures, EffectiveHealthFromTheReductionAsShown)
{
    const struct {
        DamageInputs inputs;
        double health;
        const char *effective;
        bool overflows;
    } cases[] = {
        // 100 / (1 - 0.231); with the unrounded reduction it would be 130.000.
        {{10, 2, 6, 0.06, 5, 1.00}, 100, "130.039", false},
        {{0, 1, 1, 0.06, -2, 1.00}, 100, "88.028", false},
        {{0, 1, 1, 0.06, 0, 1.00}, 100, "100.000", false},
        // The armor takes it all: 1 - 1.000 is 0, and no number is given.
        {{0, 1, 1, 1, 100000, 1.00}, 100, "", false},
        {{0, 1, 1, 0.5, -3, 1.00}, 100, "", false},
        {{0, 1, 1, 1, 1000, 1.00}, 1.7e308, "", true},
    };
    // An empty text with no overflow means no number is given for that reduction. The 1.7e308 case
    // expects an empty text with the overflow flag set.
    for (const auto &c : cases) {
        const HealthFigures figures = healthFigures(computeDamageSteps(c.inputs), c.health);
        EXPECT_EQ(figures.effectiveHealth, c.effective) << c.inputs.armor;
        EXPECT_EQ(figures.effectiveHealthOverflows, c.overflows) << c.inputs.armor;
    }
}

TEST(HealthFigures, HitsAtBothEndsAtTheDamageShown)
{
    // 8 and 11 match what hitsToKill gives above for 13.073 and 9.228 against 100 health: 100 /
    // 13.073 is about 7.65, rounded up to 8, and 100 / 9.228 is about 10.84, rounded up to 11.
    const HealthFigures figures = healthFigures(computeDamageSteps({10, 2, 6, 0.06, 5, 1.00}), 100);
    EXPECT_EQ(figures.atHighest, (HitsToKill{Kind::Count, 8}));
    EXPECT_EQ(figures.atLowest, (HitsToKill{Kind::Count, 11}));
    // At the damage as shown, 95.243, 952.5 health takes 11 hits; the
    // unrounded 95.283 would say 10.
    EXPECT_EQ(healthFigures(computeDamageSteps({100, 1, 1, 0.06, 1, 1.00}), 952.5).atLowest, (HitsToKill{Kind::Count, 11}));
}

// The counts show seven fixed armors, the first -5 (see the division test below), the second 0 and
// the third 5. An armor equal to a fixed one is marked in place, and any other armor is inserted
// in sorted order. -0.0 compares equal to 0, so it marks row 1 and adds no row.
TEST(ExplainDamage, TableHoldsTheFixedArmorsAndTheCurrentInOrder)
{
    const struct {
        double armor;
        std::size_t rows;
        std::size_t currentAt;
    } cases[] = {
        {5, 7, 2},  // one of the table's own: marked, not repeated
        {7, 8, 3},
        {-20, 8, 0},
        {1000, 8, 7},
        {-0.0, 7, 1},
    };
    for (const auto &c : cases) {
        const Explanation explained = explainDamage({10, 2, 6, 0.06, c.armor, 1.00});
        ASSERT_EQ(explained.table.size(), c.rows) << c.armor;
        EXPECT_TRUE(std::is_sorted(explained.table.begin(), explained.table.end(),
                                   [](const ArmorRow &a, const ArmorRow &b) { return a.armor < b.armor; }));
        for (std::size_t i = 0; i < c.rows; ++i)
            EXPECT_EQ(explained.table[i].current, i == c.currentAt) << c.armor << " row " << i;
    }
}

TEST(ExplainDamage, EachRowIsTheCalculatorsOwnResult)
{
    const DamageInputs row{10, 2, 6, 0.06, 5, 1.00};
    // Each table row must match a fresh calculation with only the armor replaced, so the table
    // cannot drift from the calculator.
    for (const ArmorRow &r : explainDamage(row).table) {
        DamageInputs at = row;
        at.armor = r.armor;
        ASSERT_FALSE(r.outcome.failure) << r.armor;
        EXPECT_EQ(r.outcome.steps.minFinal + "\u3000-\u3000" + r.outcome.steps.maxFinal, computeDamageRange(at));
    }
    // Row 2 is armor 5, the current armor, whose reduction of 0.231 is the one the
    // effective-health test divides by.
    EXPECT_EQ(explainDamage(row).table[2].outcome.steps.reduction, "0.231");
}

TEST(ExplainDamage, ADivisionByZeroInsideTheArmorRangeIsAGap)
{
    // 1 + 0.2 × -5 is 0: the row fails, the chart has a gap there, and the
    // current armor's own result stands.
    const Explanation explained = explainDamage({10, 2, 6, 0.2, 5, 1.00});
    EXPECT_FALSE(explained.outcome.failure);
    ASSERT_EQ(explained.table.front().armor, -5);
    EXPECT_EQ(explained.table.front().outcome.failure, CalculationError::Kind::DivisionByZero);
    const auto gap = std::find_if(explained.chart.begin(), explained.chart.end(),
                                  [](const ChartPoint &p) { return p.armor == -5; });
    ASSERT_NE(gap, explained.chart.end());
    EXPECT_TRUE(gap->gap);
    // A count of 1 also checks that no other chart point is marked as a gap.
    EXPECT_EQ(std::count_if(explained.chart.begin(), explained.chart.end(), [](const ChartPoint &p) { return p.gap; }),
              1);
}

TEST(ExplainDamage, ChartRangeHoldsZeroTheCurrentArmorAndTheTable)
{
    // Whatever the current armor, up to 1.7e308, the chart stays sorted, keeps at most 300 points,
    // and always includes -5, 0, 100 and the current armor.
    for (double armor : {5.0, -300.0, 1e6, 1.7e308}) {
        const Explanation explained = explainDamage({10, 2, 6, 0.06, armor, 1.00});
        const auto &chart = explained.chart;
        ASSERT_FALSE(chart.empty());
        EXPECT_LE(chart.size(), 300u);
        EXPECT_TRUE(std::is_sorted(chart.begin(), chart.end(),
                                   [](const ChartPoint &a, const ChartPoint &b) { return a.armor < b.armor; }));
        for (double wanted : {-5.0, 0.0, 100.0, armor}) {
            EXPECT_TRUE(std::any_of(chart.begin(), chart.end(), [&](const ChartPoint &p) { return p.armor == wanted; }))
                << armor << " lacks " << wanted;
        }
    }
}

// Each point's values must equal the stored three-decimal texts read back, so the chart draws the
// rounded values. A base of 1e15 puts the thousandths beyond 2^53, where reading the text back
// matters.
TEST(ExplainDamage, ChartPointsAreTheValuesShown)
{
    // Small, negative and beyond 2^53 thousandths.
    for (const DamageInputs &inputs : {DamageInputs{10, 2, 6, 0.06, 5, 1.00}, DamageInputs{10, 2, 6, 0.06, 5, -3},
                                       DamageInputs{1e15, 2, 6, 0.06, 5, 1.00}, DamageInputs{0.0004, 0, 1, 0.06, 5, 1}}) {
        for (const ChartPoint &p : explainDamage(inputs).chart) {
            if (p.gap)
                continue;
            DamageInputs at = inputs;
            at.armor = p.armor;
            const DamageSteps steps = computeDamageSteps(at);
            EXPECT_EQ(p.lowest, readFormattedNumber(steps.minFinal)) << steps.minFinal;
            EXPECT_EQ(p.highest, readFormattedNumber(steps.maxFinal)) << steps.maxFinal;
        }
    }
}

// Points are armor, gap, lowest, highest, with an optional fifth value that is true for table
// rows. Boxes are left, right, bottom, top, clipped. Zero is always inside the vertical range:
// all-negative values get a top of 0. A single point at armor 3 is widened to 3..4 and 0..1. Gaps
// count for the horizontal range only. In the fifth case, the table rows' -60 and 17 set the
// vertical range, so the points at -17 and -16 fall outside it and clipped is true.
TEST(ChartBox, HoldsTheTablesValuesAndZeroAndIsNeverEmpty)
{
    const struct {
        std::vector<ChartPoint> points;
        ChartBox box;
    } cases[] = {
        // Without table rows among them, every point drawn.
        {{{-5, false, 2, 3}, {0, true, 0, 0}, {100, false, 1, 9}}, {-5, 100, 0, 9, false}},
        {{{-5, false, -4, -2}, {100, false, -1, -1}}, {-5, 100, -4, 0, false}},
        {{{3, false, 0, 0}}, {3, 4, 0, 1, false}},
        {{{-5, true, 0, 0}, {100, true, 0, 0}}, {-5, 100, 0, 1, false}},
        // Near an armor that divides by zero: the table's values set the
        // range, and what runs off it is clipped.
        {{{-20, false, -60, -40, true}, {-17, false, -900, -800}, {-16, false, 1000, 1100}, {0, false, 12, 17, true}},
         {-20, 0, -60, 17, true}},
        // A table row that failed leaves the others to set it.
        {{{-5, true, 0, 0, true}, {0, false, 2, 3}, {5, false, 1, 2, true}}, {-5, 5, 0, 2, true}},
    };
    for (const auto &c : cases) {
        const ChartBox box = chartBox(c.points);
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.right, c.box.right);
        EXPECT_EQ(box.bottom, c.box.bottom);
        EXPECT_EQ(box.top, c.box.top);
        EXPECT_EQ(box.clipped, c.box.clipped);
    }
}

}  // namespace
