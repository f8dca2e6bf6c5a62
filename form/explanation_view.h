#pragma once

// What an explanation shows, decided once for the Qt window, the Windows
// window and the page: every text in the order it is read, and whether it
// shows. Each front end places and draws what this says; none of them
// decides a text, an order or a number's format. The chart is laid out by
// chartFrame (chart_frame.h) in the front end's own pixels.

#include "form/explanation_text.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A caption and its text, and what a screen reader says of the pair. The
// text is the formula, " = " and the value; a front end with room for
// columns shows the two apart.
struct ViewLine {
    std::string caption;
    std::string text;
    std::string spoken;  // the caption, "：", the text
    std::string formula, value;
};

struct ExplanationView {
    std::string heading;
    std::string explains;               // which values are explained, or what to do before a click
    std::string failure;                // why the click failed; empty otherwise
    std::vector<ViewLine> steps;        // each stored result with its formula; none after a failure
    std::vector<std::string> readings;  // how fields were read
    std::string rangeNote;
    std::string healthLabel;  // the health field's caption (the field itself is the front end's)
    std::string healthName;   // the same as a screen reader names the field
    std::string healthNote;   // how the health was read
    std::string hits;         // the live line: a screen reader hears it as it changes
    std::optional<ViewLine> effective;
    std::string tableCaption;
    std::array<std::string, 3> tableColumns;
    std::vector<ArmorRowText> table;  // none before a click
    bool chart = false;               // shown where the table is
    std::string chartTitle;
    std::string chartNote;          // the legend and what the chart shows, in words
    std::string highest, lowest;    // the legend's two entries, for a front end that keys them by colour
    std::string currentArmorLabel;  // the current armor's mark on the chart
};

// A row of the table across armor as its columns (tableColumns) hold it.
inline std::array<std::string_view, 3> armorCells(const ArmorRowText &row) { return {row.armor, row.reduction, row.damage}; }
static_assert(explanation_words::tableColumns.size() == 3, "armorCells gives a cell for each column");

// The view of `click` (none before the first) with `health` as typed.
ExplanationView explanationView(const ClickExplanation *click, std::u16string_view health);

// The view's health part alone, for a health typed after the click.
void showHealthOf(ExplanationView &view, const ClickExplanation *click, std::u16string_view health);
