/*
 * Tests damage_table::calculateTable from text in to text and a Summary out. Each table case
 * either expects an exact output and four Summary counts, or names the TableError message that
 * input with a fault must throw. Shared pieces (the added header names and the third row's
 * calculated cells) are spliced into expected texts by cat. Two plain tests then cover the
 * tab-separated copy option and a long input with a 200,000-byte cell and 5,001 rows.
 */
#include "table/damage_table.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

// The columns a row gains, without and with the health's three.
constexpr std::string_view added =
    "最低原始伤害,最高原始伤害,护甲减伤,最低伤害,最高伤害,总结伤害,护甲减伤百分比,说明";
// With a health column the header gains three more names before the note's name.
constexpr std::string_view addedWithHealth =
    "最低原始伤害,最高原始伤害,护甲减伤,最低伤害,最高伤害,总结伤害,护甲减伤百分比,最少击杀次数,最多击杀次数,有效生命值,说明";
// The rule book's third row calculated, without its note.
constexpr std::string_view third = "12.000,17.000,0.231,9.228,13.073,9.228　-　13.073,23.1%";

// A case with fault set takes the error path, and its output and summary are left unchecked.
struct TableCase {
    const char *name;
    std::string input;
    std::string output;
    // The cases' braces give header, rows, failed rows and short rows in that order, as ShortRow's
    // {false, 0, 0, 1} and FailedRowIsAResult's {false, 2, 1, 0} bear out.
    damage_table::Summary summary;
    // For input that is no table: what stops it, with its line.
    const char *fault = nullptr;

    // GoogleTest prints a parameter through PrintTo, so a failing case shows its name rather than
    // the struct's bytes.
    friend void PrintTo(const TableCase &c, std::ostream *os) { *os << c.name; }
};

// Joins the parts in order, so expected texts can reuse added, addedWithHealth and third.
std::string cat(std::initializer_list<std::string_view> parts)
{
    std::string s;
    for (std::string_view p : parts)
        s.append(p);
    return s;
}

class Tables : public testing::TestWithParam<TableCase> {};

// Every row calculated; input that is no table stops at its line.
TEST_P(Tables, CalculateEveryRow)
{
    const TableCase &c = GetParam();
    std::string out;
    // The return after the catch keeps the output checks off the error path; a call that does not
    // throw fails the case.
    if (c.fault) {
        try {
            damage_table::calculateTable(c.input, out);
            FAIL() << "no error";
        } catch (const damage_table::TableError &e) {
            EXPECT_STREQ(e.what(), c.fault);
        }
        return;
    }
    // Each Summary field is compared on its own, so a failure names the count that differs.
    const damage_table::Summary summary = damage_table::calculateTable(c.input, out);
    EXPECT_EQ(out, c.output);
    EXPECT_EQ(summary.header, c.summary.header);
    EXPECT_EQ(summary.rows, c.summary.rows);
    EXPECT_EQ(summary.failedRows, c.summary.failedRows);
    EXPECT_EQ(summary.shortRows, c.summary.shortRows);
}

const TableCase tableCases[] = {
    {"NoHeader", "10,2,6,0.06,5,1.00\n", cat({"10,2,6,0.06,5,1.00,", third, ",\n"}), {false, 1, 0, 0}},
    {"NoNewlineAtTheEnd", "10,2,6,0.06,5,1.00", cat({"10,2,6,0.06,5,1.00,", third, ",\n"}), {false, 1, 0, 0}},
    {"Header",
     "基础伤害,股子,面数,因子,护甲,类型\n10,2,6,0.06,5,1.00\n",
     cat({"基础伤害,股子,面数,因子,护甲,类型,", added, "\n10,2,6,0.06,5,1.00,", third, ",\n"}),
     {true, 1, 0, 0}},
    // A first cell that starts with a number is a row, not a header.
    {"FirstCellANumberWithText", "10 号,2,6,0.06,5,1.00\n",
     cat({"10 号,2,6,0.06,5,1.00,", third, ",基础伤害：“10 号” 按 10 计算\n"}), {false, 1, 0, 0}},
    {"HealthAndExtraColumns",
     "a,b,c,d,e,f,生命,名称,备注\n10,2,6,0.06,5,1.00,100,步兵,x\n",
     cat({"a,b,c,d,e,f,生命,名称,备注,", addedWithHealth, "\n10,2,6,0.06,5,1.00,100,步兵,x,", third,
          ",8,11,130.039,\n"}),
     {true, 1, 0, 0}},
    {"HealthEmptyZeroAndText",
     "10,2,6,0.06,5,1.00,\n10,2,6,0.06,5,1.00,0\n10,2,6,0.06,5,1.00,abc\n",
     cat({"10,2,6,0.06,5,1.00,,", third, ",,,,\n",
          "10,2,6,0.06,5,1.00,0,", third, ",,,,目标生命值不大于 0，不计算击杀次数\n",
          "10,2,6,0.06,5,1.00,abc,", third, ",,,,目标生命值：“abc” 按 0 计算；目标生命值不大于 0，不计算击杀次数\n"}),
     {false, 3, 0, 0}},
    {"HitsInWords", "1,1,1,0.06,0,0,5\n1,1,1,0.06,1,1,1e18\n",
     "1,1,1,0.06,0,0,5,2.000,2.000,0.000,0.000,0.000,0.000　-　0.000,0.0%,无法击杀,无法击杀,5.000,\n"
     "1,1,1,0.06,1,1,1e18,2.000,2.000,0.057,1.886,1.886,1.886　-　1.886,5.7%,超过一千万亿,超过一千万亿,"
     "1060445387062566300.000,\n",
     {false, 2, 0, 0}},
    {"Tabs", "10\t2\t6\t0.06\t5\t1.00\n", "10\t2\t6\t0.06\t5\t1.00\t12.000\t17.000\t0.231\t9.228\t13.073\t9.228　-　13.073\t23.1%\t\n",
     {false, 1, 0, 0}},
    // Commas are data in a tab-separated table.
    // Commas are data in a tab-separated table.
    {"TabsWithCommas", "1,5\t2\t6\t0.06\t5\t1.00\n",
     "1,5\t2\t6\t0.06\t5\t1.00\t3.000\t8.000\t0.231\t2.307\t6.152\t2.307　-　6.152\t23.1%\t基础伤害：“1,5” 按 1 计算\n",
     {false, 1, 0, 0}},
    {"QuotedSeparatorsAndLineBreaks",
     "a,b,c,d,e,f,生命,名称\n10,2,6,0.06,5,1.00,,\"法师, 高级\"\n\"10\",2,6,0.06,5,1.00,100,\"多\n行\"\n",
     cat({"a,b,c,d,e,f,生命,名称,", addedWithHealth, "\n10,2,6,0.06,5,1.00,,\"法师, 高级\",", third, ",,,,\n",
          "10,2,6,0.06,5,1.00,100,\"多\n行\",", third, ",8,11,130.039,\n"}),
     {true, 2, 0, 0}},
    {"QuotesKeptWhereNeeded", "\"10\",\"2\",6,0.06,5,1.00,,\"say \"\"hi\"\"\"\n",
     cat({"10,2,6,0.06,5,1.00,,\"say \"\"hi\"\"\",", third, ",,,,\n"}), {false, 1, 0, 0}},
    {"ByteOrderMarkKept", "\xEF\xBB\xBF" "10,2,6,0.06,5,1.00\n", cat({"\xEF\xBB\xBF" "10,2,6,0.06,5,1.00,", third, ",\n"}),
     {false, 1, 0, 0}},
    {"CrLf", "h,b,c,d,e,f\r\n10,2,6,0.06,5,1.00\r\n",
     cat({"h,b,c,d,e,f,", added, "\r\n10,2,6,0.06,5,1.00,", third, ",\r\n"}), {true, 1, 0, 0}},
    {"ShortRow", "10,2,6,0.06\n", "10,2,6,0.06,,,,,,,,只有 4 个数值，需要 6 个\n", {false, 0, 0, 1}},
    {"BlankRowKept", "10,2,6,0.06,5,1.00\n\n,,\n10,2,6,0.06,5,1.00\n",
     cat({"10,2,6,0.06,5,1.00,", third, ",\n\n,,\n10,2,6,0.06,5,1.00,", third, ",\n"}), {false, 2, 0, 0}},
    {"FailedRowIsAResult", "0,1,1,0.5,-2,1.00\n10,2,6,0.06,5,1.00\n",
     cat({"0,1,1,0.5,-2,1.00,1.000,1.000,,,,,,除数为零：护甲减伤这一步除数为零：除数 1 + 护甲减少伤害因子 × 护甲值 = 1 + "
          "0.5 × (-2) = 0。\n10,2,6,0.06,5,1.00,", third, ",\n"}),
     {false, 2, 1, 0}},
    {"ReadAsTheWindowReads", "12 点,1,1,0.06,1,1.00\n１００,１,１,０．０６,１,１．００\n,1,1,0.06,1,1.00\n",
     "12 点,1,1,0.06,1,1.00,13.000,13.000,0.057,12.259,12.259,12.259　-　12.259,5.7%,基础伤害：“12 点” 按 12 计算\n"
     "１００,１,１,０．０６,１,１．００,101.000,101.000,0.057,95.243,95.243,95.243　-　95.243,5.7%,\n"
     ",1,1,0.06,1,1.00,1.000,1.000,0.057,0.943,0.943,0.943　-　0.943,5.7%,基础伤害：“” 按 0 计算\n",
     {false, 3, 0, 0}},
    {"UnterminatedQuote", "10,2,6,0.06,5,1.00\n1,\"2\n3,4\n", "", {}, "第 2 行：引号没有结束"},
    {"NotUtf8", "10,2,6,0.06,5,1.00\n\xC4\xE3\xBA\xC3,1\n", "", {}, "第 2 行：不是 UTF-8 文本"},
    {"NotUtf8InsideAQuotedLineBreak", "\"a\nb\xFF\",1,1,1,1,1\n", "", {}, "第 2 行：不是 UTF-8 文本"},
    {"Surrogate", "\xED\xA0\x80,1,1,1,1,1\n", "", {}, "第 1 行：不是 UTF-8 文本"},
};

// The empty first argument gives no prefix; each case's name becomes the test's name, so names
// must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(, Tables, testing::ValuesIn(tableCases),
                         [](const testing::TestParamInfo<TableCase> &info) { return info.param.name; });


// The page's copy for a spreadsheet: tabs whatever the input's separator.
TEST(TableCopy, WritesTabsOnRequest)
{
    std::string out;
    // With a tab separator, the cell holding a comma loses its quotes, while the cell holding
    // quote marks keeps them doubled.
    damage_table::calculateTable("10,2,6,0.06,5,1.00,,\"步兵, 精英\",\"say \"\"hi\"\"\"\n", out, {.separator = '\t'});
    EXPECT_EQ(out, "10\t2\t6\t0.06\t5\t1.00\t\t步兵, 精英\t\"say \"\"hi\"\"\"\t12.000\t17.000\t0.231\t9.228\t13.073\t9.228　-　13.073\t"
                   "23.1%\t\t\t\t\n");
}

// Rows longer than the reader's buffer, and many of them, come through whole.
TEST(TableStream, LongCellsAndManyRows)
{
    // One 200,000-byte cell in the first row, then 5,000 short rows, so the summary expects 5,001
    // rows.
    const std::string name(200'000, 'x');
    std::string in = "10,2,6,0.06,5,1.00," + name + "\n";
    for (int n = 0; n < 5000; ++n)
        in += "10,2,6,0.06,5,1.00,100\n";
    std::string out;
    const damage_table::Summary summary = damage_table::calculateTable(in, out);
    EXPECT_EQ(summary.rows, 5001u);
    // Only the first and last rows are compared, rather than building the whole expected text.
    EXPECT_TRUE(out.starts_with(cat({"10,2,6,0.06,5,1.00,", name, ",", third})));
    EXPECT_TRUE(out.ends_with(cat({"10,2,6,0.06,5,1.00,100,", third, ",8,11,130.039,\n"})));
}

}  // namespace
