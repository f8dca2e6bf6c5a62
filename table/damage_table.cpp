/*
 * Reads a table of damage inputs, comma- or tab-separated, and writes it back with calculated
 * columns added to each row. RecordReader pulls quoted or plain records from a Source through a
 * buffer that can grow. calculateTable takes the separator and any byte-order mark from the start
 * of the input, and it uses the first record to settle the column count, the line ending, whether
 * a health column is read and whether a header row is present. Each data row is worked out by
 * calculateRow into one RowResult that is reused from row to row, and RecordWriter appends the
 * added cells, quoting only the cells that need it. Bad UTF-8 and an unclosed quote throw
 * TableError with the line where they start.
 */
#include "table/damage_table.h"

#include "calculation/calculation_error.h"
#include "calculation/explanation.h"
#include "calculation/number_text.h"
#include "form/explanation_text.h"
#include "form/fields.h"
#include "form/form1_table.h"
#include "form/texts.h"
#include "form/unicode.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace damage_table {
namespace {

namespace words = table_words;

// A row's first fieldCells cells are the inputs, in the form's field order. The cell right after
// them, healthCell, is the optional health.
constexpr std::size_t fieldCells = inputFields.size();
constexpr std::size_t healthCell = fieldCells;

// One record: its cells' bytes one after another, unquoted.
struct Record {
    // The cells come unquoted, with a doubled quote stored once, joined without separators. For
    // example, the cells a and bc give data "abc" with ends {1, 3}.
    std::string data;
    std::vector<std::size_t> ends;  // where each cell ends in `data`
    std::uint64_t line = 0;         // the line it starts on
    bool crlf = false;              // ended by CR LF

    std::size_t size() const { return ends.size(); }
    // A cell runs from the previous cell's end, or from 0 for the first, to its own end. With ends
    // {1, 3}, cell 1 is data[1..3], which is "bc". The index n must be below size().
    std::string_view cell(std::size_t n) const
    {
        const std::size_t begin = n ? ends[n - 1] : 0;
        return std::string_view(data).substr(begin, ends[n] - begin);
    }
    // A line made only of separators counts as blank as well. For example, ",," holds three empty
    // cells and no bytes.
    bool blank() const { return data.empty(); }
};

// Reads records from a source through a buffer of its own.
class RecordReader {
public:
    // The buffer starts at 64 KiB. Bytes from pos_ to end_ are buffered but not yet read.
    explicit RecordReader(Source &source) : source_(source), buffer_(1 << 16, '\0') {}

    // The first line's bytes, read ahead: the separator is decided there.
    // A byte-order mark before it is taken off and reported.
    bool readByteOrderMark()
    {
        // A read may return fewer bytes than asked for, so this loops until three bytes are
        // buffered or the source is exhausted.
        while (end_ - pos_ < 3 && fill()) {
        }
        if (end_ - pos_ >= 3 && std::string_view(buffer_.data() + pos_, 3) == "\xEF\xBB\xBF") {
            pos_ += 3;
            return true;
        }
        return false;
    }

    // Scans the first record without consuming it. A tab before the first line feed picks tab, and
    // anything else, including input with no line feed at all, picks comma. Quotes are not taken
    // into account here.
    char separator()
    {
        std::size_t scanned = pos_;
        for (;;) {
            for (; scanned < end_; ++scanned) {
                if (buffer_[scanned] == '\n')
                    return std::string_view(buffer_.data() + pos_, scanned - pos_).find('\t') != std::string_view::npos ? '\t' : ',';
                if (buffer_[scanned] == '\t')
                    return '\t';
            }
            // This uses fill(true) so the unread bytes and the scanned offset stay where they are
            // while more is read.
            if (!fill(true))
                return ',';
        }
    }

    // The next record, false at the end of the input. Runs of plain bytes
    // are copied whole from the buffer.
    bool next(Record &record, char separator)
    {
        record.data.clear();
        record.ends.clear();
        record.crlf = false;
        record.line = line_;
        // After a final line ending, peek finds the end of input, so the ending adds no empty
        // record.
        if (peek() < 0)
            return false;
        // These are the bytes that stop a run of plain cell bytes, which is copied whole.
        std::array<bool, 256> stops{};
        for (char c : {separator, '\n', '\r'})
            stops[static_cast<unsigned char>(c)] = true;
        for (;;) {
            // A quoted start is read first. Any bytes after the closing quote are added as plain
            // text, so "ab"c reads as abc.
            if (peek() == '"') {
                get();
                quoted(record);
            }
            // The rest of the cell, up to a separator or the record's end;
            // a quote inside a cell that did not start with one is a quote.
            int c = 0;
            for (;;) {
                const std::size_t start = pos_;
                while (pos_ < end_ && !stops[static_cast<unsigned char>(buffer_[pos_])])
                    ++pos_;
                record.data.append(buffer_, start, pos_ - start);
                c = get();
                // A cell ends at the separator, a line feed or the end of input. Other stop bytes
                // become cell text.
                if (c < 0 || c == separator || c == '\n')
                    break;
                // CR followed by LF ends the record and records the CR LF ending. A lone CR falls
                // through and is kept as a byte of the cell.
                if (c == '\r' && peek() == '\n') {
                    get();
                    c = '\n';
                    record.crlf = true;
                    break;
                }
                record.data.push_back(static_cast<char>(c));
            }
            // Every cell ends here, so each record has at least one cell, and a trailing separator
            // adds an empty last cell.
            record.ends.push_back(record.data.size());
            // Only the separator continues the record. The line count advances on a line feed, not
            // at the end of input.
            if (c != separator) {
                if (c == '\n')
                    ++line_;
                return true;
            }
        }
    }

private:
    // A quoted cell's text after its opening quote, up to its closing one.
    void quoted(Record &record)
    {
        // Kept so that an unclosed quote is reported at the line where it opened, not where the
        // input ran out.
        const std::uint64_t opened = line_;
        for (;;) {
            const std::size_t start = pos_;
            // Line feeds inside quotes are counted so that later records keep their true line
            // numbers.
            while (pos_ < end_ && buffer_[pos_] != '"') {
                if (buffer_[pos_] == '\n')
                    ++line_;
                ++pos_;
            }
            record.data.append(buffer_, start, pos_ - start);
            const int c = get();
            if (c < 0)
                throw TableError(opened, words::unterminatedQuote);
            // At a buffer boundary, get refills and returns the next byte whatever it is. A byte
            // that is not a quote is cell text, and the scan goes on.
            if (c != '"') {
                if (c == '\n')
                    ++line_;
                record.data.push_back(static_cast<char>(c));
            } else if (peek() == '"') {
                record.data.push_back(static_cast<char>(get()));
            } else {
                return;
            }
        }
    }

    // Reads more after what is buffered. Without `keep`, what was consumed
    // makes room first; with it, nothing moves and a full buffer grows.
    bool fill(bool keep = false)
    {
        // Moves the unread bytes to the front. separator() avoids this because it holds offsets
        // into the buffer.
        if (!keep && pos_ > 0) {
            std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(pos_),
                      buffer_.begin() + static_cast<std::ptrdiff_t>(end_), buffer_.begin());
            end_ -= pos_;
            pos_ = 0;
        }
        // A full buffer doubles, for example from 64 KiB to 128 KiB.
        if (end_ == buffer_.size())
            buffer_.resize(buffer_.size() * 2);
        const std::size_t got = source_.read(buffer_.data() + end_, buffer_.size() - end_);
        end_ += got;
        // A read of zero bytes is taken as the end of input.
        return got > 0;
    }

    // Returns the byte as 0 to 255, or -1 at the end, so bytes of 0x80 and above are never
    // mistaken for the end.
    int get()
    {
        if (pos_ == end_ && !fill())
            return -1;
        return static_cast<unsigned char>(buffer_[pos_++]);
    }

    int peek()
    {
        if (pos_ == end_ && !fill())
            return -1;
        return static_cast<unsigned char>(buffer_[pos_]);
    }

    Source &source_;
    std::string buffer_;
    std::size_t pos_ = 0, end_ = 0;
    std::uint64_t line_ = 1;
};

// Writes records through a buffer, quoting a cell only where it needs it.
class RecordWriter {
public:
    RecordWriter(Sink &sink, char separator)
        : sink_(sink), separator_(separator), special_(specials(separator)), buffer_(capacity, '\0')
    {
    }

    void bytes(std::string_view text) { put(text); }

    void cell(std::string_view text)
    {
        separate();
        if (plain(text)) {
            put(text);
            return;
        }
        // In the worst case every byte is a quote and is doubled, plus the two enclosing quotes.
        // For example, three quotes need 8 bytes.
        room(2 * text.size() + 2);
        buffer_[used_++] = '"';
        for (char c : text) {
            if (c == '"')
                buffer_[used_++] = '"';
            buffer_[used_++] = c;
        }
        buffer_[used_++] = '"';
    }

    // The result line, "lowest　-　highest", which never needs quoting.
    void resultLine(std::string_view lowest, std::string_view highest)
    {
        separate();
        put(lowest);
        put("\u3000-\u3000");
        put(highest);
    }

    // Each empty cell is only its separator.
    void empty(std::size_t count)
    {
        for (std::size_t n = 0; n < count; ++n)
            separate();
    }

    // Resets the record so that its next cell goes out without a leading separator.
    void endRecord(bool crlf)
    {
        put(crlf ? "\r\n" : "\n");
        first_ = true;
    }

    // Bytes reach the sink only here. calculateTable calls this after the last record, and room()
    // calls it when the buffer lacks space.
    void flush()
    {
        sink_.write(std::string_view(buffer_.data(), used_));
        used_ = 0;
    }

private:
    static constexpr std::size_t capacity = 1 << 16;

    bool plain(std::string_view text) const
    {
        for (char c : text) {
            if (special_[static_cast<unsigned char>(c)])
                return false;
        }
        return true;
    }

    // The bytes that make a cell quoted: the separator, quotes and line ends.
    static std::array<bool, 256> specials(char separator)
    {
        std::array<bool, 256> special{};
        for (char c : {separator, '"', '\r', '\n'})
            special[static_cast<unsigned char>(c)] = true;
        return special;
    }

    // Makes room for `size` more bytes.
    void room(std::size_t size)
    {
        // When space runs short, everything buffered is written out first. The buffer grows only
        // for a single write larger than the whole buffer, for example to 100 KiB for a cell of
        // that size.
        if (buffer_.size() - used_ >= size)
            return;
        flush();
        if (buffer_.size() < size)
            buffer_.resize(size);
    }

    void put(std::string_view text)
    {
        const std::size_t n = text.size();
        room(n);
        char *to = buffer_.data() + used_;
        const char *from = text.data();
        used_ += n;
        // Most cells are a few bytes: two overlapping fixed-size copies
        // beat a call to memcpy.
        if (n >= 8 && n <= 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n < 4) {
            // This also covers n = 0, which copies nothing.
            for (std::size_t k = 0; k < n; ++k)
                to[k] = from[k];
        } else {
            std::memcpy(to, from, n);
        }
    }

    void separate()
    {
        // A separator goes before every cell except the first of each record.
        if (!first_) {
            room(1);
            buffer_[used_++] = separator_;
        }
        first_ = false;
    }

    Sink &sink_;
    char separator_;
    std::array<bool, 256> special_;
    std::string buffer_;
    std::size_t used_ = 0;
    bool first_ = true;
};

// What one row calculates to, its storage kept from row to row.
struct RowResult {
    // The UTF-16 of each input cell, plus the health cell, kept for the notes.
    std::array<std::u16string, fieldCells + 1> texts;
    DamageInputs inputs;
    DamageOutcome outcome;
    std::string note;
    std::string percent, fewest, most, effective;
    // When this is false, no calculation steps are written for the row.
    bool computed = false;  // the steps hold what was reached
};

// Puts a separator between notes but none before the first.
void addNote(std::string &notes, std::string_view note)
{
    if (!notes.empty())
        notes.append("；");
    notes.append(note);
}

// Calculates the row whose cells are UTF-8; false where its calculation
// failed.
bool calculateRow(const Record &record, bool withHealth, RowResult &r)
{
    // The RowResult is reused, so every output string is reset here. The texts and inputs are
    // overwritten as each one is read.
    r.note.clear();
    r.percent.clear();
    r.fewest.clear();
    r.most.clear();
    r.effective.clear();
    r.computed = false;
    for (std::size_t f = 0; f < fieldCells; ++f) {
        std::u16string &text = r.texts[f];
        decodeUtf8(record.cell(f), text);
        bool whole = false;
        try {
            // The pointer to member stores into the DamageInputs field that matches this cell.
            // When whole comes back false, a note records how the text was read.
            r.inputs.*inputFields[f].input = readLeadingNumber(text, whole);
        } catch (const CalculationError &e) {
            // Reading stops here, as a click's does.
            r.note = std::string(failureMessage(e.kind())).append("：").append(outOfRangeNote(fieldName(f), text));
            return false;
        }
        if (!whole)
            addNote(r.note, readingNote(fieldName(f), text, r.inputs.*inputFields[f].input));
    }
    // computed is set before the failure check, so a row whose calculation fails still writes the
    // steps it reached.
    fillOutcome(r.inputs, r.outcome);
    r.computed = true;
    if (r.outcome.failure) {
        std::string failure = std::string(failureMessage(*r.outcome.failure)).append("：");
        failure.append(failureSentence(r.outcome, r.inputs));
        // The failure sentence goes ahead of any earlier reading notes.
        r.note = r.note.empty() ? failure : failure.append("；").append(r.note);
        return false;
    }
    const DamageSteps &s = r.outcome.steps;
    r.percent = percentText(s.reduction);
    // Health is read only when the first record had a column for it and this row's cell is not
    // empty. Otherwise the row succeeds without hit figures.
    if (!withHealth || record.size() <= healthCell || record.cell(healthCell).empty())
        return true;

    std::u16string &text = r.texts[healthCell];
    decodeUtf8(record.cell(healthCell), text);
    double health = 0;
    bool whole = false;
    try {
        health = readLeadingNumber(text, whole);
    } catch (const CalculationError &) {
        addNote(r.note, outOfRangeNote(explanation_words::healthName, text));
        // A health value out of range only adds a note. The row still counts as calculated.
        return true;
    }
    if (!whole)
        addNote(r.note, readingNote(explanation_words::healthName, text, health));
    // Written this way so that zero, negative values and NaN are all rejected.
    if (!(health > 0)) {
        addNote(r.note, explanation_words::noHealth);
        return true;
    }
    const HealthFigures figures = healthFigures(s, health);
    // The fewest hits come from the highest damage, and the most hits from the lowest.
    r.fewest = hitsWords(figures.atHighest);
    r.most = hitsWords(figures.atLowest);
    r.effective = effectiveHealthWords(figures);
    return true;
}

// The result field's name, as the column of result lines is called.
const std::string &resultName()
{
    // Looked up on the first call only. The name is empty if no control matches resultField.
    static const std::string name = [] {
        for (const ControlSpec &c : form1.controls) {
            if (c.name == resultField)
                return utf8(c.accessibleName);
        }
        return std::string();
    }();
    return name;
}

}  // namespace

// The message puts the line number in front of the reason, and line_ keeps the number for callers.
TableError::TableError(std::uint64_t line, std::string_view reason)
    : std::runtime_error(std::string("第 ").append(std::to_string(line)).append(" 行：").append(reason)), line_(line)
{
}

// Lists the input columns by field name, in reading order.
std::string columnsInWords()
{
    std::string text = "每行依次为";
    for (std::size_t f = 0; f < fieldCells; ++f)
        text.append(f ? "、" : "").append(fieldName(f));
    return text.append("，可加第七列").append(explanation_words::healthName).append("；其余列原样保留。");
}

// Compares the row's cell count with the fieldCells cells a row needs.
std::string shortRowNote(std::size_t cells)
{
    return std::string("只有 ").append(std::to_string(cells)).append(" 个数值，需要 ").append(std::to_string(fieldCells)).append(" 个");
}

Summary calculateTable(Source &in, Sink &out, Options options)
{
    RecordReader reader(in);
    const bool byteOrderMark = reader.readByteOrderMark();
    // Output uses options.separator when it is not zero, and otherwise the separator found in the
    // input.
    const char inputSeparator = reader.separator();
    RecordWriter writer(out, options.separator ? options.separator : inputSeparator);
    if (byteOrderMark)
        writer.bytes("\xEF\xBB\xBF");

    Summary summary;
    Record record;
    RowResult result;
    std::u16string first;
    std::size_t width = 0;
    bool withHealth = false;
    bool crlf = false;
    for (bool firstRecord = true; reader.next(record, inputSeparator); firstRecord = false) {
        if (const std::size_t bad = firstInvalidUtf8(record.data); bad != std::string_view::npos) {
            const std::string_view before = std::string_view(record.data).substr(0, bad);
            throw TableError(record.line + static_cast<std::uint64_t>(std::count(before.begin(), before.end(), '\n')),
                             words::notUtf8);
        }
        // The first record alone fixes the width, whether health is read, the line ending of every
        // output record and whether a header is present.
        if (firstRecord) {
            width = record.size();
            withHealth = summary.health = width > healthCell;
            crlf = record.crlf;
            decodeUtf8(record.cell(0), first);
            // The first record is a header when its first cell is not empty and does not begin
            // with a number.
            summary.header = !first.empty() && !beginsWithNumber(first);
        }
        // Counts the added columns: five steps, the result line and the percent make 7, then three
        // health columns if present, then the note. That gives 8 or 11.
        const std::size_t added = 7 + (withHealth ? 3 : 0) + 1;
        // A blank row keeps its own cell count and gets no added columns.
        if (record.blank()) {
            // An empty row of the roster stays as it was.
            for (std::size_t n = 0; n < record.size(); ++n)
                writer.cell({});
            writer.endRecord(crlf);
            continue;
        }
        for (std::size_t n = 0; n < record.size(); ++n)
            writer.cell(record.cell(n));
        // Short rows are padded to the first record's width so the added columns line up. Wider
        // rows push the added columns to the right.
        writer.empty(width > record.size() ? width - record.size() : 0);
        // The header row gets column titles in the order of the cells written below.
        if (firstRecord && summary.header) {
            for (std::string_view name : explanation_words::rowLabels)
                writer.cell(name);
            writer.cell(resultName());
            writer.cell(std::string(explanation_words::rowLabels[static_cast<std::size_t>(DamageStep::Reduction)])
                            .append(words::reductionPercentSuffix));
            if (withHealth) {
                writer.cell(words::fewestHits);
                writer.cell(words::mostHits);
                writer.cell(explanation_words::effectiveHealth);
            }
            writer.cell(words::note);
            writer.endRecord(crlf);
            continue;
        }
        // A row with too few cells gets empty added columns, except for the note in the last
        // place.
        if (record.size() < fieldCells) {
            ++summary.shortRows;
            writer.empty(added - 1);
            writer.cell(shortRowNote(record.size()));
            writer.endRecord(crlf);
            continue;
        }
        ++summary.rows;
        const bool calculated = calculateRow(record, withHealth, result);
        if (!calculated)
            ++summary.failedRows;
        const DamageSteps &s = result.outcome.steps;
        // Whenever fillOutcome ran, the steps are written, even for a failed row.
        if (result.computed) {
            for (const std::string *step : {&s.minRaw, &s.maxRaw, &s.reduction, &s.minFinal, &s.maxFinal})
                writer.cell(*step);
        } else {
            writer.empty(5);
        }
        // The result line is written only for a successful row, and the percent is empty
        // otherwise.
        if (calculated)
            writer.resultLine(s.minFinal, s.maxFinal);
        else
            writer.cell({});
        writer.cell(result.percent);
        if (withHealth) {
            writer.cell(result.fewest);
            writer.cell(result.most);
            writer.cell(result.effective);
        }
        writer.cell(result.note);
        writer.endRecord(crlf);
    }
    writer.flush();
    return summary;
}

// The source hands out `in` from its front. The sink appends to `out` and keeps whatever it
// already held.
Summary calculateTable(std::string_view in, std::string &out, Options options)
{
    struct Whole final : Source {
        std::string_view rest;
        std::size_t read(char *buffer, std::size_t size) override
        {
            const std::size_t n = std::min(size, rest.size());
            std::copy_n(rest.data(), n, buffer);
            rest.remove_prefix(n);
            return n;
        }
    } source;
    source.rest = in;
    struct Text final : Sink {
        std::string *out;
        void write(std::string_view bytes) override { out->append(bytes); }
    } sink;
    sink.out = &out;
    return calculateTable(source, sink, options);
}

}  // namespace damage_table
