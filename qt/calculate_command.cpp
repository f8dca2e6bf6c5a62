#include "qt/calculate_command.h"

#include "calculation/damage.h"
#include "calculation/number_text.h"
#include "qt/text_view.h"

#include <QLineEdit>

#include <string_view>

void CalculateCommand(const InputEdits &fields, QLineEdit &result)
{
    std::size_t next = 0;
    const DamageInputs inputs = readDamageInputs([&](std::string_view) {
        // text() shares the field's buffer; the view reads it in place.
        const QString text = fields[next++]->text();
        return readLeadingNumber(utf16View(text));
    });
    const QString line = QString::fromStdString(computeDamageRange(inputs));

    result.setText(line);
    // A line edit scrolls to the cursor, which a new text leaves at its end:
    // a line wider than the field would show only its tail, reading as
    // another number. Nobody can scroll the disabled field, so it shows the
    // start, and the whole line is its tool tip.
    result.setCursorPosition(0);
    result.setToolTip(line);
}
