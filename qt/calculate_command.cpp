#include "qt/calculate_command.h"

#include "calculation/damage.h"
#include "calculation/number_text.h"
#include "form/fields.h"
#include "qt/text_view.h"

#include <QLineEdit>
#include <QWidget>

#include <string_view>

MissingControlError::MissingControlError(const QString &objectName)
    : std::runtime_error("missing control " + objectName.toStdString()), objectName_(objectName)
{
}

namespace {

QLineEdit &field(QWidget &form, std::string_view objectName)
{
    const QString name = QString::fromLatin1(objectName);
    auto *edit = form.findChild<QLineEdit *>(name);
    if (!edit)
        throw MissingControlError(name);
    return *edit;
}

}  // namespace

void CalculateCommand(QWidget &form)
{
    const DamageInputs inputs = readDamageInputs([&form](std::string_view name) {
        // text() shares the field's buffer; the view reads it in place.
        const QString text = field(form, name).text();
        return readLeadingNumber(utf16View(text));
    });
    const QString line = QString::fromStdString(computeDamageRange(inputs));

    QLineEdit &result = field(form, resultField);
    result.setText(line);
    // A line edit scrolls to the cursor, which a new text leaves at its end:
    // a line wider than the field would show only its tail, reading as
    // another number. Nobody can scroll the disabled field, so it shows the
    // start, and the whole line is its tool tip.
    result.setCursorPosition(0);
    result.setToolTip(line);
}
