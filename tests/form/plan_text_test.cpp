/*
 * Checks each line of `planText` for one click: damage per second, time to kill, attacker rounds,
 * breakpoints and how the plan fields were read. Every case builds a `ClickRecord` from six field
 * texts and adds the health, interval and attacker texts. A table of cases compares all five lines
 * and the readings, so an empty string marks a line that must not appear.
 */
#include "form/plan_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The plans for one click, each line as the player reads it.
struct PlanCase {
    const char *name;
    KeptTexts fields;
    std::u16string health, interval, attackers;
    PlanText expected;
};

void PrintTo(const PlanCase &c, std::ostream *os) { *os << c.name; }

class Plans : public testing::TestWithParam<PlanCase> {};

TEST_P(Plans, EachLineAsThePlayerReadsIt)
{
    const PlanCase &c = GetParam();
    const PlanText text = planText(ClickRecord(viewOf(c.fields)), c.health, c.interval, c.attackers);
    EXPECT_EQ(text.perSecond, c.expected.perSecond);
    EXPECT_EQ(text.timeToKill, c.expected.timeToKill);
    EXPECT_EQ(text.rounds, c.expected.rounds);
    EXPECT_EQ(text.damageBreakpoint, c.expected.damageBreakpoint);
    EXPECT_EQ(text.armorBreakpoint, c.expected.armorBreakpoint);
    EXPECT_EQ(text.readings, c.expected.readings);
}

// The same row used by the explanation tests: damage 9.228 to 13.073 per hit.
const KeptTexts ruleBook{u"10", u"2", u"6", u"0.06", u"5", u"1.00"};

// Three attackers at 1.5 s deal 3 × 9.228 ÷ 1.5 = 18.456 per second. Hits of 8 to 11 need 3 to 4
// rounds, and (3 - 1) × 1.5 = 3.0 s, so the first round counts as time zero. In BreakpointFails,
// armor -2 makes the divisor 1 + 0.5 × (-2) = 0.
INSTANTIATE_TEST_SUITE_P(
    , Plans,
    testing::Values(
        PlanCase{"ThreeAttackers", ruleBook, u"100", u"1.5", u"3",
                 {"每秒伤害：18.456 到 26.146", "击杀用时：3.000 到 4.500 秒", "3 名攻击者：需要 3 到 4 轮攻击",
                  "伤害临界点：基础伤害 +2 时击杀需要 7 到 10 次攻击", "护甲临界点：护甲值 +1 时击杀需要 9 到 12 次攻击", {}}},
        // One attacker needs no rounds line; the times agree at both ends.
        PlanCase{"OneAttackerOneTime", {u"100", u"1", u"1", u"0.06", u"1", u"1.00"}, u"95.243", u"2", u"",
                 {"每秒伤害：47.622", "击杀用时：0.000 秒", "", "伤害临界点：基础伤害加 1000 以内击杀次数不变",
                  "护甲临界点：护甲值 +1 时击杀需要 2 次攻击", {}}},
        PlanCase{"NoIntervalNoHealth", ruleBook, u"", u"", u"2", {"", "", "", "", "", {}}},
        PlanCase{"AttackersNotWhole", ruleBook, u"", u"1.5", u"2.5",
                 {"每秒伤害：6.152 到 8.715", "", "", "", "", {"攻击者数量：“2.5” 按 1 计算"}}},
        PlanCase{"IntervalNotReadWhole", ruleBook, u"", u"1.5 秒", u"",
                 {"每秒伤害：6.152 到 8.715", "", "", "", "", {"攻击间隔：“1.5 秒” 按 1.5 计算"}}},
        // The armor's next value divides by zero.
        PlanCase{"BreakpointFails", {u"10", u"2", u"6", u"0.5", u"-3", u"-1"}, u"100", u"", u"",
                 {"", "", "", "伤害临界点：基础伤害 +1 时击杀需要 3 到 4 次攻击", "护甲临界点：护甲值 +1 时计算失败：除数为零", {}}},
        PlanCase{"FailedClick", {u"0", u"1", u"1", u"0.5", u"-2", u"1.00"}, u"100", u"1", u"2", {"", "", "", "", "", {}}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
