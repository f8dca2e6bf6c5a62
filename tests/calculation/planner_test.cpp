/*
 * Checks the planner's figures. readAttackers reads an attacker count, and rateFigures derives
 * per-second damage, rounds and seconds to kill from the fixed-three damage strings.
 * nextBreakpoint finds the smallest raise of one input that changes a hit count, and fixed3Change
 * and countChange write signed differences. Overloads of shown reduce each optional figure to a
 * short word or number, so a case compares a single line of text.
 */
#include "calculation/planner.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using Kind = HitsToKill::Kind;

// Whole numbers from 1 to 1,000,000, full-width ones included, are read as typed, and empty text
// counts as 1 typed. Anything else gives 1 with readAsTyped false; for example, "1000001" and "3
// 名" both give 1, not as typed.
TEST(ReadAttackers, WholeNumbersFromOneToAMillionAsTypedElseOne)
{
    const struct {
        std::u16string text;
        std::uint32_t count;
        bool asTyped;
    } cases[] = {
        {u"", 1, true},          {u"3", 3, true},         {u"1", 1, true},         {u"１２", 12, true},
        {u"1000000", 1000000, true}, {u"1000001", 1, false}, {u"0", 1, false},      {u"-2", 1, false},
        {u"2.5", 1, false},      {u"abc", 1, false},      {u"3 名", 1, false},      {u"1e400", 1, false},
    };
    for (const auto &c : cases) {
        const Attackers a = readAttackers(c.text);
        EXPECT_EQ(a.count, c.count) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(a.readAsTyped, c.asTyped) << std::string(c.text.begin(), c.text.end());
    }
}

std::string shown(const std::optional<Fixed3Figure> &f)
{
    // An absent figure reads "none"; one flagged as overflowing reads "overflow", whatever its
    // value text holds.
    return !f ? "none" : f->overflows ? "overflow" : f->value;
}

std::string shown(const std::optional<HitsToKill> &h)
{
    if (!h)
        return "none";
    // Every kind other than Count and Never is shown as "too many".
    return h->kind == Kind::Count ? std::to_string(h->count) : h->kind == Kind::Never ? "never" : "too many";
}

// Each figure at the lowest and at the highest damage, as the player reads
// them: per second, rounds (at the highest damage first) and seconds.
struct RateCase {
    const char *name;
    DamageSteps steps;
    double health, interval;
    std::uint32_t attackers;
    std::string perSecond, rounds, seconds;
};

void PrintTo(const RateCase &c, std::ostream *os) { *os << c.name; }

class Rates : public testing::TestWithParam<RateCase> {};

TEST_P(Rates, FromTheDamageShown)
{
    const RateCase &c = GetParam();
    const RateFigures r = rateFigures(c.steps, c.health, c.interval, c.attackers);
    EXPECT_EQ(shown(r.perSecondLowest) + " " + shown(r.perSecondHighest), c.perSecond);
    EXPECT_EQ(shown(r.volleysAtHighest) + " " + shown(r.volleysAtLowest), c.rounds);
    EXPECT_EQ(shown(r.secondsAtHighest) + " " + shown(r.secondsAtLowest), c.seconds);
}

// Fields 3 and 4, "9.228" and "13.073", act as the lowest and highest damage in the cases below.
// With three attackers every 1.5 seconds, 9.228 × 3 / 1.5 = 18.456 per second.
const DamageSteps ruleBook{"12.000", "17.000", "0.231", "9.228", "13.073"};
constexpr double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    , Rates,
    testing::Values(
        RateCase{"ThreeAttackers", ruleBook, 100, 1.5, 3, "18.456 26.146", "3 4", "3.000 4.500"},
        RateCase{"OneAttacker", ruleBook, 100, 2, 1, "4.614 6.537", "8 11", "14.000 20.000"},
        // 11 × 9.228 is exactly 101.508: the 11th hit kills.
        RateCase{"HealthExactlyElevenHits", ruleBook, 101.508, 1, 1, "9.228 13.073", "8 11", "7.000 10.000"},
        // Nine hits for three attackers: exactly three rounds.
        RateCase{"RoundsDivideExactly", {"1.000", "1.000", "0.000", "1.000", "1.000"}, 9, 1, 3, "3.000 3.000", "3 3",
                 "2.000 2.000"},
        RateCase{"OneRoundLandsAtOnce", ruleBook, 5, 1.5, 1, "6.152 8.715", "1 1", "0.000 0.000"},
        RateCase{"NoInterval", ruleBook, 100, 0, 3, "none none", "3 4", "none none"},
        RateCase{"NegativeInterval", ruleBook, 100, -1, 3, "none none", "3 4", "none none"},
        RateCase{"NoHealth", ruleBook, 0, 1.5, 3, "18.456 26.146", "none none", "none none"},
        RateCase{"NoDamageNeverKills", {"0.000", "0.000", "0.000", "0.000", "0.000"}, 100, 1, 2, "0.000 0.000",
                 "never never", "none none"},
        RateCase{"PerSecondOverflows", ruleBook, 100, 1e-303, 1000000, "overflow overflow", "1 1", "0.000 0.000"},
        RateCase{"InfiniteHealthTooMany", ruleBook, inf, 1, 1, "9.228 13.073", "too many too many", "none none"}),
    [](const auto &info) { return std::string(info.param.name); });

std::string shown(const std::optional<Breakpoint> &b)
{
    if (!b)
        return "none";
    // A breakpoint with k of 0 means no raise within reach changes a count.
    if (b->k == 0)
        return "none within reach";
    if (b->failure)
        return "+" + std::to_string(b->k) + " fails";
    // Otherwise the text shows the raise, then the hit counts at the highest and the lowest damage
    // after it.
    return "+" + std::to_string(b->k) + " " + shown(std::optional(b->atHighest)) + " to " + shown(std::optional(b->atLowest));
}

TEST(NextBreakpoint, TheFirstCandidateThatChangesEitherEnd)
{
    const struct {
        const char *name;
        DamageInputs inputs;
        double health;
        BreakpointField field;
        std::string expected;
    } cases[] = {
        // +1 gives 9.997 (still 11 hits at the lowest: 99.97 < 100), +2 10.766.
        {"Damage", {10, 2, 6, 0.06, 5, 1.00}, 100, BreakpointField::BaseDamage, "+2 7 to 10"},
        {"Armor", {10, 2, 6, 0.06, 5, 1.00}, 100, BreakpointField::Armor, "+1 9 to 12"},
        // Only the lowest damage's count moves: 6 to 11 hits become 6 to 10.
        {"OneEndOnly", {4, 2, 6, 0.06, 5, 1.00}, 50, BreakpointField::BaseDamage, "+1 6 to 10"},
        // The divisor 1 + 0.5 × armor reaches 0 at the next armor.
        {"NextCandidateFails", {10, 2, 6, 0.5, -3, -1}, 100, BreakpointField::Armor, "+1 fails"},
        // 1e300 + k is 1e300: the damage never moves within reach.
        {"NoneWithinReach", {1e300, 2, 6, 0.06, 5, 1.00}, 1e305, BreakpointField::BaseDamage, "none within reach"},
        {"NoHealth", {10, 2, 6, 0.06, 5, 1.00}, 0, BreakpointField::BaseDamage, "none"},
        // Damage below 0 never kills: no count to move.
        {"NeverKills", {10, 2, 6, 0.06, 5, -1}, 100, BreakpointField::BaseDamage, "none"},
        {"FailedClick", {0, 1, 1, 0.5, -2, 1.00}, 100, BreakpointField::Armor, "none"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shown(nextBreakpoint(c.inputs, c.health, c.field)), c.expected) << c.name;
}

TEST(Changes, ExactInThousandthsWithTheirSign)
{
    const struct {
        const char *later, *earlier, *change;
    } cases[] = {
        {"10.766", "9.228", "+1.538"},     {"9.228", "10.766", "-1.538"},   {"1.000", "1.000", "0.000"},
        {"-0.500", "0.000", "-0.500"},     {"0.000", "0.500", "-0.500"},    {"-1.000", "-3.500", "+2.500"},
        {"-3.500", "1.000", "-4.500"},     {"0.001", "0.000", "+0.001"},    {"-0.000", "0.000", "0.000"},
        {"1000000000000000000000.000", "0.001", "+999999999999999999999.999"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fixed3Change(c.later, c.earlier), c.change) << c.later << " - " << c.earlier;
    // Base damage 12 against 10, the rest of the rule book's row alike.
    const DamageSteps before = computeDamageSteps({10, 2, 6, 0.06, 5, 1.00});
    const DamageSteps after = computeDamageSteps({12, 2, 6, 0.06, 5, 1.00});
    // Raising the base damage by 2 moves both ends by the same 1.538, which matches the breakpoint
    // example above.
    EXPECT_EQ(fixed3Change(after.minFinal, before.minFinal) + " " + fixed3Change(after.maxFinal, before.maxFinal),
              "+1.538 +1.538");
    // Counts use the same sign rule: "+" for a rise, "-" for a fall, and a bare "0".
    EXPECT_EQ(countChange(5, 3), "+2");
    EXPECT_EQ(countChange(3, 4), "-1");
    EXPECT_EQ(countChange(7, 7), "0");
}

}  // namespace
