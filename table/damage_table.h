#pragma once

// A whole roster calculated at once: a table of rows as a spreadsheet writes
// it (comma- or tab-separated, quoted as RFC 4180 has it), each row's first
// six cells read as the window reads its six fields and an optional seventh
// as the target's health, written back with the results beside every cell it
// had. Rows stream through: memory does not grow with the table's length.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace table_words {
// The columns written after a row's own cells; the health's three only where
// the table has a seventh column.
inline constexpr std::string_view reductionPercentSuffix = "百分比";  // after the reduction's name
inline constexpr std::string_view fewestHits = "最少击杀次数";
inline constexpr std::string_view mostHits = "最多击杀次数";
inline constexpr std::string_view note = "说明";
inline constexpr std::string_view unterminatedQuote = "引号没有结束";
inline constexpr std::string_view notUtf8 = "不是 UTF-8 文本";
// The page's section, by the names its script reads them by. {shown} and
// {total} are numbers the script fills in.
inline constexpr std::pair<std::string_view, std::string_view> pageWords[] = {
    {"heading", "批量计算"},
    {"inputLabel", "表格内容："},
    {"fileLabel", "或选择文件（也可拖放到文本框）："},
    {"run", "计算表格"},
    {"copy", "复制表格"},
    {"download", "下载 CSV"},
    {"results", "批量计算的结果"},
    {"row", "行"},
    // After the number of a row that gave no result: its 说明 says why.
    {"noResult", "（无结果）"},
    {"done", "共 {total} 行，已全部计算。"},
    {"shown", "共 {total} 行，这里显示前 {shown} 行；复制或下载可得到全部结果。"},
};
}  // namespace table_words

namespace damage_table {

// Where a table's bytes come from: fills up to `size` bytes of `buffer` and
// returns how many, 0 at the end.
class Source {
public:
    virtual std::size_t read(char *buffer, std::size_t size) = 0;

protected:
    ~Source() = default;
};

// Where the calculated table goes.
class Sink {
public:
    virtual void write(std::string_view bytes) = 0;

protected:
    ~Sink() = default;
};

// A table that cannot be read: its what() says the line and the reason,
// "第 3 行：引号没有结束".
class TableError : public std::runtime_error {
public:
    TableError(std::uint64_t line, std::string_view reason);
    std::uint64_t line() const { return line_; }

private:
    std::uint64_t line_;
};

struct Summary {
    bool header = false;
    std::uint64_t rows = 0;        // rows calculated, failed ones included
    std::uint64_t failedRows = 0;  // a calculation that failed: a result all the same
    std::uint64_t shortRows = 0;   // fewer than six cells: not calculated
    bool health = false;           // the health's columns were written
};

struct Options {
    // The separator written; 0 keeps the input's own. The page's copy for a
    // spreadsheet asks for a tab.
    char separator = 0;
};

// Calculates every row of `in` into `out`. Throws TableError for input that
// cannot be read as a table, and std::bad_alloc when memory runs out; what
// reached `out` before either is not a whole table.
Summary calculateTable(Source &in, Sink &out, Options options = {});

// The same for a table held whole in memory.
Summary calculateTable(std::string_view in, std::string &out, Options options = {});

// What a table's columns are, in words, from the fields' own names: "每行依次为
// {the six fields' names}，可加第七列{the health's name}；其余列原样保留。"
std::string columnsInWords();

// The line that reports a row with too few cells: "只有 4 个数值，需要 6 个".
std::string shortRowNote(std::size_t cells);

}  // namespace damage_table
