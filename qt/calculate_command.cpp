#include "qt/calculate_command.h"

#include "qt/text_view.h"

#include <QLineEdit>

namespace {

// The fields' texts, copied once, with views that read each copy in place.
struct ReadTexts {
    explicit ReadTexts(const InputEdits &fields)
    {
        for (std::size_t n = 0; n < fields.size(); ++n) {
            texts[n] = fields[n]->text();
            views[n] = utf16View(texts[n]);
        }
    }
    std::array<QString, inputFields.size()> texts;
    FieldTexts views;
};

}  // namespace

bool answersFields(const ClickRecord &click, const InputEdits &fields) { return click.answers(ReadTexts(fields).views); }

ClickRecord CalculateCommand(const InputEdits &fields, QLineEdit &result)
{
    const ReadTexts read(fields);
    ClickRecord click(read.views);
    if (!click.succeeded())
        return click;
    const QString line = QString::fromStdString(click.line());
    result.setText(line);
    // A line edit scrolls to the cursor, which a new text leaves at its end:
    // a line wider than the field would show only its tail, reading as
    // another number. Nobody can scroll the disabled field, so it shows the
    // start, and the whole line is its tool tip.
    result.setCursorPosition(0);
    result.setToolTip(line);
    return click;
}
