/*
 * Turns a click's explanation into the view every front end draws. The fixed captions and legend
 * words are set first. Then, where there is a click, its texts, step lines, table and chart flag
 * are set, and the health part comes last. showHealthOf fills only the health part, so a front end
 * can call it again as the health text changes without rebuilding the rest.
 */
#include "form/explanation_view.h"

#include <algorithm>

namespace {

namespace words = explanation_words;

ViewLine viewLine(const ExplanationRow &row)
{
    // A row with no formula shows its value alone; otherwise the text is "formula = value".
    std::string text = row.formula.empty() ? row.value : row.formula + " = " + row.value;
    std::string spoken = row.label + "：" + text;
    return {row.label, std::move(text), std::move(spoken), row.formula, row.value};
}

}  // namespace

void showHealthOf(ExplanationView &view, const ClickExplanation *click, std::u16string_view health)
{
    // Without a click an empty HealthText is used, which clears the note, the hits line and the
    // effective line.
    const HealthText h = click ? explainHealth(*click, health) : HealthText{};
    view.healthNote = h.note;
    view.hits = h.hits;
    // The reset comes before the check so that a health that no longer gives an effective value
    // clears the line left by an earlier call.
    view.effective.reset();
    if (!h.effective.value.empty())
        view.effective = viewLine(h.effective);
}

ExplanationView explanationView(const ClickExplanation *click, std::u16string_view health)
{
    ExplanationView view;
    view.heading = words::heading;
    view.healthLabel = words::healthLabel;
    view.healthName = words::healthName;
    view.tableCaption = words::tableCaption;
    for (std::size_t c = 0; c < view.tableColumns.size(); ++c)
        view.tableColumns[c] = words::tableColumns[c];
    view.chartTitle = words::chartTitle;
    view.highest = words::highest;
    view.lowest = words::lowest;
    view.chartNote = std::string("── ").append(words::highest).append("　- - ").append(words::lowest).append("。");
    view.chartNote.append(words::chartNote);
    // Before the first click only the fixed words and the prompt are set; steps, table, chart and
    // health stay empty.
    if (!click) {
        view.explains = words::nothingYet;
        return view;
    }
    view.explains = click->explains;
    // A failed click shows its failure and never the range note; a successful one shows the range
    // note instead.
    if (click->failed)
        view.failure = click->failure;
    else
        view.rangeNote = click->rangeNote;
    for (const ExplanationRow &row : click->rows)
        view.steps.push_back(viewLine(row));
    view.readings = click->readings;
    view.table = click->table;
    // A chart of gaps alone (every armor failed) is not drawn.
    view.chart = std::any_of(click->chart.begin(), click->chart.end(), [](const ChartPoint &p) { return !p.gap; });
    // The clipped note is added only where the chart is drawn at all.
    if (view.chart && chartBox(click->chart).clipped)
        view.chartNote.append(words::chartClipped);
    // If more than one row is marked current, the last one's label is kept; with none the label
    // stays empty.
    for (const ArmorRowText &row : click->table) {
        if (row.current)
            view.currentArmorLabel = std::string(words::tableColumns[0]).append(" ").append(row.armor);
    }
    showHealthOf(view, click, health);
    return view;
}
