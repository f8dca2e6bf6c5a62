/*
 * Reads six fields of a form as numbers, computes the damage range from them and writes the
 * resulting line into a seventh field. Each field is looked up by object name. A missing field
 * throws MissingControlError, which carries that name for the caller's message. All inputs are
 * read and computed before anything is written, so a failure leaves the result field as it was.
 */
#include "window/calculate_command.h"

#include "calculation/damage.h"
#include "calculation/number_text.h"

#include <QLineEdit>
#include <QWidget>

#include <string_view>

MissingControlError::MissingControlError(const QString &objectName)
    : std::runtime_error("missing control " + objectName.toStdString()), objectName_(objectName)
{
}

namespace {

QLineEdit &field(QWidget &form, const QString &objectName)
{
    auto *edit = form.findChild<QLineEdit *>(objectName);
    if (!edit)
        throw MissingControlError(objectName);
    return *edit;
}

double readField(QWidget &form, const QString &objectName)
{
    // text() shares the field's buffer; the view reads it in place.
    const QString text = field(form, objectName).text();
    // The view spans exactly size() UTF-16 code units, so it needs no terminator.
    return readLeadingNumber(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                                 static_cast<std::size_t>(text.size())));
}

}  // namespace

void CalculateCommand(QWidget &form)
{
    DamageInputs inputs;
    inputs.baseDamage = readField(form, QStringLiteral("Text1"));
    inputs.diceCount = readField(form, QStringLiteral("Text2"));
    inputs.diceFaces = readField(form, QStringLiteral("Text3"));
    inputs.armorFactor = readField(form, QStringLiteral("Text5"));
    inputs.armor = readField(form, QStringLiteral("Text6"));
    inputs.typePercent = readField(form, QStringLiteral("Text7"));
    const std::string line = computeDamageRange(inputs);
    field(form, QStringLiteral("Text4")).setText(QString::fromStdString(line));
}
