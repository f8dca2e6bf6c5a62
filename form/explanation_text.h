#pragma once

// The explanation of a click in words, as every front end shows it: the
// rows with their formulas, how each field was read, why a click failed,
// hits to kill, the table across armor and the chart's points. Texts are
// UTF-8; every front end shows them as they are.

#include "calculation/explanation.h"
#include "form/explanation_words.h"
#include "form/fields.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// One row: what it is, how it is computed (the fields' names, then the
// numbers used) and its value.
struct ExplanationRow {
    std::string label;
    std::string formula;
    std::string value;
};

struct ArmorRowText {
    std::string armor;      // with the current mark where it is the current armor
    std::string reduction;  // "0.231（23.1%）", or empty where the row failed before it
    std::string damage;     // the result line, or the failure box's message
    bool current = false;
    bool failed = false;
};

struct HealthText {
    std::string hits;          // the hits line; empty without a health above 0
    ExplanationRow effective;  // its value empty without a health above 0
    std::string note;          // how the health field was read, where it was not read whole
};

struct ClickExplanation {
    bool failed = false;
    std::string result;    // the result line, or the failure box's message
    std::string explains;  // which values this explains: the copy text's first line
    std::string failure;   // which step failed and what drives it
    std::vector<ExplanationRow> rows;
    std::vector<std::string> readings;  // fields not read whole, or below the notice's minimum
    std::string rangeNote;              // where the highest damage is below the lowest
    std::vector<ArmorRowText> table;
    std::vector<ChartPoint> chart;
    double currentArmor = 0;
    DamageSteps steps;  // for the health, which changes without a click
};

using FieldTexts = std::array<std::u16string_view, inputFields.size()>;

// The six texts as a click read them, kept for its explanation and copy.
using KeptTexts = std::array<std::u16string, inputFields.size()>;

inline FieldTexts viewOf(const KeptTexts &kept)
{
    FieldTexts texts;
    for (std::size_t n = 0; n < texts.size(); ++n)
        texts[n] = kept[n];
    return texts;
}

// A click on the six field texts (in reading order), explained.
ClickExplanation explainClick(const FieldTexts &texts);

// What a health typed into its field means against a successful click.
HealthText explainHealth(const ClickExplanation &click, std::u16string_view health);


// The pieces the sentences above are made of, for views of a calculation
// other than the explanation (a table of many rows).

// A field's name as its label says it, without the colon; fields in reading
// order.
const std::string &fieldName(std::size_t field);

// What a player typed, as the explanation shows it: a pasted page of digits
// is cut, with a mark.
std::string shownText(std::u16string_view text);

// The result field's line: "lowest　-　highest".
std::string resultLine(const DamageSteps &steps);

// How a text not read whole was read: "{name}：“12 点” 按 12 计算".
std::string readingNote(std::string_view name, std::u16string_view text, double value);

// A text whose number lies beyond the range of a double:
// "{name}：“1e999” 超出了数值的范围。"
std::string outOfRangeNote(std::string_view name, std::u16string_view text);

// Which step of a failed calculation failed and what drives it.
std::string failureSentence(const DamageOutcome &outcome, const DamageInputs &inputs);

// Hits at one end in words: the count, "超过一千万亿" or "无法击杀".
std::string hitsWords(const HitsToKill &hits);

// A count as the explanation writes one in a sentence, grouped by
// thousands and set off by blanks (" 1,053,315,944,661 "), or in words.
std::string hitsCount(const HitsToKill &hits);

// The hits line: the hits at both ends, fewer first, or why there are none.
std::string hitsLine(const HealthFigures &figures);

// The effective health, or why there is none.
std::string effectiveHealthWords(const HealthFigures &figures);
