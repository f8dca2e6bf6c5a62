/*
 * Checks the text of the calculator's explanation section, health lines, share fragments and
 * copied text against field texts typed as a player would type them. Each test builds a `Typed`
 * row, takes its `FieldTexts` view, and passes it to `explainClick`, `shareFragment`, `copyLine`
 * or a `ClickRecord`. `explainHealth` and `explanationView` then work on the resulting
 * `ClickExplanation`. The expected Chinese strings are compared byte for byte.
 */
#include "form/click_record.h"
#include "form/explanation_text.h"
#include "form/explanation_view.h"
#include "form/share_text.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

// Six field texts, in the order the explanation names them: base damage, die count, die faces,
// armor factor, armor, damage-type percent.
struct Typed {
    KeptTexts texts;

    FieldTexts view() const { return viewOf(texts); }
};

// Worked through: the lowest raw damage is 10 + 2 = 12 and the highest is 12 + (6 - 1) = 17. The
// reduction is 5 × 0.06 ÷ 1.3 ≈ 0.2308, shown as 0.231.
const Typed ruleBookRow{{u"10", u"2", u"6", u"0.06", u"5", u"1.00"}};

TEST(ExplainClick, RowsOfTheRuleBookWithTheirFormulas)
{
    const ClickExplanation click = explainClick(ruleBookRow.view());
    ASSERT_FALSE(click.failed);
    // These ends follow from the reduction taken as the shown 0.231: 12 × 0.769 = 9.228 and 17 ×
    // 0.769 = 13.073. The unrounded 0.2308 would give 9.231 instead.
    EXPECT_EQ(click.result, "9.228\u3000-\u300013.073");
    ASSERT_EQ(click.rows.size(), 5u);
    const char *expected[][3] = {
        {"最低原始伤害", "基础伤害 + 伤害股子数量 = 10 + 2", "12.000"},
        {"最高原始伤害", "最低原始伤害 + (伤害股子面数 - 1) = 12.000 + (6 - 1)", "17.000"},
        {"护甲减伤", "护甲值 × 护甲减少伤害因子 ÷ (1 + 护甲减少伤害因子 × 护甲值) = 5 × 0.06 ÷ (1 + 0.06 × 5)",
         "0.231（23.1%）"},
        {"最低伤害", "最低原始伤害 × (1 - 护甲减伤) × 伤害类型百分比 = 12.000 × (1 - 0.231) × 1", "9.228"},
        {"最高伤害", "最高原始伤害 × (1 - 护甲减伤) × 伤害类型百分比 = 17.000 × (1 - 0.231) × 1", "13.073"},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(click.rows[i].label, expected[i][0]);
        EXPECT_EQ(click.rows[i].formula, expected[i][1]);
        EXPECT_EQ(click.rows[i].value, expected[i][2]);
    }
    EXPECT_EQ(click.explains, "基础伤害 10，伤害股子数量 2，伤害股子面数 6，护甲减少伤害因子 0.06，护甲值 5，伤害类型百分比 1.00 → "
                              "9.228\u3000-\u300013.073");
    // Every field read whole, and the factor's 0.06 is below 1 rightly.
    EXPECT_TRUE(click.readings.empty());
    EXPECT_TRUE(click.rangeNote.empty());
}

TEST(ExplainClick, SaysHowEachFieldWasRead)
{
    // "12 点" and "1,5" keep only their leading numbers, and the empty faces field becomes 0.
    // Fields read exactly, such as "1", "0.06" and "0.5", get no reading line.
    const Typed typed{{u"12 点", u"1", u"", u"0.06", u"1,5", u"0.5"}};
    const ClickExplanation click = explainClick(typed.view());
    const std::vector<std::string> expected{
        "基础伤害：“12 点” 按 12 计算",
        "伤害股子面数：“” 按 0 计算，小于提示要求的 1",
        "护甲值：“1,5” 按 1 计算",
    };
    EXPECT_EQ(click.readings, expected);
    // Faces of 0 put the highest below the lowest.
    EXPECT_EQ(click.rangeNote, "最高伤害 5.658 低于最低伤害 6.129：伤害股子面数小于 1，最高原始伤害低于最低原始伤害。");
    // The lowest raw damage is 12 + 1 = 13, so faces of 0 make the highest 13 + (0 - 1) = 12.
    // After a reduction of 0.057 and the half damage, the ends are 5.658 against 6.129.
    EXPECT_EQ(click.rows[1].formula, "最低原始伤害 + (伤害股子面数 - 1) = 13.000 + (0 - 1)");
}

TEST(ExplainClick, AFailedClickSaysWhichStepAndWhatDrivesIt)
{
    // One case per way a click fails: a zero divisor at the reduction step, an overflow while
    // adding, and an overflow while reading a field. Each must leave the rows empty.
    const struct {
        Typed typed;
        const char *result;
        const char *failure;
    } cases[] = {
        {{{u"0", u"1", u"1", u"0.5", u"-2", u"1.00"}}, "除数为零",
         "护甲减伤这一步除数为零：除数 1 + 护甲减少伤害因子 × 护甲值 = 1 + 0.5 × (-2) = 0。"},
        {{{u"1e308", u"1e308", u"1", u"0.06", u"1", u"1"}}, "溢出",
         "最低原始伤害这一步溢出：基础伤害 + 伤害股子数量 = 1e+308 + 1e+308，超出了数值的范围。"},
        {{{u"1", u"1", u"1", u"0.06", u"1e400", u"1"}}, "溢出", "护甲值：“1e400” 超出了数值的范围。"},
    };
    for (const auto &c : cases) {
        const ClickExplanation click = explainClick(c.typed.view());
        EXPECT_TRUE(click.failed);
        EXPECT_EQ(click.result, c.result);
        EXPECT_EQ(click.failure, c.failure);
        EXPECT_TRUE(click.rows.empty());
    }
}

// The chart shows where something of it can be drawn, and says what of it
// runs off near a zero divisor.
TEST(ExplanationView, ChartShownAndClippedWhereItShouldBe)
{
    // With factor 0.06, the divisor 1 + 0.06 × armor reaches zero near armor -16.7. Armor -20
    // therefore charts across that point and must say so. When every armor overflows, no chart is
    // shown at all.
    const std::string clipped(explanation_words::chartClipped);
    const struct {
        Typed typed;
        bool chart;
        bool saysClipped;
    } cases[] = {
        {{{u"10", u"2", u"6", u"0.06", u"5", u"1.00"}}, true, false},
        {{{u"10", u"2", u"6", u"0.06", u"-20", u"1.00"}}, true, true},
        // Every armor overflows: no empty chart.
        {{{u"1e308", u"1e308", u"1", u"0.06", u"1", u"1"}}, false, false},
    };
    for (const auto &c : cases) {
        const ClickExplanation click = explainClick(c.typed.view());
        const ExplanationView view = explanationView(&click, u"");
        EXPECT_EQ(view.chart, c.chart) << click.explains;
        EXPECT_EQ(view.chartNote.find(clipped) != std::string::npos, c.saysClipped) << click.explains;
    }
}

TEST(ExplainClick, TableMarksTheCurrentArmorAndSaysFailures)
{
    // With factor 0.2, row 0 (armor -5) divides by 1 + 0.2 × (-5) = 0 and fails. Row 2 is the
    // typed armor 5, whose reduction is 1 ÷ 2 = 0.5, giving 12 × 0.5 to 17 × 0.5.
    const ClickExplanation click = explainClick(Typed{{u"10", u"2", u"6", u"0.2", u"5", u"1.00"}}.view());
    ASSERT_EQ(click.table.size(), 7u);
    EXPECT_EQ(click.table[0].armor, "-5");
    EXPECT_TRUE(click.table[0].failed);
    EXPECT_EQ(click.table[0].damage, "除数为零");
    EXPECT_EQ(click.table[2].armor, "5（当前）");
    EXPECT_TRUE(click.table[2].current);
    EXPECT_EQ(click.table[2].reduction, "0.500（50.0%）");
    EXPECT_EQ(click.table[2].damage, "6.000\u3000-\u30008.500");
}

TEST(ExplainHealth, HitsLineAndEffectiveHealth)
{
    // For health 100: hits are 100 ÷ 13.073 → 8 to 100 ÷ 9.228 → 11, and effective health is 100 ÷
    // 0.769 = 130.039. Past 10^15 hits the count becomes words. A reduction that shows as 1.000
    // leaves no effective health.
    const struct {
        Typed typed;
        std::u16string health;
        const char *hits;
        const char *effective;
    } cases[] = {
        {ruleBookRow, u"100", "击杀需要 8 到 11 次攻击", "130.039"},
        {ruleBookRow, u"5", "击杀需要 1 次攻击", "6.502"},
        {ruleBookRow, u"10000", "击杀需要 765 到 1,084 次攻击", "13003.901"},
        {ruleBookRow, u"", "", ""},
        {{{u"0", u"0", u"1", u"0.06", u"0", u"1"}}, u"10", "伤害不大于 0，无法击杀", "10.000"},
        // Faces below 1: the highest end is 0 and never kills.
        {{{u"0", u"1", u"0", u"0.06", u"0", u"1"}}, u"10", "最低伤害击杀需要 10 次攻击，最高伤害无法击杀", "10.000"},
        {{{u"0", u"0.001", u"1", u"0.06", u"0", u"1"}}, u"1e13", "击杀需要超过一千万亿次攻击", "10000000000000.000"},
        {{{u"0", u"0.001", u"1.002", u"0.06", u"0", u"1"}}, u"2e12", "击杀需要 666,666,666,666,667 到超过一千万亿次攻击",
         "2000000000000.000"},
        {{{u"0", u"1", u"1", u"1", u"100000", u"1"}}, u"100", "伤害不大于 0，无法击杀", "无：护甲减伤达到 100% 或以上，伤害无法穿透"},
    };
    for (const auto &c : cases) {
        const HealthText text = explainHealth(explainClick(c.typed.view()), c.health);
        EXPECT_EQ(text.hits, c.hits) << c.hits;
        EXPECT_EQ(text.effective.value, c.effective) << c.hits;
    }
    // Health typed with a unit is read by its leading number and noted, just as the damage fields
    // are.
    const HealthText typed = explainHealth(explainClick(ruleBookRow.view()), u"100 点");
    EXPECT_EQ(typed.note, "目标生命值：“100 点” 按 100 计算");
    EXPECT_EQ(typed.effective.formula, "目标生命值 ÷ (1 - 护甲减伤) = 100 ÷ (1 - 0.231)");
}

struct ReadingCase {
    const char *name;
    Typed typed;
    std::vector<std::string> readings;
};

class Readings : public testing::TestWithParam<ReadingCase> {};

// A field is named only where its reading helps the player: not where it
// was read exactly, however it was written.
TEST_P(Readings, OnlyWhereTheyHelp)
{
    // Only the `readings` list is compared, so each case can hold any damage result.
    EXPECT_EQ(explainClick(GetParam().typed.view()).readings, GetParam().readings);
}

// A percent field written with "%" is read as the bare number, and the note gives the fraction to
// type instead. Long but exact texts and a fractional percent below 1 are not noted.
const ReadingCase readingCases[] = {
    {"ExactButLong", {{u"10", u"2", u"6", u"0.06", u"-16.666666666666667", u"1.00"}}, {}},
    {"DefaultFactorAndHalfDamage", {{u"10", u"2", u"6", u"0.06", u"5", u"0.5"}}, {}},
    {"FewerThanOneDie", {{u"10", u"0.5", u"6", u"0.06", u"5", u"1"}},
     {"伤害股子数量：“0.5” 按 0.5 计算，小于提示要求的 1"}},
    {"Percent", {{u"10", u"2", u"6", u"0.06", u"5", u"50%"}},
     {"伤害类型百分比：“50%” 按 50 计算；百分之五十请输入 0.5"}},
    {"FullWidthPercent", {{u"10", u"2", u"6", u"0.06", u"5", u"１０５％"}},
     {"伤害类型百分比：“１０５％” 按 105 计算；百分之一百零五请输入 1.05"}},
    {"PercentWithAFraction", {{u"10", u"2", u"6", u"0.06", u"5", u"12.5%"}},
     {"伤害类型百分比：“12.5%” 按 12.5 计算；百分之12.5请输入 0.125"}},
};

INSTANTIATE_TEST_SUITE_P(, Readings, testing::ValuesIn(readingCases),
                         [](const testing::TestParamInfo<ReadingCase> &info) { return info.param.name; });

// A health that gives no hits says why on the hits line, where it is heard.
TEST(ExplainHealth, SaysWhyThereAreNoHits)
{
    const ClickExplanation click = explainClick(ruleBookRow.view());
    // Zero, negative and unreadable health all give the same hits line. A failed click takes
    // precedence over health, unless the health field is empty, which gives no line at all.
    EXPECT_EQ(explainHealth(click, u"0").hits, "目标生命值不大于 0，不计算击杀次数");
    EXPECT_EQ(explainHealth(click, u"-5").hits, "目标生命值不大于 0，不计算击杀次数");
    const HealthText text = explainHealth(click, u"abc");
    EXPECT_EQ(text.hits, "目标生命值不大于 0，不计算击杀次数");
    EXPECT_EQ(text.note, "目标生命值：“abc” 按 0 计算");
    const Typed failing{{u"0", u"1", u"1", u"0.5", u"-2", u"1.00"}};
    EXPECT_EQ(explainHealth(explainClick(failing.view()), u"100").hits, "这次计算失败，无法计算击杀次数");
    EXPECT_EQ(explainHealth(explainClick(failing.view()), u"").hits, "");
}

TEST(ShareFragment, EncodesAsTheAddressBarReadsIt)
{
    // Fields are joined by commas and percent-encoded as UTF-8 bytes, so a comma, "#" or space
    // inside a field cannot split it. A non-empty health becomes a seventh value.
    EXPECT_EQ(shareFragment(ruleBookRow.view(), u""), "#10,2,6,0.06,5,1.00");
    EXPECT_EQ(shareFragment(ruleBookRow.view(), u"100"), "#10,2,6,0.06,5,1.00,100");
    const Typed typed{{u"12 点", u"1,5", u"", u"a#b", u"-2", u"１"}};
    EXPECT_EQ(shareFragment(typed.view(), u""), "#12%20%E7%82%B9,1%2C5,,a%23b,-2,%EF%BC%91");
}

struct CopyCase {
    const char *name;
    std::array<std::u16string, 6> texts;
    std::u16string shownHealth;
    std::string address;
    std::string copied;

    friend void PrintTo(const CopyCase &c, std::ostream *os) { *os << c.name; }
};

class ClickCopies : public testing::TestWithParam<CopyCase> {};

// One rule for every front end: the line; the health and its hits where
// one shows; the address where the build knows it.
TEST_P(ClickCopies, TheLineTheHealthShownThenTheAddress)
{
    const CopyCase &c = GetParam();
    const Typed typed{c.texts};
    EXPECT_EQ(ClickRecord(typed.view()).copy(c.shownHealth, c.address), c.copied);
}

const std::string thirdRow =
    "基础伤害 10，伤害股子数量 2，伤害股子面数 6，护甲减少伤害因子 0.06，护甲值 5，伤害类型百分比 1.00 → 9.228\u3000-\u300013.073";
// A failed click adds no health line even when health 100 is shown. A meaningless health adds no
// line either but is still carried in the address fragment.
const CopyCase copyCases[] = {
    {"LineAlone", {u"10", u"2", u"6", u"0.06", u"5", u"1.00"}, u"", "", thirdRow},
    {"WithAHealthShown", {u"10", u"2", u"6", u"0.06", u"5", u"1.00"}, u"100", "",
     thirdRow + "\n目标生命值 100：击杀需要 8 到 11 次攻击"},
    {"WithTheAddress", {u"10", u"2", u"6", u"0.06", u"5", u"1.00"}, u"100", "https://example.org/calc/",
     thirdRow + "\n目标生命值 100：击杀需要 8 到 11 次攻击\nhttps://example.org/calc/#10,2,6,0.06,5,1.00,100"},
    // A health that means nothing adds no line; it still travels in the address.
    {"HealthOfText", {u"10", u"2", u"6", u"0.06", u"5", u"1.00"}, u"abc", "https://example.org/calc/",
     thirdRow + "\nhttps://example.org/calc/#10,2,6,0.06,5,1.00,abc"},
    {"FailedClick", {u"0", u"1", u"1", u"0.5", u"-2", u"1.00"}, u"100", "",
     "基础伤害 0，伤害股子数量 1，伤害股子面数 1，护甲减少伤害因子 0.5，护甲值 -2，伤害类型百分比 1.00 → 除数为零"},
};

INSTANTIATE_TEST_SUITE_P(, ClickCopies, testing::ValuesIn(copyCases),
                         [](const testing::TestParamInfo<CopyCase> &info) { return info.param.name; });

// The explanation is made when first asked for, once.
TEST(ClickRecord, ExplainsOnDemand)
{
    const ClickRecord click(ruleBookRow.view());
    EXPECT_TRUE(click.succeeded());
    EXPECT_EQ(click.line(), "9.228\u3000-\u300013.073");
    // Equal addresses show that `explanation()` returns one stored object rather than a fresh one
    // per call.
    EXPECT_EQ(&click.explanation(), &click.explanation());
    EXPECT_EQ(click.explanation().result, click.line());
}

TEST(CopyLine, EveryTextAsTypedThenTheResult)
{
    // A 100-character field tells the copied line, which keeps every character, apart from the
    // explanation, which cuts the text to 40 characters and an ellipsis.
    const std::u16string longText(100, u'9');
    const Typed typed{{longText, u"1", u"1", u"0.06", u"1", u"1.00"}};
    const std::string line = copyLine(typed.view(), "x");
    EXPECT_EQ(line, "基础伤害 " + std::string(100, '9') + "，伤害股子数量 1，伤害股子面数 1，护甲减少伤害因子 0.06，护甲值 1，伤害类型百分比 1.00 → x");
    // What the section shows of it is cut.
    EXPECT_NE(explainClick(typed.view()).explains.find(std::string(40, '9') + "…，"), std::string::npos);
}

}  // namespace
