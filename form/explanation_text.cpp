/*
 * Builds the Chinese explanation of a click. explainClick reads the fields one by one and stops at
 * the first one out of range. Otherwise it runs explainDamage and turns each step into a row with
 * its label, its formula written first with field names and then with values, and the step's
 * value. It also gathers notes on how the fields were read, the results table and the chart.
 * explainHealth then takes that explanation and a typed health and gives the hits line and the
 * effective-health formula. Field names are the form's accessible names, and every sentence is
 * assembled by join.
 */
#include "form/explanation_text.h"

#include "calculation/number_text.h"
#include "form/form1_table.h"
#include "form/share_text.h"
#include "form/unicode.h"
#include "form/texts.h"

#include <algorithm>
#include <cstdint>

namespace {

namespace words = explanation_words;

// Every sentence is built by this one function: string concatenation
// written out at each place is most of the page's download.
[[gnu::noinline]] std::string join(std::initializer_list<std::string_view> parts)
{
    // The parts' sizes are summed first, so the text is allocated only once.
    std::size_t size = 0;
    for (std::string_view p : parts)
        size += p.size();
    std::string text;
    text.reserve(size);
    for (std::string_view p : parts)
        text.append(p);
    return text;
}

// rowLabels is indexed by the enum's value, so its order must follow DamageStep's order.
std::string_view rowLabel(DamageStep step) { return words::rowLabels[static_cast<std::size_t>(step)]; }

}  // namespace

const std::string &fieldName(std::size_t field)
{
    // Built on the first call by matching each input field's name with form1's controls. A field
    // that no control matches keeps an empty name.
    static const std::array<std::string, inputFields.size()> names = [] {
        std::array<std::string, inputFields.size()> found;
        for (std::size_t f = 0; f < found.size(); ++f) {
            for (const ControlSpec &c : form1.controls) {
                if (c.name == inputFields[f].name)
                    found[f] = utf8(c.accessibleName);
            }
        }
        return found;
    }();
    return names[field];
}

namespace {

// The fields by their place in reading order, as the formulas name them.
enum Field : std::size_t { Base, Count, Faces, Factor, Armor, Type };
// Field indexes inputFields directly. This check ties each index to its DamageInputs member, so
// reordering inputFields stops the build instead of naming the wrong fields.
static_assert(inputFields[Base].input == &DamageInputs::baseDamage && inputFields[Count].input == &DamageInputs::diceCount
                  && inputFields[Faces].input == &DamageInputs::diceFaces
                  && inputFields[Factor].input == &DamageInputs::armorFactor
                  && inputFields[Armor].input == &DamageInputs::armor && inputFields[Type].input == &DamageInputs::typePercent,
              "Field must name inputFields in their reading order");

const std::string &stepValue(const DamageSteps &s, DamageStep step)
{
    // MaxFinal breaks to the last return, which also answers for any value outside the enum.
    switch (step) {
    case DamageStep::MinRaw: return s.minRaw;
    case DamageStep::MaxRaw: return s.maxRaw;
    case DamageStep::Reduction: return s.reduction;
    case DamageStep::MinFinal: return s.minFinal;
    case DamageStep::MaxFinal: break;
    }
    return s.maxFinal;
}

}  // namespace

std::string shownText(std::u16string_view text)
{
    // At most 40 UTF-16 units are shown. A 45-unit text shows its first 40 followed by "…", while
    // a 40-unit text is shown whole.
    constexpr std::size_t longest = 40;
    std::string start = utf8(text.substr(0, longest));
    if (text.size() > longest)
        start += "…";
    return start;
}

namespace {

std::string quoted(std::u16string_view text) { return join({"“", shownText(text), "”"}); }

// An operand in a formula; a negative one in brackets, so that "1 + -2"
// does not read as a typo. Operators are ASCII: the fonts a Windows message
// font falls back to have no U+2212 minus.
std::string operand(std::string text) { return text.starts_with('-') ? join({"(", text, ")"}) : text; }
// The value is formatted in its shortest form, then bracketed if negative: -2 becomes "(-2)".
std::string operand(double value) { return operand(formatShortest(value)); }

// Each formula names the fields, then repeats itself with the values; for example, base 10 and
// count 3 give "base + count = 10 + 3". MaxRaw and the final steps start from an earlier row's
// label, so they read as continuations of that row.
std::string formula(DamageStep step, const DamageInputs &in, const DamageSteps &s)
{
    const auto name = [](std::size_t f) -> std::string_view { return fieldName(f); };
    switch (step) {
    case DamageStep::MinRaw:
        return join({name(Base), " + ", name(Count), " = ", operand(in.baseDamage), " + ", operand(in.diceCount)});
    case DamageStep::MaxRaw:
        return join({rowLabel(DamageStep::MinRaw), " + (", name(Faces), " - 1) = ", operand(s.minRaw), " + (",
                     operand(in.diceFaces), " - 1)"});
    case DamageStep::Reduction: {
        // Both operands appear twice, so each is formatted only once.
        const std::string armor = operand(in.armor), factor = operand(in.armorFactor);
        return join({name(Armor), " × ", name(Factor), " ÷ (1 + ", name(Factor), " × ", name(Armor), ") = ", armor,
                     " × ", factor, " ÷ (1 + ", factor, " × ", armor, ")"});
    }
    case DamageStep::MinFinal:
    case DamageStep::MaxFinal: {
        const bool lowest = step == DamageStep::MinFinal;
        return join({rowLabel(lowest ? DamageStep::MinRaw : DamageStep::MaxRaw), " × (1 - ",
                     rowLabel(DamageStep::Reduction), ") × ", name(Type), " = ", operand(lowest ? s.minRaw : s.maxRaw),
                     " × (1 - ", operand(s.reduction), ") × ", operand(in.typePercent)});
    }
    }
    return {};
}

std::string reductionValue(const std::string &reduction)
{
    // The reduction's text is followed by its percentage in full-width brackets.
    return join({reduction, "（", percentText(reduction), "）"});
}

}  // namespace

std::string failureSentence(const DamageOutcome &outcome, const DamageInputs &in)
{
    const std::string_view step = rowLabel(outcome.failedStep);
    // A division by zero is explained through the reduction's divisor written out with the inputs.
    // Any other failure shows the failed step's formula instead.
    if (outcome.failure == CalculationError::Kind::DivisionByZero) {
        return join({step, "这一步", failureMessage(*outcome.failure), "：除数 1 + ", fieldName(Factor), " × ",
                     fieldName(Armor), " = 1 + ", operand(in.armorFactor), " × ", operand(in.armor), " = 0。"});
    }
    return join({step, "这一步", failureMessage(*outcome.failure), "：", formula(outcome.failedStep, in, outcome.steps),
                 "，超出了数值的范围。"});
}

std::string readingNote(std::string_view name, std::u16string_view text, double value)
{
    return join({name, "：", quoted(text), " 按 ", formatShortest(value), " 计算"});
}

std::string outOfRangeNote(std::string_view name, std::u16string_view text)
{
    return join({name, "：", quoted(text), " 超出了数值的范围。"});
}

namespace {

// A whole number up to 9999 in Chinese numerals, as a percentage is said:
// 50 is "五十", 105 "一百零五".
std::string chineseNumber(int n)
{
    static constexpr std::array<std::string_view, 10> digits{"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    static constexpr std::array<std::string_view, 4> units{"千", "百", "十", ""};
    // Zero is handled on its own, since the loop writes nothing when every place is 0.
    if (n == 0)
        return std::string(digits[0]);
    // The places are thousands, hundreds, tens and units. For 105 the places are 0,1,0,5, which
    // gives "一百", then a gap, then "零五", making 一百零五. For 1005, the two zeros in a row still give
    // only one "零": 一千零五.
    const std::array<int, 4> places{n / 1000, n / 100 % 10, n / 10 % 10, n % 10};
    std::string text;
    bool started = false, gap = false;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i] == 0) {
            gap = started;
            continue;
        }
        if (gap)
            text.append(digits[0]);
        gap = false;
        // Ten to nineteen start with "十", not "一十".
        if (!(i == 2 && places[i] == 1 && !started))
            text.append(digits[static_cast<std::size_t>(places[i])]);
        text.append(units[i]);
        started = true;
    }
    return text;
}

// A multiplier typed as a percentage ("50%"): read as 50, which a player
// hardly means.
std::string percentNote(std::u16string_view text, double value)
{
    // Trailing ASCII and ideographic spaces are ignored, and both the ASCII and the full-width
    // percent sign are recognised.
    std::u16string_view trimmed = text;
    while (!trimmed.empty() && (trimmed.back() == u' ' || trimmed.back() == u'\u3000'))
        trimmed.remove_suffix(1);
    if (trimmed.empty() || (trimmed.back() != u'%' && trimmed.back() != u'\uFF05'))
        return {};
    // Chinese numerals are used only for whole values from 0 to 9999, the range chineseNumber
    // handles. "50%" read as 50 ends with "百分之五十请输入 0.5".
    const bool whole = value >= 0 && value <= 9999 && value == static_cast<int>(value);
    return join({readingNote(fieldName(Type), text, value), "；百分之",
                 whole ? chineseNumber(static_cast<int>(value)) : formatShortest(value), "请输入 ",
                 formatShortest(value / 100)});
}

std::vector<std::string> readingNotes(const FieldTexts &texts, const DamageInputs &in)
{
    std::vector<std::string> notes;
    for (std::size_t f = 0; f < texts.size(); ++f) {
        // The member pointer in inputFields picks out the value that this field was read into.
        const double value = in.*inputFields[f].input;
        // The notice asks for 1 or more; it matters for the dice: fewer
        // than one die, or a die of less than one face, is no die. The
        // factor's own default and a half multiplier are below it rightly.
        const bool belowMinimum = (f == Count || f == Faces) && value < 1;
        // A field read whole and not below the minimum gets no note. For the type field, a percent
        // note replaces the plain reading note.
        if (readsWhole(texts[f]) && !belowMinimum)
            continue;
        if (f == Type) {
            if (std::string note = percentNote(texts[f], value); !note.empty()) {
                notes.push_back(std::move(note));
                continue;
            }
        }
        notes.push_back(readingNote(fieldName(f), texts[f], value));
        if (belowMinimum)
            notes.back() += "，小于提示要求的 1";
    }
    return notes;
}

std::string rangeNote(const DamageSteps &s)
{
    // Both values are read back from the formatted texts, so the note agrees with the figures on
    // screen.
    const double lowest = readFormattedNumber(s.minFinal);
    const double highest = readFormattedNumber(s.maxFinal);
    if (!(highest < lowest))
        return {};
    // When the raw maximum is below the raw minimum, the faces explain the swap; otherwise the
    // negative multiplier does.
    const bool faces = readFormattedNumber(s.maxRaw) < readFormattedNumber(s.minRaw);
    const std::string_view reduction = rowLabel(DamageStep::Reduction);
    if (faces) {
        return join({words::highest, " ", s.maxFinal, " 低于", words::lowest, " ", s.minFinal, "：", fieldName(Faces),
                     "小于 1，", rowLabel(DamageStep::MaxRaw), "低于", rowLabel(DamageStep::MinRaw), "。"});
    }
    return join({words::highest, " ", s.maxFinal, " 低于", words::lowest, " ", s.minFinal, "：乘数（1 - ", reduction,
                 "）× ", fieldName(Type), "为负。"});
}

}  // namespace

std::string resultLine(const DamageSteps &s) { return join({s.minFinal, "\u3000-\u3000", s.maxFinal}); }

namespace {

std::vector<ArmorRowText> tableText(const std::vector<ArmorRow> &rows)
{
    std::vector<ArmorRowText> table;
    table.reserve(rows.size());
    for (const ArmorRow &row : rows) {
        ArmorRowText text;
        // The current armor's row carries the mark after its value.
        text.armor = join({formatShortest(row.armor), row.current ? words::currentMark : ""});
        text.current = row.current;
        text.failed = row.outcome.failure.has_value();
        // A row whose reduction text is empty shows no reduction.
        if (!row.outcome.steps.reduction.empty())
            text.reduction = reductionValue(row.outcome.steps.reduction);
        text.damage = text.failed ? std::string(failureMessage(*row.outcome.failure)) : resultLine(row.outcome.steps);
        table.push_back(std::move(text));
    }
    return table;
}

}  // namespace

std::string hitsWords(const HitsToKill &hits)
{
    switch (hits.kind) {
    case HitsToKill::Kind::Count: return std::to_string(hits.count);
    case HitsToKill::Kind::TooMany: return "超过一千万亿";
    case HitsToKill::Kind::Never: break;
    }
    return "无法击杀";
}

std::string effectiveHealthWords(const HealthFigures &figures)
{
    // The effective health's own text comes first. Failing that, the overflow message is shown if
    // the overflow is flagged; otherwise the sentence that the reduction is 100% or more.
    return !figures.effectiveHealth.empty() ? figures.effectiveHealth
         : figures.effectiveHealthOverflows ? std::string(failureMessage(CalculationError::Kind::Overflow))
                                            : join({"无：", rowLabel(DamageStep::Reduction), "达到 100% 或以上，伤害无法穿透"});
}

namespace {

// A count grouped by thousands, as a reader takes in a long one:
// "1,053,315,944,661".
std::string grouped(std::uint64_t count)
{
    const std::string digits = std::to_string(count);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before every digit whose count of remaining digits is a multiple of three:
        // 1234567 becomes 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

// The hits at one end, as the hits line says them.
}  // namespace

std::string hitsCount(const HitsToKill &hits)
{
    // Counts are padded with spaces so that the digits stand apart from the Chinese around them;
    // words are not padded.
    return hits.kind == HitsToKill::Kind::Count ? join({" ", grouped(hits.count), " "}) : hitsWords(hits);
}

std::string hitsLine(const HealthFigures &figures)
{
    using Kind = HitsToKill::Kind;
    const HitsToKill &high = figures.atHighest, &low = figures.atLowest;
    if (high.kind == Kind::Never && low.kind == Kind::Never)
        return "伤害不大于 0，无法击杀";
    // When exactly one end can never kill, the sentence names the end that can and its hits.
    if (high.kind == Kind::Never || low.kind == Kind::Never) {
        const bool highKills = low.kind == Kind::Never;
        const HitsToKill &kills = highKills ? high : low;
        return join({highKills ? words::highest : words::lowest, "击杀需要", hitsCount(kills), "次攻击，",
                     highKills ? words::lowest : words::highest, "无法击杀"});
    }
    // Fewer hits first.
    const auto fewer = [](const HitsToKill &a, const HitsToKill &b) {
        // A count comes before TooMany, and a smaller count before a larger one. Two TooMany
        // compare as not fewer; Never was handled above.
        return a.kind == Kind::Count && (b.kind == Kind::TooMany || a.count < b.count);
    };
    const HitsToKill &few = fewer(low, high) ? low : high;
    const HitsToKill &many = fewer(low, high) ? high : low;
    // When both ends need the same number of hits, a single count is given instead of a range.
    if (few == many)
        return join({"击杀需要", hitsCount(few), "次攻击"});
    return join({"击杀需要", hitsCount(few), "到", hitsCount(many), "次攻击"});
}

ClickExplanation explainClick(const FieldTexts &texts)
{
    ClickExplanation click;
    DamageInputs inputs;
    for (std::size_t f = 0; f < texts.size(); ++f) {
        try {
            // A field out of range throws. Reading stops there, the later fields are not read, and
            // the explanation holds only the result, the failure and the copy line.
            inputs.*inputFields[f].input = readLeadingNumber(texts[f]);
        } catch (const CalculationError &e) {
            // Reading stops here, as the click's own reading does.
            click.failed = true;
            click.result = failureMessage(e.kind());
            click.failure = outOfRangeNote(fieldName(f), texts[f]);
            click.explains = copyLine(texts, click.result, true);
            return click;
        }
    }
    const Explanation explained = explainDamage(inputs);
    const DamageOutcome &outcome = explained.outcome;
    click.failed = outcome.failure.has_value();
    // Reading notes are made only when every field was read.
    click.readings = readingNotes(texts, inputs);
    if (click.failed) {
        click.result = failureMessage(*outcome.failure);
        click.failure = failureSentence(outcome, inputs);
    } else {
        const DamageSteps &s = outcome.steps;
        click.result = resultLine(s);
        for (DamageStep step : {DamageStep::MinRaw, DamageStep::MaxRaw, DamageStep::Reduction, DamageStep::MinFinal,
                                DamageStep::MaxFinal}) {
            const std::string &value = stepValue(s, step);
            click.rows.push_back({std::string(rowLabel(step)), formula(step, inputs, s),
                                  step == DamageStep::Reduction ? reductionValue(value) : value});
        }
        click.rangeNote = rangeNote(s);
        // The steps are kept, because explainHealth counts hits from them.
        click.steps = s;
    }
    click.explains = copyLine(texts, click.result, true);
    // The table and the chart are filled even for a failed calculation.
    click.table = tableText(explained.table);
    click.chart = explained.chart;
    click.currentArmor = inputs.armor;
    return click;
}

HealthText explainHealth(const ClickExplanation &click, std::u16string_view healthText)
{
    HealthText text;
    text.effective.label = words::effectiveHealth;
    // A failed click has no steps to count hits from.
    if (click.failed) {
        // A health typed after a failed click is answered, not ignored.
        if (!healthText.empty())
            text.hits = words::noHitsAfterFailure;
        return text;
    }
    double health = 0;
    try {
        health = readLeadingNumber(healthText);
    } catch (const CalculationError &) {
        text.note = outOfRangeNote(words::healthName, healthText);
        return text;
    }
    // A note is added only when the health text was not read whole.
    if (!healthText.empty() && !readsWhole(healthText))
        text.note = readingNote(words::healthName, healthText, health);
    // Zero, a negative value and NaN all fail this test. An empty text gets no hits line at all;
    // any other text is answered with noHealth.
    if (!(health > 0)) {
        if (!healthText.empty())
            text.hits = words::noHealth;
        return text;
    }
    // The figures come from the steps kept by explainClick, together with the health read here.
    const HealthFigures figures = healthFigures(click.steps, health);
    text.hits = hitsLine(figures);
    text.effective.formula = join({words::healthName, " ÷ (1 - ", rowLabel(DamageStep::Reduction), ") = ",
                                   operand(health), " ÷ (1 - ", operand(click.steps.reduction), ")"});
    text.effective.value = effectiveHealthWords(figures);
    return text;
}

