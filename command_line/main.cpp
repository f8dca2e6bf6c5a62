// orvelkin-damage-table: a roster of units calculated row by row, as the
// calculator's window would calculate each one.

#include "command_line/files.h"
#include "form/texts.h"
#include "table/damage_table.h"

#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Every message on standard error begins with this name, and the version line repeats it.
constexpr std::string_view program = "orvelkin-damage-table";

// The help, in Chinese and English. The Chinese names of the columns and of
// the failures are the window's own.
std::string help()
{
    std::string text = "用法：orvelkin-damage-table [-o 输出文件] [表格文件…]\n"
                       "Usage: orvelkin-damage-table [-o OUTPUT] [TABLE…]\n"
                       "\n"
                       "逐行计算表格（CSV 或从表格软件复制的制表符分隔文本，UTF-8）中的伤害范围，与计算器窗口的算法和舍入完全相同。\n";
    // The column description comes from the table code itself, so the Chinese help names the
    // columns that calculateTable actually reads.
    text.append(damage_table::columnsInWords()).append("\n");
    text.append("每格按计算器读取输入框的方式读取（“12 点”读作 12，空格读作 0）。"
                "第一格不以数字开头的首行视为标题行。结果列附在每行之后。未指定文件时读取标准输入。\n"
                "\n"
                "Calculates the damage range of each row of a table (CSV, or tab-separated text as a spreadsheet\n"
                "copies it; UTF-8) exactly as the calculator window does, rounding included. Columns: base damage,\n"
                "dice count, dice faces, armor factor, armor, damage-type multiplier, and optionally the target's\n"
                "health; further columns are kept as they are. Each cell is read as the window reads a field\n"
                "(\"12 点\" reads 12, an empty cell 0). A first line whose first cell does not start with a number\n"
                "is a header. The results are added after each row's cells. Without a file, standard input is read.\n"
                "\n"
                "  -o, --output 文件 FILE   写入文件（完整写入后才替换原文件） write to FILE, replaced only when whole\n"
                "  -h, --help               显示本帮助 show this help\n"
                "      --version            显示版本 show the version\n"
                "\n"
                "退出状态 Exit status: 0 每行都已计算（");
    // The exit-status line names both calculation failures through failureMessage, the same texts
    // that the table writes in place of a result.
    text.append(failureMessage(CalculationError::Kind::DivisionByZero)).append("、");
    text.append(failureMessage(CalculationError::Kind::Overflow));
    text.append("也是结果） every row calculated (a failed\n"
                "calculation is a result); 1 有的行不足六个数值 a row had fewer than six cells; 2 无法读取输入或用法错误\n"
                "unreadable input or a usage error.\n");
    return text;
}

// Filled by parse. A non-empty error makes run report it and return 2 before it looks at help or
// version.
struct Arguments {
    std::vector<std::filesystem::path> inputs;
    std::filesystem::path output;
    bool help = false;
    bool version = false;
    std::string error;
};

// Templated on the character type, so the same parser serves wmain's wchar_t arguments and main's
// char arguments.
template <typename Char>
Arguments parse(int argc, Char **argv)
{
    Arguments a;
    // Compares an argument with an ASCII option one character at a time. It is true only when both
    // end together, so "-ox" does not match "-o" and "--helpme" does not match "--help".
    const auto is = [](const Char *arg, std::string_view ascii) {
        std::size_t n = 0;
        for (; arg[n] && n < ascii.size(); ++n) {
            if (arg[n] != static_cast<Char>(ascii[n]))
                return false;
        }
        return n == ascii.size() && !arg[n];
    };
    // After "--", every later argument is an input path, even one that starts with "-".
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const Char *arg = argv[i];
        if (options && is(arg, "--")) {
            options = false;
        } else if (options && (is(arg, "-h") || is(arg, "--help"))) {
            a.help = true;
        } else if (options && is(arg, "--version")) {
            a.version = true;
        } else if (options && (is(arg, "-o") || is(arg, "--output"))) {
            // An -o that ends the command line is an error. Otherwise the next argument is taken
            // as the output whatever it looks like, and a second -o replaces the first.
            if (i + 1 == argc) {
                a.error = "选项 -o 需要一个文件名";
                return a;
            }
            a.output = argv[++i];
        } else if (options && arg[0] == '-' && arg[1] != 0) {
            a.error = "未知的选项：" + displayName(std::filesystem::path(arg));
            return a;
        } else {
            a.inputs.emplace_back(arg);
        }
    }
    return a;
}

// Help and version are answered only after a usage error has been ruled out, and help wins over
// version. The output is opened before any input is read, so an output that cannot be written
// fails with 2 before anything is read.
int run(const Arguments &a)
{
    if (!a.error.empty()) {
        tell(std::string(program).append("：").append(a.error).append("\n用法见 --help。\n"));
        return 2;
    }
    if (a.help) {
        say(help());
        return 0;
    }
    if (a.version) {
        say(std::string(program).append(" " PROGRAM_VERSION "\n"));
        return 0;
    }

    // Any return 2 after this point leaves out uncommitted; its destructor then removes the
    // temporary file, so an existing output file is left untouched.
    OutputFile out = a.output.empty() ? OutputFile() : OutputFile(a.output);
    if (!out.opened()) {
        tell(std::string(program).append("：无法写入“").append(displayName(a.output)).append("”\n"));
        return 2;
    }
    // With no inputs named, standard input is read once, as if "-" had been given.
    std::vector<std::filesystem::path> inputs = a.inputs;
    if (inputs.empty())
        inputs.emplace_back("-");
    // A short row does not stop the work. The count is summed over all inputs and turns into exit
    // status 1 only after the output has been committed.
    std::uint64_t shortRows = 0;
    for (const std::filesystem::path &path : inputs) {
        const bool standardInput = path == "-";
        const std::string name = standardInput ? "标准输入" : displayName(path);
        // Each input is opened in its turn and closed at the end of its iteration. The first input
        // that fails ends the run with 2, and the later ones are not read.
        InputFile in = standardInput ? InputFile() : InputFile(path);
        if (!in.opened()) {
            tell(std::string(program).append("：无法打开“").append(name).append("”\n"));
            return 2;
        }
        try {
            // Every input's rows go to the same output, one table after another in command-line
            // order.
            shortRows += damage_table::calculateTable(in, out).shortRows;
        } catch (const damage_table::TableError &e) {
            tell(std::string(program).append("：").append(name).append("：").append(e.what()).append("\n"));
            return 2;
        }
        // A read error is visible only through ferror on the stream, so it is checked after the
        // table has been calculated.
        if (in.failed()) {
            tell(std::string(program).append("：读取“").append(name).append("”时出错\n"));
            return 2;
        }
    }
    // commit flushes the output, so a failed write to standard output is reported here as well.
    if (!out.commit()) {
        tell(std::string(program).append("：无法写入“").append(a.output.empty() ? "标准输出" : displayName(a.output)).append("”\n"));
        return 2;
    }
    if (shortRows) {
        tell(std::string(program).append("：").append(std::to_string(shortRows)).append(" 行不足六个数值，未计算\n"));
        return 1;
    }
    return 0;
}

// A bad_alloc from parsing or running becomes a message and exit status 2. Other exceptions are
// not caught here.
template <typename Char>
int guarded(int argc, Char **argv)
{
    try {
        return run(parse(argc, argv));
    } catch (const std::bad_alloc &) {
        tell(std::string(program).append("：内存不足\n"));
        return 2;
    }
}

}  // namespace

#ifdef _WIN32
// wmain receives the arguments in UTF-16, so paths keep characters that the console's code page
// lacks.
int wmain(int argc, wchar_t **argv) { return guarded(argc, argv); }
#else
int main(int argc, char **argv) { return guarded(argc, argv); }
#endif
