#include "form/chart_frame.h"

#include "calculation/explanation.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

struct TickCase {
    const char *name;
    double low, high;
    int most;
    std::vector<std::string> labels;
};

class AxisTicks : public testing::TestWithParam<TickCase> {};

// Ticks fall on round numbers, are labelled exactly, and never more than asked.
TEST_P(AxisTicks, RoundAndExact)
{
    const TickCase &c = GetParam();
    std::vector<std::string> labels;
    for (const auto &[value, label] : axisTicks(c.low, c.high, c.most)) {
        labels.push_back(label);
        EXPECT_GE(value, c.low - 1e-9 * (c.high - c.low));
        EXPECT_LE(value, c.high + 1e-9 * (c.high - c.low));
    }
    EXPECT_EQ(labels, c.labels);
}

const TickCase tickCases[] = {
    {"ArmorRange", -5, 100, 6, {"0", "20", "40", "60", "80", "100"}},
    {"DamageRange", 0, 24.293, 6, {"0", "5", "10", "15", "20"}},
    {"FewTicks", 0, 24.293, 3, {"0", "10", "20"}},
    {"Negative", -16.666666666666668, 3, 6, {"-15", "-10", "-5", "0"}},
    {"Tenths", 0, 0.943, 6, {"0", "0.2", "0.4", "0.6", "0.8"}},
    {"NoFloatingNoise", 0, 0.35, 6, {"0", "0.1", "0.2", "0.3"}},
    {"Huge", 0, 2.4293e300, 6, {"0", "5e+299", "1e+300", "1.5e+300", "2e+300"}},
    {"Tiny", -2e-7, 0, 6, {"-2e-7", "-1.5e-7", "-1e-7", "-5e-8", "0"}},
};

INSTANTIATE_TEST_SUITE_P(, AxisTicks, testing::ValuesIn(tickCases),
                         [](const testing::TestParamInfo<TickCase> &info) { return info.param.name; });

// Every front end asks with its own text; here each character is 7 pixels
// wide and a line 15 high, as a 12-pixel face roughly is.
ChartMetrics metrics(double width, double height, double unit = 1)
{
    return {width, height, 15 * unit, unit, [unit](std::string_view text) {
                double w = 0;
                for (unsigned char c : text)
                    w += c < 0x80 ? 7 * unit : (c >= 0xC0 ? 12 * unit : 0);
                return w;
            }};
}

struct FrameCase {
    const char *name;
    DamageInputs inputs;
    double width, height, unit;
};

class Frames : public testing::TestWithParam<FrameCase> {};

// Whatever the values and the size: the lines stay in the plot box, no two
// x labels meet, every text stays inside the chart, and the mark's label
// clears the y title.
TEST_P(Frames, EverythingInsideAndApart)
{
    const FrameCase &c = GetParam();
    const Explanation e = explainDamage(c.inputs);
    const ChartMetrics m = metrics(c.width, c.height, c.unit);
    const ChartFrame f = chartFrame(e.chart, c.inputs.armor, "护甲 5（当前）", m);
    ASSERT_LT(f.left, f.right);
    ASSERT_LT(f.top, f.bottom);
    for (const auto *line : {&f.highest, &f.lowest}) {
        for (const auto &run : *line) {
            for (const ChartPixel &p : run) {
                EXPECT_GE(p.x, f.left - 1e-6);
                EXPECT_LE(p.x, f.right + 1e-6);
                EXPECT_GE(p.y, f.top - 1e-6);
                EXPECT_LE(p.y, f.bottom + 1e-6);
            }
        }
    }
    for (std::size_t i = 0; i < f.xTicks.size(); ++i) {
        const double half = m.textWidth(f.xTicks[i].label) / 2;
        EXPECT_GE(f.xTicks[i].at - half, 0) << f.xTicks[i].label;
        EXPECT_LE(f.xTicks[i].at + half, c.width) << f.xTicks[i].label;
        if (i > 0) {
            const double before = m.textWidth(f.xTicks[i - 1].label) / 2;
            EXPECT_GT(f.xTicks[i].at - half, f.xTicks[i - 1].at + before) << f.xTicks[i].label;
        }
    }
    for (std::size_t i = 1; i < f.yTicks.size(); ++i)
        EXPECT_GE(f.yTicks[i - 1].at - f.yTicks[i].at, m.lineHeight) << f.yTicks[i].label;
    for (const ChartTick &t : f.yTicks)
        EXPECT_GE(f.left - 6 * c.unit - m.textWidth(t.label), -1e-6) << t.label;
    // Where damage changes sign across armor, a line marks 0 inside the plot.
    const ChartBox box = chartBox(e.chart);
    EXPECT_EQ(f.zero.has_value(), box.bottom < 0 && box.top > 0);
    if (f.zero) {
        EXPECT_GT(*f.zero, f.top);
        EXPECT_LT(*f.zero, f.bottom);
    }
    EXPECT_GE(f.markerLabelLeft, m.textWidth(f.yTitle));
    EXPECT_LE(f.markerLabelLeft + m.textWidth(f.markerLabel), c.width + 1e-6);
    EXPECT_LE(f.xTitleTop + m.lineHeight, c.height + 1e-6);
}

const FrameCase frameCases[] = {
    {"RuleBook", {10, 2, 6, 0.06, 5, 1.00}, 360, 200, 1},
    {"Doubled", {10, 2, 6, 0.06, 5, 1.00}, 720, 400, 2},
    {"Narrow", {10, 2, 6, 0.06, 5, 1.00}, 240, 160, 1},
    {"HighArmor", {10, 2, 6, 0.06, 100, 1.00}, 360, 200, 1},
    {"Huge", {1e300, 2, 6, 0.06, 5, 1.00}, 360, 200, 1},
    {"NegativeArmor", {10, 2, 6, 0.06, -20, 1.00}, 360, 200, 1},
    {"NegativeMultiplier", {10, 2, 6, 0.06, 5, -1}, 360, 200, 1},
};

INSTANTIATE_TEST_SUITE_P(, Frames, testing::ValuesIn(frameCases),
                         [](const testing::TestParamInfo<FrameCase> &info) { return info.param.name; });

// The labels every front end shows for the rule book's third row: their
// own tests read the same strings from what they draw.
TEST(ChartFrame, RuleBookLabels)
{
    const Explanation e = explainDamage({10, 2, 6, 0.06, 5, 1.00});
    const ChartFrame f = chartFrame(e.chart, 5, "护甲 5（当前）", metrics(560, 210));
    std::vector<std::string> xs, ys;
    for (const ChartTick &t : f.xTicks)
        xs.push_back(t.label);
    for (const ChartTick &t : f.yTicks)
        ys.push_back(t.label);
    EXPECT_EQ(xs, (std::vector<std::string>{"0", "20", "40", "60", "80", "100"}));
    EXPECT_EQ(ys, (std::vector<std::string>{"0", "5", "10", "15", "20"}));
    EXPECT_EQ(f.highest.size(), 1u);
    EXPECT_EQ(f.lowest.size(), 1u);
    EXPECT_FALSE(f.zero);
    // Armor −20 turns the damage negative (the reduction passes 100% the
    // other way): 0 lies inside.
    EXPECT_TRUE(chartFrame(explainDamage({10, 2, 6, 0.06, -20, 1.00}).chart, -20, "", metrics(560, 210)).zero);
}

// Armor −20 at factor 0.06 divides by zero near −16.67, where the damage
// runs off to ±infinity: the axis keeps to the table's values and 0, every
// drawn point stays inside the plot, the line goes on past the pole, and
// the view says what was not drawn.
TEST(ChartFrame, ClippedNearAZeroDivisor)
{
    const DamageInputs inputs{10, 2, 6, 0.06, -20, 1.00};
    const Explanation e = explainDamage(inputs);
    const ChartBox box = chartBox(e.chart);
    EXPECT_TRUE(box.clipped);
    EXPECT_LT(box.top, 100);
    EXPECT_GT(box.bottom, -100);
    const ChartFrame f = chartFrame(e.chart, -20, "护甲 -20（当前）", metrics(560, 210));
    ASSERT_TRUE(f.zero);
    for (const auto *line : {&f.highest, &f.lowest}) {
        EXPECT_GE(line->size(), 2u);
        for (const auto &run : *line) {
            for (std::size_t i = 0; i < run.size(); ++i) {
                EXPECT_GE(run[i].y, f.top - 1e-9);
                EXPECT_LE(run[i].y, f.bottom + 1e-9);
                // No stroke drawn across the pole, from one edge to the other.
                if (i > 0)
                    EXPECT_LT(std::abs(run[i].y - run[i - 1].y), (f.bottom - f.top) / 2);
            }
        }
    }
    EXPECT_LE(f.yTicks.size(), 6u);
}

}  // namespace
