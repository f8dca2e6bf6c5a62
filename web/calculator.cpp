// The calculation as the page's script calls it, compiled to WebAssembly.
#include "calculation/calculation_error.h"
#include "calculation/damage.h"
#include "calculation/number_text.h"
#include "form/chart_frame.h"
#include "form/click_record.h"
#include "form/colours.h"
#include "form/explanation_text.h"
#include "form/explanation_view.h"
#include "form/plan_text.h"
#include "form/fields.h"
#include "form/result_fit.h"
#include "form/texts.h"
#include "form/unicode.h"
#include "table/damage_table.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cmath>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace {

// What the last call returned; the script copies it out before the next.
std::string answer;

const char *keep(std::string_view text)
{
    answer.assign(text);
    return answer.c_str();
}

// The last click, and the health typed after it, which is explained
// against it.
struct LastClick {
    std::optional<ClickRecord> click;
    std::u16string health;
};
LastClick last;

// The table the page hands over, copied in by its script.
std::string tableText;

// The explanation goes to the page's script as JSON: its texts are UTF-8,
// and only quotes, backslashes and control characters need escaping. Its
// calls stay calls: written out at each place, they are most of the
// module's size.
class Json {
public:
    [[gnu::noinline]] Json &text(std::string_view value)
    {
        separate();
        out_ += '"';
        for (char c : value) {
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                constexpr char hex[] = "0123456789abcdef";
                out_ += "\\u00";
                out_ += hex[c >> 4];
                out_ += hex[c & 15];
            } else {
                out_ += c;
            }
        }
        out_ += '"';
        return *this;
    }
    [[gnu::noinline]] Json &number(double value)
    {
        separate();
        out_ += formatShortest(value);
        return *this;
    }
    [[gnu::noinline]] Json &flag(bool value)
    {
        separate();
        out_ += value ? "true" : "false";
        return *this;
    }
    [[gnu::noinline]] Json &key(std::string_view name)
    {
        text(name);
        out_ += ':';
        first_ = true;
        return *this;
    }
    [[gnu::noinline]] Json &open(char bracket)
    {
        separate();
        out_ += bracket;
        first_ = true;
        return *this;
    }
    [[gnu::noinline]] Json &close(char bracket)
    {
        out_ += bracket;
        first_ = false;
        return *this;
    }
    [[gnu::noinline]] Json &line(const ViewLine &l) { return open('[').text(l.caption).text(l.formula).text(l.value).close(']'); }
    const std::string &str() const { return out_; }

private:
    void separate()
    {
        if (!first_)
            out_ += ',';
        first_ = false;
    }

    std::string out_;
    bool first_ = true;
};

std::array<std::u16string_view, inputFields.size()> fieldTexts(const char16_t *const *texts, const int *lengths)
{
    std::array<std::u16string_view, inputFields.size()> fields;
    for (std::size_t n = 0; n < fields.size(); ++n)
        fields[n] = std::u16string_view(texts[n], static_cast<std::size_t>(lengths[n]));
    return fields;
}

}  // namespace

extern "C" {

// The id of the n-th input field in the order a click reads them.
EMSCRIPTEN_KEEPALIVE const char *inputFieldName(int n)
{
    return n >= 0 && n < static_cast<int>(inputFields.size()) ? keep(inputFields[static_cast<std::size_t>(n)].name)
                                                                 : nullptr;
}

// Whether the field's value may be negative: its keyboard needs a minus.
EMSCRIPTEN_KEEPALIVE int inputFieldMayBeNegative(int n)
{
    return n >= 0 && n < static_cast<int>(inputFields.size()) && inputFields[static_cast<std::size_t>(n)].mayBeNegative;
}

EMSCRIPTEN_KEEPALIVE const char *resultFieldName() { return keep(resultField); }

// Computes from the six field texts (UTF-16, in reading order), as JSON:
// the result line, or with "failed" the failure box's message.
EMSCRIPTEN_KEEPALIVE const char *calculate(const char16_t *const *texts, const int *lengths)
{
    const auto result = [](bool failed, std::string_view text) {
        return keep(Json().open('{').key("failed").flag(failed).key("answer").text(text).close('}').str());
    };
    try {
        return result(false, computeDamageRange(readDamageInputs(fieldTexts(texts, lengths))));
    } catch (const CalculationError &e) {
        return result(true, failureMessage(e.kind()));
    } catch (const std::bad_alloc &) {
        return result(true, outOfMemoryMessage);
    }
}

// The window and label colours (0xRRGGBB each) for the browser's text
// colour, and whether the window is light (black reads on it better than
// white), as JSON. A page has no title bar colour of its own.
EMSCRIPTEN_KEEPALIVE const char *pageColours(int systemText)
{
    const FormColours c = formColours(std::nullopt, {(systemText >> 16) & 0xff, (systemText >> 8) & 0xff, systemText & 0xff});
    const auto packed = [](Rgb rgb) { return rgb.red << 16 | rgb.green << 8 | rgb.blue; };
    const bool light = contrastRatio(c.window, black) >= contrastRatio(c.window, white);
    return keep(Json().open('[').number(packed(c.window)).number(packed(c.labelText)).flag(light).close(']').str());
}

// The disabled result field's text colour (0xRRGGBB) for the browser's grey
// text on the field's background as drawn.
EMSCRIPTEN_KEEPALIVE int resultTextColour(int greyText, int fieldBackground)
{
    const auto rgb = [](int c) { return Rgb{(c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff}; };
    const Rgb c = ::resultTextColour(rgb(greyText), rgb(fieldBackground));
    return c.red << 16 | c.green << 8 | c.blue;
}

// The click on the six field texts (as `calculate` takes them) explained, as
// JSON; kept for the health typed after it. Empty on running out of memory.
EMSCRIPTEN_KEEPALIVE const char *explain(const char16_t *const *texts, const int *lengths)
{
    try {
        const FieldTexts fields = fieldTexts(texts, lengths);
        last.click.emplace(fields);
        const ExplanationView view = explanationView(&last.click->explanation(), {});
        Json json;
        json.open('{').key("failed").flag(!view.failure.empty()).key("explains").text(view.explains);
        json.key("failure").text(view.failure).key("rangeNote").text(view.rangeNote);
        json.key("rows").open('[');
        for (const ViewLine &r : view.steps)
            json.line(r);
        json.close(']').key("readings").open('[');
        for (const std::string &r : view.readings)
            json.text(r);
        json.close(']').key("table").open('[');
        for (const ArmorRowText &r : view.table) {
            json.open('[');
            for (std::string_view cell : armorCells(r))
                json.text(cell);
            json.flag(r.current).flag(r.failed).close(']');
        }
        const bool clipped = view.chart && chartBox(last.click->explanation().chart).clipped;
        json.close(']').key("chart").flag(view.chart).key("chartClipped").text(clipped ? explanation_words::chartClipped : "");
        json.close('}');
        return keep(json.str());
    } catch (const std::bad_alloc &) {
        return keep("");
    }
}

// A health typed into its field, against the last click, as JSON, with the
// address fragment that carries the click and the health.
EMSCRIPTEN_KEEPALIVE const char *explainHealth(const char16_t *text, int length)
{
    try {
        const std::u16string_view health(text, static_cast<std::size_t>(length));
        if (!last.click)
            return keep("");
        last.health.assign(health);
        ExplanationView view;
        showHealthOf(view, &last.click->explanation(), health);
        Json json;
        json.open('{').key("hits").text(view.hits).key("note").text(view.healthNote).key("effective");
        json.line(view.effective.value_or(ViewLine{}));
        json.key("fragment").text(shareFragment(last.click->view(), health)).close('}');
        return keep(json.str());
    } catch (const std::bad_alloc &) {
        return keep("");
    }
}

// What a player plans by for the last click, as JSON: from the health, the
// attack interval and the attackers (UTF-16, in that order) as typed.
EMSCRIPTEN_KEEPALIVE const char *explainPlans(const char16_t *const *texts, const int *lengths)
{
    try {
        if (!last.click)
            return keep("");
        const auto text = [&](int n) { return std::u16string_view(texts[n], static_cast<std::size_t>(lengths[n])); };
        const PlanText plans = planText(*last.click, text(0), text(1), text(2));
        Json json;
        json.open('{');
        for (const auto &[name, line] : {std::pair{"perSecond", &plans.perSecond}, {"timeToKill", &plans.timeToKill},
                                         {"rounds", &plans.rounds}, {"damageBreakpoint", &plans.damageBreakpoint},
                                         {"armorBreakpoint", &plans.armorBreakpoint}})
            json.key(name).text(*line);
        json.key("readings").open('[');
        for (const std::string &r : plans.readings)
            json.text(r);
        json.close(']').close('}');
        return keep(json.str());
    } catch (const std::bad_alloc &) {
        return keep("");
    }
}

// The last click's chart in a box of `width` × `height` page pixels, its
// text `lineHeight` high with digits `digitWidth` and other characters
// `otherWidth` wide, as JSON: the plot box, the ticks, the lines' runs and
// the current armor's mark, with their places.
EMSCRIPTEN_KEEPALIVE const char *chartLayout(double width, double height, double lineHeight, double digitWidth,
                                             double otherWidth)
{
    try {
        if (!last.click)
            return keep("");
        const ClickExplanation &c = last.click->explanation();
        const std::string currentLabel = explanationView(&c, {}).currentArmorLabel;
        const auto advance = [&](std::string_view utf8) {
            double w = 0;
            for (unsigned char ch : utf8)
                w += ch < 0x80 ? digitWidth : ((ch & 0xC0) == 0xC0 ? otherWidth : 0);
            return w;
        };
        const ChartFrame f = chartFrame(c.chart, c.currentArmor, currentLabel, {width, height, lineHeight, 1, advance});
        Json json;
        json.open('{').key("box").open('[').number(f.left).number(f.top).number(f.right).number(f.bottom).close(']');
        for (const auto &[name, ticks] : {std::pair{"x", &f.xTicks}, {"y", &f.yTicks}}) {
            json.key(name).open('[');
            for (const ChartTick &t : *ticks)
                json.open('[').number(t.at).text(t.label).close(']');
            json.close(']');
        }
        for (const auto &[name, runs] : {std::pair{"highest", &f.highest}, {"lowest", &f.lowest}}) {
            json.key(name).open('[');
            for (const auto &run : *runs) {
                json.open('[');
                for (const ChartPixel &p : run)
                    json.number(std::round(p.x * 10) / 10).number(std::round(p.y * 10) / 10);
                json.close(']');
            }
            json.close(']');
        }
        json.key("marker").number(f.marker).key("markerLabel").text(f.markerLabel).key("markerLabelLeft").number(f.markerLabelLeft);
        json.key("xLabelsTop").number(f.xLabelsTop).key("xTitleTop").number(f.xTitleTop);
        if (f.zero)
            json.key("zero").number(*f.zero);
        json.key("xTitle").text(f.xTitle).key("yTitle").text(f.yTitle).close('}');
        return keep(json.str());
    } catch (const std::bad_alloc &) {
        return keep("");
    }
}

// Whether the six field texts (as `calculate` takes them) are what the
// last click read; 0 where they differ or no click was made.
EMSCRIPTEN_KEEPALIVE int clickAnswers(const char16_t *const *texts, const int *lengths)
{
    return last.click && last.click->answers(fieldTexts(texts, lengths));
}

// What "复制" copies of the last click, with the health typed after it, for
// the page at `address` (UTF-16, without its fragment).
EMSCRIPTEN_KEEPALIVE const char *copyOfClick(const char16_t *address, int length)
{
    try {
        return keep(last.click ? last.click->copy(last.health, utf8({address, static_cast<std::size_t>(length)})) : "");
    } catch (const std::bad_alloc &) {
        return keep("");
    }
}

// The fixed words of the explanation, as JSON.
EMSCRIPTEN_KEEPALIVE const char *explanationWords()
{
    namespace w = explanation_words;
    Json json;
    json.open('{');
    for (const auto &[name, value] : {std::pair{"heading", w::heading}, {"healthLabel", w::healthLabel},
                                      {"tableCaption", w::tableCaption},
                                      {"chartTitle", w::chartTitle}, {"chartNote", w::chartNote},
                                      {"lowest", w::lowest}, {"highest", w::highest}, {"copy", w::copy},
                                      {"copied", w::copied}, {"copyFailed", w::copyFailed},
                                      {"nothingYet", w::nothingYet}, {"toExplanation", w::toExplanation},
                                      {"intervalLabel", w::intervalLabel}, {"attackersLabel", w::attackersLabel}})
        json.key(name).text(value);
    json.key("staleResult").text(staleResultNote());
    json.key("columns").open('[');
    for (std::string_view column : w::tableColumns)
        json.text(column);
    json.close(']').close('}');
    return keep(json.str());
}

// The text size (pixels) the result line is drawn at, from its width at the
// field's own size `size`, the field's room and the floor; negative where
// the line is cut at the floor. The browser's text widths scale with the
// size, so one measurement serves.
EMSCRIPTEN_KEEPALIVE int fitResult(double width, double room, int size, int floor)
{
    const ResultFit fit = fitResultLine([&](int s) { return width * s / size; }, room, size, floor);
    return fit.cut ? -fit.size : fit.size;
}

// The smallest size the result is drawn at, in CSS pixels.
EMSCRIPTEN_KEEPALIVE int resultFloor() { return resultFloorSize; }

// Room for a table of `size` bytes, which the script copies in.
EMSCRIPTEN_KEEPALIVE char *tableInput(int size)
{
    try {
        tableText.assign(static_cast<std::size_t>(size), '\0');
        return tableText.data();
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

// Calculates the table given to tableInput, in its own separator or, with
// `tabs`, in tabs for a spreadsheet. The answer (tableAnswer, of
// tableAnswerSize bytes) is the calculated table, or where the table cannot
// be read the message that says why, and then the result is -1; otherwise
// bit 0 says it has a header, bit 1 that a row had too few cells, bit 2 that
// it has the health's columns.
EMSCRIPTEN_KEEPALIVE int calculateRoster(int tabs)
{
    answer.clear();
    try {
        const damage_table::Summary summary =
            damage_table::calculateTable(tableText, answer, {.separator = tabs ? '\t' : '\0'});
        return (summary.header ? 1 : 0) | (summary.shortRows ? 2 : 0) | (summary.health ? 4 : 0);
    } catch (const damage_table::TableError &e) {
        answer = e.what();
    } catch (const std::bad_alloc &) {
        answer.assign(outOfMemoryMessage);
    }
    return -1;
}

EMSCRIPTEN_KEEPALIVE const char *tableAnswer() { return answer.data(); }
EMSCRIPTEN_KEEPALIVE int tableAnswerSize() { return static_cast<int>(answer.size()); }

// The table section's words, as JSON.
EMSCRIPTEN_KEEPALIVE const char *tableWords()
{
    Json json;
    json.open('{');
    for (const auto &[name, value] : table_words::pageWords)
        json.key(name).text(value);
    json.key("intro").text(damage_table::columnsInWords() + "可从表格软件直接粘贴。");
    json.key("copied").text(explanation_words::copied).key("copyFailed").text(explanation_words::copyFailed);
    json.close('}');
    return keep(json.str());
}
}
