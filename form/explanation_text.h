#pragma once

// The explanation of a click in words, as every front end shows it: the
// rows with their formulas, how each field was read, why a click failed,
// hits to kill, the table across armor and the chart's points. Texts are
// UTF-8; every front end shows them as they are.

#include "calculation/explanation.h"
#include "form/fields.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace explanation_words {
inline constexpr std::string_view heading = "计算过程";
// The rows, one for each stored result, in the order they are computed.
inline constexpr std::array<std::string_view, 5> rowLabels{"最低原始伤害", "最高原始伤害", "护甲减伤", "最低伤害", "最高伤害"};
inline constexpr std::string_view healthName = "目标生命值";
inline constexpr std::string_view healthLabel = "目标生命值：";
inline constexpr std::string_view effectiveHealth = "有效生命值";
inline constexpr std::string_view tableCaption = "不同护甲下的伤害";
inline constexpr std::array<std::string_view, 3> tableColumns{"护甲", "护甲减伤", "伤害"};
inline constexpr std::string_view currentMark = "（当前）";
inline constexpr std::string_view chartTitle = "伤害随护甲的变化";
inline constexpr std::string_view chartNote = "图中的数值与“不同护甲下的伤害”表格相同。";
inline constexpr std::string_view lowest = "最低伤害";
inline constexpr std::string_view highest = "最高伤害";
inline constexpr std::string_view copy = "复制";
inline constexpr std::string_view copied = "已复制到剪贴板。";
inline constexpr std::string_view copyFailed = "无法写入剪贴板，请手动选择文字复制。";
inline constexpr std::string_view nothingYet = "点击“计算”后，这里会列出每一步的算式和结果。";
// The desktop windows' context menu and the explanation's own window.
inline constexpr std::string_view copyResult = "复制结果";
inline constexpr std::string_view openExplanation = "计算过程…";
inline constexpr std::string_view windowTitlePrefix = "计算过程 - ";
}  // namespace explanation_words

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

// The first line a copy carries: each field's name and its text as typed,
// in reading order, then "→" and the result line.
std::string copyLine(const FieldTexts &texts, std::string_view result);

// Where the page is published, set when the program is built (empty until
// then): the desktop windows' copy names it with the fragment.
std::string_view pageAddress();

// The address fragment that carries the fields (and the health, where one is
// typed): "#" and the texts percent-encoded as encodeURIComponent does,
// joined by commas.
std::string shareFragment(const FieldTexts &texts, std::u16string_view health);

std::string utf8(std::u16string_view text);

// The pieces the sentences above are made of, for views of a calculation
// other than the explanation (a table of many rows).

// A field's name as its label says it, without the colon; fields in reading
// order.
const std::string &fieldName(std::size_t field);

// The result field's line: "lowest　-　highest".
std::string resultLine(const DamageSteps &steps);

// How a text not read whole was read: "基础伤害：“12 点” 按 12 计算".
std::string readingNote(std::string_view name, std::u16string_view text, double value);

// A text whose number lies beyond the range of a double:
// "基础伤害：“1e999” 超出了数值的范围。"
std::string outOfRangeNote(std::string_view name, std::u16string_view text);

// Which step of a failed calculation failed and what drives it.
std::string failureSentence(const DamageOutcome &outcome, const DamageInputs &inputs);

// Hits at one end in words: the count, "超过一千万亿" or "无法击杀".
std::string hitsWords(const HitsToKill &hits);

// The effective health, or why there is none.
std::string effectiveHealthWords(const HealthFigures &figures);
